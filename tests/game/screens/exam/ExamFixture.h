// The exam screens' fixture: the school booted on the real scene, tables and templates, panels opened
// through the view manager, taps through the real event system, a random service scripted by range and
// probes of what the panels show and play.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/config/GameConst.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Text.h"
#include "framework/scene/AudioManager.h"
#include "../main/HudFixture.h"
#include "engine/host/HostBridge.h"
#include "support/ScriptedHost.h"

namespace examtest {

// Answers the ranges a test scripted from their queues, in order; every other draw (and a scripted
// range whose queue ran dry) comes from a seeded generator, so the school keeps its own draws.
class ScriptedRandom : public engine::Random {
public:
    ScriptedRandom() : engine::Random(7u) {}
    void Script(int32_t min, int32_t maxExclusive, std::vector<int32_t> answers) {
        auto& q = ints_[{min, maxExclusive}];
        q.insert(q.end(), answers.begin(), answers.end());
    }
    void Script(float min, float maxInclusive, std::vector<float> answers) {
        auto& q = floats_[{min, maxInclusive}];
        q.insert(q.end(), answers.begin(), answers.end());
    }
    int32_t Range(int32_t min, int32_t maxExclusive) override {
        auto it = ints_.find({min, maxExclusive});
        if (it == ints_.end() || it->second.empty()) return engine::Random::Range(min, maxExclusive);
        const int32_t v = it->second.front();
        it->second.pop_front();
        return v;
    }
    float Range(float min, float maxInclusive) override {
        auto it = floats_.find({min, maxInclusive});
        if (it == floats_.end() || it->second.empty()) return engine::Random::Range(min, maxInclusive);
        const float v = it->second.front();
        it->second.pop_front();
        return v;
    }
    float Value() override { return engine::Random::Range(0.0f, 1.0f); }
    size_t Left(int32_t min, int32_t maxExclusive) const {
        auto it = ints_.find({min, maxExclusive});
        return it == ints_.end() ? 0 : it->second.size();
    }
    size_t Left(float min, float maxInclusive) const {
        auto it = floats_.find({min, maxInclusive});
        return it == floats_.end() ? 0 : it->second.size();
    }

private:
    std::map<std::pair<int32_t, int32_t>, std::deque<int32_t>> ints_;
    std::map<std::pair<float, float>, std::deque<float>> floats_;
};

class ExamFixture : public hudtest::HudFixture {
protected:
    ~ExamFixture() override {
        if (host_) engine::HostBridge::Detach();
    }
    // A scripted host in place of the desktop one, attached before the boot: the bridge picks its
    // platform once. Its advertisements end only as the test answers them.
    void AttachHost() { host_ = testsupport::ScriptedHost::Attach(); }
    // The title ended and the school entered, as the title's tap does, once the player data is there (a
    // scripted host answers the bridge's set-up a frame later than the desktop one).
    void Boot() {
        LoadFirstScene();
        ASSERT_TRUE(StepUntil([] { return PlayerData::HasInstance() && PlayerData::Instance().Info(); }, 5.0f));
        if (BaseUI* title = UIManager::Instance().TryGetView("UIStartUp")) title->DestroySelf();
        GameCtrl::Instance().EnterGame();
        Step(1);
        ASSERT_TRUE(GameCtrl::Instance().IsGameEntered());
    }
    // The host's answer to the pending advertisement: 2 watched to its reward, 4 closed before it.
    void AnswerAd(int status) {
        host_->AnswerStatus("OnRewardAd", status);
        Step(2);
    }
    // Installs a scripted random service on the engine and keeps a handle on it.
    ScriptedRandom& ScriptRandom() {
        auto random = std::make_unique<ScriptedRandom>();
        random_ = random.get();
        engine::Engine::Instance().SetRandom(std::move(random));
        return *random_;
    }
    // Opens a panel as the HUD's buttons do: AddView, Init, Show without parameters.
    template <class T>
    T* Open() {
        T* panel = UIManager::Instance().AddView<T>();
        if (panel == nullptr) return nullptr;
        panel->Init();
        panel->Show();
        Step(1);
        return panel;
    }
    static engine::SceneObject* Find(const BaseUI* panel, std::string_view path) {
        return panel ? panel->sceneObject()->FindPath(path) : nullptr;
    }
    static bool Shows(const BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = Find(panel, path);
        return obj && obj->activeInHierarchy();
    }
    static std::string TextAt(const BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = Find(panel, path);
        const engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // A press and release at the centre of the control on the screen, delivered in the next frame.
    void TapAt(const BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = Find(panel, path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        TapObject(obj);
    }
    void TapObject(const engine::SceneObject* obj) {
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    // A tap on the dimming mask, away from the panel's content (the top left corner of the screen).
    void TapMaskCorner() {
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(glm::vec2(8.0f, 8.0f));
        Step(1);
    }
    // Whether a sound source plays the clip of that name now.
    static bool Playing(std::string_view clip) {
        engine::Transform* root = AudioManager::Instance()->AudioSourceRoot();
        for (size_t i = 0; root && i < root->sceneObject()->childCount(); ++i) {
            const auto* source = root->sceneObject()->GetChild(i)->GetComponent<engine::AudioSource>();
            if (source && source->isPlaying() && source->clip() && source->clip()->name() == clip) return true;
        }
        return false;
    }
    // Gives the save `count` graduates of student kind `kind`.
    static void SetGraduates(int32_t count, int32_t kind = 1) {
        Player().Info()->GraduatesStudents.assign(static_cast<size_t>(count), kind);
    }
    // A new process: the old engine's random service goes with it.
    void Relaunch() {
        random_ = nullptr;
        ScreenFixture::Relaunch();
    }
    // Runs the application's pause and quit as the platform does before a kill.
    void PauseAndQuit() {
        engine::Engine::Instance().NotifyPause(true);
        engine::Engine::Instance().NotifyQuit();
    }

    ScriptedRandom* random_ = nullptr;
    std::shared_ptr<testsupport::ScriptedHost> host_;
};

}  // namespace examtest
