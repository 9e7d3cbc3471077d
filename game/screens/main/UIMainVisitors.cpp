// UIMain: the two timed visitors, the angel (pays coins per tap) and the magneto king (slows the school
// while he stays, chases the angel away). Each waits, enters along a 1 s move, walks its path while its
// stay runs, and leaves along a 2 s move; the waits and stays run on frame time in the HUD's update.
#include "screens/main/UIMain.h"

#include <cmath>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PEventSystem.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "host/bridge/SDKManager.h"
#include "screens/main/UIAssetsBounds.h"

namespace {
// Runs both visitors through the same steps on a Visitor record each, with isKing choosing what
// differs. When the wait in cdTime runs out, ShowVisitor resets the visit and starts the entry
// task; when the stay in effectTime runs out or the taps reach their limit, the exit task is
// started, and its end clears isShowing so the next wait can begin. A negative cdTime asks for a
// new wait to be drawn. The two meet in two places: the king's arrival forces the angel out, and
// she does not enter while he is there.
constexpr int32_t kAngelFeature = 10;
constexpr int32_t kMagnetoKingFeature = 14;
constexpr float kFigureScale = 100.0f;
const glm::vec3 kKingFigurePos{0.0f, -80.0f, 0.0f};
constexpr float kTipsSeconds = 3.0f;
constexpr float kTipsPadding = 20.0f;
constexpr float kEnterSeconds = 1.0f;
constexpr float kExitSeconds = 2.0f;
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90.0f;

constexpr const char* kAngelHello = "点我呀";
constexpr const char* kAngelBored = "都不点我，讨厌，溜了~";
constexpr const char* kAngelBroke = "没钱啦，溜了溜了";
constexpr const char* kAngelChased = "大坏蛋来啦，先溜了！";
constexpr const char* kKingHello = "我来啦！颤抖吧！哈哈哈！";
constexpr const char* kKingHappy = "哈哈！我开心了，下次再来！";
constexpr const char* kKingBeaten = "哼！我还会回来的！";

engine::Random& Rng() { return engine::Engine::Instance().random(); }

// Whole seconds from min to max, both included.
float DrawSeconds(const std::vector<int32_t>& range) {
    // An empty list gives 0 and a single entry is used as it stands. The integer Range leaves out
    // its upper end, hence the + 1: {10, 20} is drawn as Range(10, 21).
    if (range.empty()) return 0.0f;
    if (range.size() == 1) return static_cast<float>(range[0]);
    return static_cast<float>(Rng().Range(range[0], range[1] + 1));
}

void SetShown(engine::SceneObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}
}  // namespace

void UIMain::BindVisitor(Visitor& v, engine::Transform* root, std::string_view prefix) {
    const std::string base(prefix);
    // Children are found by path below the prefix, so "Moving" under prefix "A" is looked up as
    // "A/Moving". A child that is not there leaves a null reference, which the later steps test
    // for.
    auto rt = [&](std::string_view child) {
        engine::SceneObject* obj = GameUtils::GetSceneObjectByName(base + "/" + std::string(child), root);
        return obj ? obj->rectTransform() : nullptr;
    };
    v.startPos = rt("StartPos");
    v.endPos = rt("EndPos");
    // Emptied first, so binding again does not list the same path twice.
    v.paths.clear();
    if (auto* path = GameUtils::GetComponentByName<engine::BezierSpline>(base + "/Paths/1", root)) v.paths.emplace_back(path);
    v.moving = GameUtils::GetComponentByName<engine::SplineWalker>(base + "/Moving", root);
    v.movingRt = rt("Moving");
    v.clickSlider = GameUtils::GetComponentByName<engine::Slider>(base + "/Moving/Slider", root);
    v.tipsRt = rt("Moving/Tips");
    v.tipsContent = GameUtils::GetComponentByName<engine::Text>(base + "/Moving/Tips/Content", root);
}

