// The HUD's reward dialogs under test: the HUD booted as in HudFixture, with presses and releases held
// over frames, taps inside any panel, and, when a test asks for it before booting, a scripted host in
// place of the desktop one so that advertisements can fail, be cancelled or find no network.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "HudFixture.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/AtlasImage.h"
#include "support/ScriptedHost.h"

namespace dialogtest {

// What the host answers a rewarded advertisement with ("OnRewardAd" statuses).
enum class AdAnswer { Watched = 2, Cancelled = 3, Failed = 4, NoNetwork = 5 };

class DialogFixture : public hudtest::HudFixture {
protected:
    // A scripted host replaces the desktop one; call before booting.
    void UseScriptedHost() { host_ = testsupport::ScriptedHost::Attach(); }
    // Answers the advertisement the scripted host was asked for last, delivered in the next frame.
    void AnswerAd(AdAnswer answer) {
        ASSERT_NE(host_, nullptr);
        host_->AnswerStatus("OnRewardAd", static_cast<int>(answer));
        Step(1);
    }
    // Opens the HUD as HudFixture does; over the scripted host the start-up first waits a frame for
    // its answer to the listener's registration, and the player is past the tutorial if `pastTutorial`.
    UIMain* OpenHud(bool pastTutorial = false) {
        if (!host_) return HudFixture::OpenHud();
        LoadFirstScene();
        if (!StepUntil([] { return UIManager::Instance().TryGetView("UIStartUp") != nullptr; }, 2.0f)) return nullptr;
        if (pastTutorial) guidetest::SkipTutorial();
        UIManager::Instance().TryGetView("UIStartUp")->DestroySelf();
        GameCtrl::Instance().EnterGame();
        Step(1);
        return ShowHud();
    }
    // The rewarded advertisements asked of the scripted host so far.
    size_t AdRequests() const { return host_ ? host_->RequestsOfType(kRewardAdRequest).size() : 0; }

    void Press(UIMain* hud, std::string_view path) {
        engine::SceneObject* obj = At(hud, path);
        ASSERT_NE(obj, nullptr);
        pressed_ = engine::RectTransformUtility::ScreenCenter(*obj->rectTransform());
        engine::PointerInput::Queue(engine::PointerAction::Down, pressed_);
        Step(1);
    }
    void Release() {
        engine::PointerInput::Queue(engine::PointerAction::Up, pressed_);
        Step(1);
    }

    template <class T>
    static T* Panel() {
        return UIManager::Instance().TryGetView<T>();
    }
    template <class T>
    static bool PanelShows() {
        T* panel = Panel<T>();
        return panel && panel->IsShow();
    }
    // A tap at the middle of the panel's child `path`, which must show.
    void TapIn(BaseUI* panel, std::string_view path) {
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    static bool ChildShows(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = panel ? panel->sceneObject()->FindPath(path) : nullptr;
        return obj && obj->activeInHierarchy();
    }
    static std::string TextIn(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static std::string SpriteIn(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        auto* image = obj ? obj->GetComponent<AtlasImage>() : nullptr;
        return image ? image->spriteName() : "<none>";
    }
    // Steps past the bridge's guard against a second advertisement within a second.
    void PastAdGuard() { StepSeconds(1.2f); }

    static constexpr int kRewardAdRequest = 5;  // FuncType::RewardAd
    std::shared_ptr<testsupport::ScriptedHost> host_;
    glm::vec2 pressed_{0.0f};
};

}  // namespace dialogtest
