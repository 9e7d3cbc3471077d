// The reward list dialog: its rows, its opening tweens and its close after the growth.
#include "screens/main/UIRewardBounds.h"

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "simulation/world/GameCtrl.h"

// Shows a list of rewards in a centred line and closes on a tap once the opening growth is over.
// The ShowRewards overloads end in SetRewards, which fills and places the rows before Show;
// OnShown then starts the tweens. The close callback is static, one slot for the class, and is run
// by OnClickMask rather than by OnHide. Hiding destroys the rows and kills the tweens, most of
// which loop without end.
engine::Action UIRewardBounds::mCloseCallBack;

namespace {
constexpr float kStarMinSeconds = 0.75f;
constexpr float kStarMaxSeconds = 1.25f;
constexpr float kStarMaxDelay = 0.2f;

// Falls back to the lower bound when no engine exists, so the star tweens still get a valid
// duration and delay.
float RandomBetween(float min, float max) {
    return engine::Engine::HasInstance() ? engine::Engine::Instance().random().Range(min, max) : min;
}

const engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

// Runs Init but not Show: the rows have to be in place first, and SetRewards calls Show after
// filling them.
UIRewardBounds* UIRewardBounds::Open() {
    UIRewardBounds* panel = UIManager::Instance().AddView<UIRewardBounds>();
    if (panel != nullptr) panel->Init();
    return panel;
}

void UIRewardBounds::ShowRewards(const std::vector<PropNode>& rewardList) {
    if (UIRewardBounds* panel = Open()) panel->SetRewards(rewardList);
}

void UIRewardBounds::ShowRewards(const std::vector<PropNode>& rewardList, engine::Action action) {
    UIRewardBounds* panel = Open();
    if (panel == nullptr) return;
    panel->SetRewards(rewardList);
    mCloseCallBack = std::move(action);
}

void UIRewardBounds::ShowReward(const PropNode& reward) { ShowRewards(std::vector<PropNode>{reward}); }

// An entry is a kind, an amount and an optional third value: {k, 100} gives a node with 100 and 0,
// {k, 100, 7} one with 100 and 7, and {k} is dropped. Ornaments are identified by text, so that
// kind is skipped in the number list and taken from ornamentList, after the other rewards.
std::vector<PropNode> UIRewardBounds::BuildRewards(const std::vector<std::vector<int>>& rewardList,
                                                   const std::vector<std::string>& ornamentList) {
    std::vector<PropNode> rewards;
    for (const std::vector<int>& entry : rewardList) {
        if (entry.size() < 2) continue;
        const auto kind = static_cast<EAssetsType>(entry[0]);
        if (kind == EAssetsType::ORNAMENT) continue;
        rewards.push_back(PropNode{kind, entry[1], entry.size() >= 3 ? entry[2] : 0, 0, ""});
    }
    for (const std::string& ornament : ornamentList)
        rewards.push_back(PropNode{EAssetsType::ORNAMENT, 0, 0, 0, ornament});
    return rewards;
}

void UIRewardBounds::ShowRewards(const std::vector<std::vector<int>>& rewardList,
                                 const std::vector<std::string>& ornamentList) {
    ShowRewards(BuildRewards(rewardList, ornamentList));
}

void UIRewardBounds::OnInit(const ObjectArray& /*parameters*/) {
    auto transform = [this](const char* path) {
        engine::SceneObject* child = GetSceneObjectByName(path);
        return engine::Ref<engine::Transform>(child ? &child->transform() : nullptr);
    };
    mBG = transform("BG");
    mLight = transform("BG/Light");
    mBoundsZone = transform("BG/Banner/BoundsZone");
    // The star objects are named from 1, so index 0 holds "BG/StarGroup/1".
    for (size_t i = 0; i < kStarCount; ++i)
        mStarGroup[i] = engine::Ref<AtlasImage>(
            GetComponentByName<AtlasImage>("BG/StarGroup/" + std::to_string(i + 1)));
    mCloseTips = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/Banner/CloseTips"));
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIRewardBounds::OnClickMask>(this));
}

// The rows are filled before Show: an open dialog only changes its rows.
void UIRewardBounds::SetRewards(const std::vector<PropNode>& rewardList) {
    if (engine::Transform* zone = mBoundsZone.Get())
        GameCtrl::Instance().GetPropItems(zone, mPropItems, rewardList, true, engine::Action{});
    ArrangeRows(rewardList.size());
    Show();
}