void UIMain::BindVisitorTaps() {
    if (engine::RectTransform* angel = mAngel.movingRt.Get())
        ClickEventTriggerListener::Get(angel->sceneObject(), "click", false)->onClick =
            engine::Action::Bind<&UIMain::OnClickAngel>(this);
    if (engine::RectTransform* king = mMagnetoKing.movingRt.Get())
        ClickEventTriggerListener::Get(king->sceneObject(), "click", false)->onClick =
            engine::Action::Bind<&UIMain::OnClickMagnetoKing>(this);
}

// ---- Per-frame steps ----

void UIMain::UpdateMagnetoKing(float dt) {
    if (!PlayerData::Instance().IsSystemUnlocked(kMagnetoKingFeature, false)) return;
    // The glow gives way while the boost button is held, even though the king is still there.
    if (AtlasImage* glow = mScreenEffectMK.Get()) SetShown(glow->sceneObject(), mMagnetoKing.isShowing && !mIsBoostBtnDown);
    Visitor& king = mMagnetoKing;
    if (king.isShowing) {
        king.effectTime -= dt;
        // isShowing stays true until the exit has ended, so this call repeats on each frame of the
        // exit and is turned away there by the running task.
        if (king.effectTime <= 0.0f) HideMagnetoKing(kKingHappy);
        UpdateVisitorTips(king, dt);
        return;
    }
    // From -1 a wait of, say, 30 s is drawn and counted down; at 0 it goes back to -1 and the king
    // enters, so the next draw happens after his visit.
    if (king.cdTime < 0.0f) king.cdTime = DrawSeconds(GameConst::MAGNETOKING_CD_TIME());
    king.cdTime -= dt;
    if (king.cdTime <= 0.0f) {
        king.cdTime = -1.0f;
        ShowMagnetoKing();
    }
}

void UIMain::UpdateAngel(float dt) {
    if (!PlayerData::Instance().IsSystemUnlocked(kAngelFeature, false)) return;
    Visitor& angel = mAngel;
    if (!angel.isShowing) {
        if (angel.cdTime < 0.0f) angel.cdTime = DrawSeconds(GameConst::ANGEL_CD_TIME());
        angel.cdTime -= dt;
        // While the king visits, the spent wait is drawn afresh next frame.
        if (angel.cdTime <= 0.0f && !mMagnetoKing.isShowing) {
            angel.cdTime = -1.0f;
            ShowAngel();
        }
        return;
    }
    if (engine::RectTransform* rt = angel.movingRt.Get()) {
        // The facing comes from the change in x since the last frame: moving right flips the
        // figure. This applies just while the walker has a spline, so the straight entry and exit
        // moves leave it unflipped.
        const float x = rt->localPosition().x;
        engine::SplineWalker* walker = angel.moving.Get();
        if (engine::UISkeletonFigure* figure = angel.uac.Get())
            figure->SetFlipX(walker && walker->spline() && x > mLastAngelX);
        mLastAngelX = x;
    }
    angel.effectTime -= dt;
    if (angel.effectTime <= 0.0f) HideAngel(kAngelBored, false);
    UpdateVisitorTips(angel, dt);
}

// The speech box shows 3 s and hides 3 s in turn for the whole visit.
void UIMain::UpdateVisitorTips(Visitor& v, float dt) {
    // One counter serves both halves. It falls from 3 and hides the box on reaching 0, then runs
    // on below -3, where it is set back to 3 and the box is shown. Comparing with the value before
    // the step makes the hiding happen once.
    const float before = v.tipsShowTime;
    v.tipsShowTime -= dt;
    engine::SceneObject* box = v.tipsRt ? v.tipsRt->sceneObject() : nullptr;
    if (before > 0.0f && v.tipsShowTime <= 0.0f) {
        SetShown(box, false);
    } else if (before <= 0.0f && v.tipsShowTime < -kTipsSeconds) {
        v.tipsShowTime = kTipsSeconds;
        SetShown(box, true);
    }
}

// ---- Appearance ----

void UIMain::ShowMagnetoKing() {
    // The force flag lets her be driven out even in the middle of her entry.
    if (mAngel.isShowing) HideAngel(kAngelChased, true);
    // Raised as he arrives and lowered when his exit starts, not when it ends, so the effect does
    // not cover the walk off.
    PlayerData::Instance().RuntimeInfo()->IsMagnetoEffecting = true;
    ShowVisitor(mMagnetoKing, true);
}

void UIMain::ShowAngel() { ShowVisitor(mAngel, false); }

void UIMain::ShowVisitor(Visitor& v, bool isKing) {
    v.isShowing = true;
    v.effectTime = DrawSeconds(isKing ? GameConst::MAGNETOKING_EFFECT_TIME() : GameConst::ANGEL_EFFECT_TIME());
    engine::RectTransform* moving = v.movingRt.Get();
    // The figure is taken on the first visit and kept; the exit just hides it, and the next line
    // shows it again.
    if (!v.uac && moving) TakeVisitorFigure(v, isKing);
    if (engine::UISkeletonFigure* figure = v.uac.Get()) SetShown(figure->sceneObject(), true);
    if (moving && v.startPos) {
        moving->SetLocalPosition(v.startPos->localPosition());
        // Without this the first facing test would compare with the place where her last visit
        // ended.
        if (!isKing) mLastAngelX = moving->localPosition().x;
    }
    SetVisitorTips(v, isKing ? kKingHello : kAngelHello);
    v.tipsShowTime = kTipsSeconds;
    if (engine::Slider* bar = v.clickSlider.Get()) bar->SetValue(1.0f);
    // Taps count from the entry on, and stop counting when the exit starts.
    v.canClick = true;
    v.clickCount = 0;
    // Started last, so the task finds the state of the new visit already in place.
    v.task = TaskManager::Instance()->CreateTask(this, VisitorEnterProcess(engine::Ref<UIMain>(this), isKing));
}

void UIMain::TakeVisitorFigure(Visitor& v, bool isKing) {
    const char* path = isKing ? "Skelvane(UIX)/wanciwang" : "Skelvane(UIX)/angel";
    auto* figure = SceneObjectManager::Instance().GetObject<engine::UISkeletonFigure>(path);
    if (figure == nullptr) return;
    v.uac = figure;
    BehaviourExtend::SetRoot(figure->sceneObject(), v.movingRt.Get(), true);
    figure->SetRaycastTarget(false);  // the walker's own rectangle takes the taps
    // The same scale is put back when a tap's shake ends, so the two have to agree.
    figure->transform().SetLocalScale(glm::vec3(kFigureScale));
    if (isKing) figure->transform().SetLocalPosition(kKingFigurePos);
    figure->animation().Play(isKing ? "play" : "Loop", -1);
    figure->sceneObject()->SetSiblingIndex(0);  // behind the bar and the speech box
}

void UIMain::SetVisitorTips(Visitor& v, const std::string& tips) {
    engine::Text* content = v.tipsContent.Get();
    if (content) content->SetText(tips);
    engine::RectTransform* box = v.tipsRt.Get();
    if (box == nullptr) return;
    SetShown(box->sceneObject(), true);
    // The box follows the width of its text and keeps its height: a text 100 wide gives a box of
    // 120.
    if (content) box->SetSizeDelta({content->preferredWidth() + kTipsPadding, box->sizeDelta().y});
}