// The engine has no layout group: the shown rows are spaced evenly in one centred line.
void UIRewardBounds::ArrangeRows(size_t shown) {
    // Three rows stand at minus one pitch, 0 and plus one pitch, two at minus and plus half a
    // pitch. The test for zero keeps the unsigned subtraction from wrapping round on an empty
    // list.
    const float first = -0.5f * kRowPitch * static_cast<float>(shown > 0 ? shown - 1 : 0);
    for (size_t i = 0; i < shown && i < mPropItems.size(); ++i) {
        PropItem* row = mPropItems[i].Get();
        if (row == nullptr) continue;
        row->CachedRect()->SetAnchoredPosition(glm::vec2(first + kRowPitch * static_cast<float>(i), 0.0f));
    }
}

void UIRewardBounds::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // Must come before GrowBody, which sets the flag to true at once when there is no body to
    // grow; the other way round, that dialog could not be closed by a tap.
    mIsCanClickMask = false;
    TurnLight();
    PulseCloseTips();
    GrowBody();
    TwinkleStars();
}

void UIRewardBounds::OnClickMask() {
    if (!mIsCanClickMask) return;
    // Emptied before the call, so the stored action runs once even if it leads back here. It runs
    // before Hide, while the rows still exist.
    engine::Action callback = std::move(mCloseCallBack);
    mCloseCallBack = {};
    if (callback) callback.InvokeIfAlive();
    Hide();
}

void UIRewardBounds::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    ReleaseRows();
    KillTweens();
}

void UIRewardBounds::OnDestroy() {
    KillTweens();
    BaseUI::OnDestroy();
}

// The list is cleared along with the objects, so the next SetRewards hands GetPropItems an empty
// list instead of references to destroyed rows.
void UIRewardBounds::ReleaseRows() {
    for (const engine::Ref<PropItem>& row : mPropItems)
        if (PropItem* item = row.Get()) SceneObjectManager::Instance().DestroyObject(item->sceneObject(), true);
    mPropItems.clear();
}

void UIRewardBounds::TurnLight() {
    engine::Transform* light = mLight.Get();
    if (light == nullptr) return;
    TweenExtend::DOKillEx(light);
    light->SetLocalEulerAngles(glm::vec3(0.0f));
    // A turn of -360 degrees ends where it began, so a shortest-path rotation would not move at
    // all; FastBeyond360 makes the full turn. Linear easing keeps the speed even where one loop
    // meets the next.
    TweenExtend::DOLocalRotateEx(light, glm::vec3(0.0f, 0.0f, -360.0f), kLightTurnSeconds,
                                 engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void UIRewardBounds::PulseCloseTips() {
    engine::Text* tips = mCloseTips.Get();
    if (tips == nullptr) return;
    TweenExtend::DOKillEx(tips);
    tips->SetColor(kClearWhite);
    TweenExtend::DOFadeEx(tips, 1.0f, kTipsSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// The scale starts from 0 and OutBack carries it a little past 1 before it settles. Taps are
// accepted from the completion of this tween on.
void UIRewardBounds::GrowBody() {
    engine::Transform* body = mBG.Get();
    if (body == nullptr) {
        mIsCanClickMask = true;
        return;
    }
    TweenExtend::DOKillEx(body);
    body->SetLocalScale(glm::vec3(0.0f));
    TweenExtend::DOScaleEx(body, 1.0f, kGrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete(this, [this] { mIsCanClickMask = true; });
}

// Each star draws its own duration of 0.75 to 1.25 seconds and a delay of up to 0.2, so the stars
// drift out of step instead of blinking together.
void UIRewardBounds::TwinkleStars() {
    for (const engine::Ref<AtlasImage>& ref : mStarGroup) {
        AtlasImage* star = ref.Get();
        if (star == nullptr) continue;
        TweenExtend::DOKillEx(star);
        star->SetColor(kClearWhite);
        TweenExtend::DOFadeEx(star, 1.0f, RandomBetween(kStarMinSeconds, kStarMaxSeconds))
            .SetDelay(RandomBetween(0.0f, kStarMaxDelay))
            .SetEase(engine::Ease::OutQuart)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// Called on hide and again on destroy, so it has to work when the tweens or their targets are
// already gone; each reference is tested before use.
void UIRewardBounds::KillTweens() {
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    if (engine::Transform* light = mLight.Get()) TweenExtend::DOKillEx(light);
    if (engine::Transform* body = mBG.Get()) TweenExtend::DOKillEx(body);
    for (const engine::Ref<AtlasImage>& star : mStarGroup)
        if (AtlasImage* s = star.Get()) TweenExtend::DOKillEx(s);
}