engine::Routine UIMain::VisitorEnterProcess(engine::Ref<UIMain> hud, bool isKing) {
    UIMain* self = hud.Get();
    if (self == nullptr) co_return;
    Visitor& v = isKing ? self->mMagnetoKing : self->mAngel;  // the task ends with its owner, the HUD
    engine::RectTransform* moving = v.movingRt.Get();
    // Without a path the entry ends here, and the visitor stands at its start mark until the stay
    // runs out.
    if (moving == nullptr || v.paths.empty()) co_return;
    // The last exit left the scale at 0, so it has to be restored before the visitor can be seen.
    moving->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The upper end is left out, so the size itself is the right bound; with a single path the
    // pick is 0.
    const auto pick = static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(v.paths.size())));
    v.bs = v.paths[pick];
    engine::BezierSpline* path = v.bs.Get();
    if (path == nullptr) co_return;
    v.tw = TweenExtend::DOMoveEx(moving, path->GetPoint(0.0f), kEnterSeconds).SetEase(engine::Ease::Linear);
    while (v.tw.IsActive()) co_yield nullptr;
    TweenExtend::DOKillEx(v.movingRt.Get());
    // The walker takes over once the tween is done, so the two never move the rectangle at the
    // same time. Position 0 is the point the tween ended on, so there is no jump.
    if (engine::SplineWalker* walker = v.moving.Get(); walker && v.bs) {
        walker->SetEnabled(true);
        walker->SetSpline(v.bs.Get());
        walker->SetNormalizedPosition(0.0f);
    }
}

engine::Routine UIMain::VisitorExitProcess(engine::Ref<UIMain> hud, bool isKing) {
    UIMain* self = hud.Get();
    if (self == nullptr) co_return;
    Visitor& v = isKing ? self->mMagnetoKing : self->mAngel;  // the task ends with its owner, the HUD
    // The walker has to let go before the exit tween starts, or it would go on pulling the visitor
    // along the path.
    if (engine::SplineWalker* walker = v.moving.Get()) {
        walker->SetSpline(nullptr);
        walker->SetEnabled(false);
    }
    engine::RectTransform* moving = v.movingRt.Get();
    // Without an end mark there is no move, and the visitor disappears at once.
    if (moving && v.endPos) {
        v.tw = TweenExtend::DOLocalMoveEx(moving, v.endPos->localPosition(), kExitSeconds).SetEase(engine::Ease::Linear);
        while (v.tw.IsActive()) co_yield nullptr;
    }
    TweenExtend::DOKillEx(v.movingRt.Get());
    // Cleared after the move, because from here on the update counts the next wait instead of the
    // stay.
    v.isShowing = false;
    // The rectangle is hidden by scale and stays active; the figure and the speech box inside it
    // are switched off separately.
    if (engine::RectTransform* rt = v.movingRt.Get()) rt->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (engine::UISkeletonFigure* figure = v.uac.Get()) SetShown(figure->sceneObject(), false);
    SetShown(v.tipsRt ? v.tipsRt->sceneObject() : nullptr, false);
}

// ---- Leaving ----

void UIMain::HideAngel(const std::string& tips, bool isForceStop) {
    Visitor& v = mAngel;
    if (engine::Text* content = v.tipsContent.Get()) content->SetText(tips);
    // The running task may be her entry or her exit. Unforced, it is left to finish and just the
    // text changes. Forced, the task and its tween are stopped, and a new exit starts from
    // wherever she stands.
    if (v.task && v.task->Running()) {
        if (!isForceStop) return;
        v.task->Stop();
        TweenExtend::DOKillEx(v.movingRt.Get());
        v.tw = {};
    }
    StartVisitorExit(v, tips, false);
}

// While the king's entry or exit runs nothing happens: his stay keeps counting and the hide is retried.
void UIMain::HideMagnetoKing(const std::string& tips) {
    if (mMagnetoKing.task && mMagnetoKing.task->Running()) return;
    PlayerData::Instance().RuntimeInfo()->IsMagnetoEffecting = false;
    StartVisitorExit(mMagnetoKing, tips, true);
}

void UIMain::StartVisitorExit(Visitor& v, const std::string& tips, bool isKing) {
    // Lowered before the exit task starts, so no further tap is counted or paid while the visitor
    // leaves.
    v.canClick = false;
    SetVisitorTips(v, tips);
    v.task = TaskManager::Instance()->CreateTask(this, VisitorExitProcess(engine::Ref<UIMain>(this), isKing));
}

// ---- Taps ----

void UIMain::OnClickMagnetoKing() {
    if (!TakeVisitorTap(mMagnetoKing, GameConst::MAGNETOKING_CLICK_MAX_COUNT(), kKingFigurePos)) return;
    // The accepted tap is already counted here, so the last one allowed is also the one that sends
    // him off.
    if (mMagnetoKing.clickCount >= GameConst::MAGNETOKING_CLICK_MAX_COUNT()) HideMagnetoKing(kKingBeaten);
    SDKManager::Instance().DoVibrate(1);
}

void UIMain::OnClickAngel() {
    const int32_t max = GameConst::ANGEL_CLICK_MAX_COUNT();
    if (!TakeVisitorTap(mAngel, max, glm::vec3(0.0f))) return;
    // Paid before the limit is checked, so the last tap earns coins too.
    PayAngelTap();
    if (mAngel.clickCount >= max) HideAngel(kAngelBroke, false);
    SDKManager::Instance().DoVibrate(1);
}

// Counts a tap when the visitor takes it, shakes the figure and lowers the bar; false when refused.
bool UIMain::TakeVisitorTap(Visitor& v, int32_t max, const glm::vec3& restPos) {
    // Refused taps change nothing, and the callers then skip the pay and the vibration as well. A
    // max of 0 refuses every tap.
    if (!v.isShowing || !v.canClick || v.clickCount >= max) return false;
    ++v.clickCount;
    if (engine::UISkeletonFigure* figure = v.uac.Get()) {
        engine::Transform* t = &figure->transform();
        // The shake of an earlier tap has to go before new ones start, or quick taps would pile
        // shakes on the same figure.
        TweenExtend::DOKillEx(t, true);
        // The shakes end later, when the figure may be gone, so their callbacks hold a reference
        // they can test and not the raw pointer.
        const engine::Ref<engine::Transform> ref(t);
        TweenExtend::DOShakeScaleEx(t, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
            .OnComplete(this, [ref] {
                if (engine::Transform* f = ref.Get()) f->SetLocalScale(glm::vec3(kFigureScale));
            });
        // The rest position comes from the caller because it differs: the king's figure rests at y
        // -80, the angel's at 0. Setting it at the end keeps repeated shakes from shifting the
        // figure.
        TweenExtend::DOShakePositionEx(t, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true)
            .OnComplete(this, [ref, restPos] {
                if (engine::Transform* f = ref.Get()) f->SetLocalPosition(restPos);
            });
    }
    // The bar shows the share of taps left: with a max of 5, two taps leave 0.6.
    if (engine::Slider* bar = v.clickSlider.Get())
        bar->SetValue(max > 0 ? static_cast<float>(max - v.clickCount) / static_cast<float>(max) : 0.0f);
    return true;
}

// The coins go to the balance at once without double profit; the counter hears of them when they land.
void UIMain::PayAngelTap() {
    const std::vector<float>& range = GameConst::ANGEL_BOUNDS_LIMITS();
    // Two or more entries give a factor between the first two, one entry is used as it stands, and
    // none gives 0 and so no coins.
    const float r = range.size() >= 2 ? Rng().Range(range[0], range[1]) : (range.empty() ? 0.0f : range[0]);
    const PlayerProperty* info = PlayerData::Instance().Info();
    // The factor scales MinIncome and the result is rounded down: 1.25 times 101 is 126.25, which
    // pays 126. Without player info the base is 0.
    const auto coins = static_cast<int64_t>(std::floor(r * static_cast<float>(info ? info->MinIncome : 0)));
    PlayerData::Instance().ChangedCoin(engine::Decimal(coins), false, false);
    std::vector<engine::Transform*> from;
    if (engine::RectTransform* rt = mAngel.movingRt.Get()) from.push_back(rt);
    // The coins may land after the HUD has gone, so the callback holds a reference and broadcasts
    // just if the HUD is still there.
    const engine::Ref<UIMain> self(this);
    FlyToCounter(EAssetsBoundsType::Coin, from, ECameraType::e2D, engine::Decimal(coins), false, [self] {
        if (UIMain* hud = self.Get()) PEventSystem::Instance().BroadcastEvent(PEvent::CoinChanged, hud, {});
    });
}
