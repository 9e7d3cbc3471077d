// The prize wheel: its slots, the running light and the grant of a won prize.
#include "screens/exam/UITurntable.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/PropNode.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/RandomHelper.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIRewardBounds.h"
#include "screens/main/UIToast.h"

namespace {
constexpr const char* kRemainFormat = "剩余抽奖次数：<color=#558E95FF>{0}</color>";

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(active);
}
}  // namespace

// The draw count travels as the first show parameter, which OnShown reads back into mDrawCnt.
void UITurntable::ShowTurntable(int32_t cnt) {
    UITurntable* wheel = UIManager::Instance().AddView<UITurntable>();
    if (wheel == nullptr) return;
    wheel->Init();
    wheel->Show(ObjectArray{cnt});
}

void UITurntable::OnInit(const ObjectArray& /*parameters*/) {
    for (size_t i = 0; i < kSlotCount; ++i) {
        engine::SceneObject* slot = GetSceneObjectByName(engine::Format("BG/RewardZone/{0}", i + 1));
        // Scene slots are named from 1 while the array starts at 0. A slot that isn't found stays
        // null, and OnShown then places its item directly under the dialog.
        mRewardTrans[i] = engine::Ref<engine::RectTransform>(slot ? slot->rectTransform() : nullptr);
    }
    mDrawBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/DrawBtn"));
    mAdBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/AdBtn"));
    mRemainCount = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/RemainCount"));
    mCloseBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/CloseBtn"));
    mStopEvent = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/StopEvent"));
    auto bind = [](const engine::Ref<engine::SceneObject>& ref, engine::Action handler) {
        if (engine::SceneObject* obj = ref.Get())
            ClickEventTriggerListener::Get(obj, "click", false)->onClick = std::move(handler);
    };
    bind(mDrawBtn, engine::Action::Bind<&UITurntable::OnClickDrawBtn>(this));
    bind(mAdBtn, engine::Action::Bind<&UITurntable::OnClickAdBtn>(this));
    bind(mCloseBtn, engine::Action::Bind<&UITurntable::OnClickCloseBtn>(this));
    AddBlackMask(false, kMaskAlpha);
}

void UITurntable::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::turntable, false, "");
    // Shown without a parameter, the wheel offers one draw.
    mDrawCnt = ParamAt<int32_t>(parameters, 0, 1);
    // Clears items and prizes left from an earlier show, so the lists below start empty.
    ReleaseItems();
    const std::vector<TurntableCfg>* rows =
        ConfigManager::Instance().GetTurntableCfgs(PlayerData::Instance().Info()->StoreLevel);
    // The wheel takes the store level's rows in order, up to the number of slots; with no rows it
    // stays empty.
    for (size_t i = 0; rows && i < rows->size() && i < kSlotCount; ++i) {
        const TurntableCfg& row = (*rows)[i];
        TurntableItem* item = SceneObjectManager::Instance().GetObject<TurntableItem>(TurntableItem::PATH, "", true,
                                                                                      false, 4, 4);
        // Stopping here, rather than skipping the row, keeps item i in slot i. OnBounds relies on
        // that when it turns a prize number into an index.
        if (item == nullptr) break;
        engine::RectTransform* slot = mRewardTrans[i].Get();
        BehaviourExtend::SetRoot(item->sceneObject(), slot ? slot : &transform(), true);
        item->SetData(row);
        mItemList.emplace_back(item);
        TurntableRandomObj prize;
        // The draw needs only number and weight; the reward is read later from the item's own row.
        prize.No = row.No;
        prize.Weight = row.Weight;
        mRandomObjList.push_back(prize);
    }
    RefreshRemainCount();
    mGetBoundsCnt = 0;
    SetActive(mStopEvent, false);
    // Closing is free until the first draw; after a grant the button returns only when no draws
    // are left.
    SetActive(mCloseBtn, true);
}

void UITurntable::RefreshRemainCount() {
    if (engine::Text* text = mRemainCount.Get()) text->SetText(engine::Format(kRemainFormat, mDrawCnt));
    CheckDrawBtnState();
}

// Exactly one of the two buttons shows: draw while any draws remain, the advertisement once they
// are used up.
void UITurntable::CheckDrawBtnState() {
    SetActive(mDrawBtn, mDrawCnt > 0);
    SetActive(mAdBtn, mDrawCnt <= 0);
}

void UITurntable::OnClickDrawBtn() { StartDraw(); }

void UITurntable::StartDraw() {
    if (mDrawCnt <= 0) {
        UIToast::ShowToast(kNoDrawToast);
        return;
    }
    --mDrawCnt;
    RefreshRemainCount();
    if (IsDrawing()) return;
    // The task is kept so that OnHide can stop a run still in progress.
    mDrawTask = TaskManager::Instance()->CreateTask(this, DrawProcess(), true, false);
}

// The blocker and the close button are opposites, so the dialog can't be closed by its button
// while the light runs.
void UITurntable::SetBlocking(bool blocking) {
    SetActive(mStopEvent, blocking);
    SetActive(mCloseBtn, !blocking);
}

// Counts the moves that bring the light to slot `no` after whole laps, given that won slots are
// skipped. With eight slots, 2 and 5 won, `no` 6 and 3 laps: 6 + 3 * 6 - 2 = 22. Slot 6 is the
// fourth open one, and three laps of six plus four is also 22.
int32_t UITurntable::StepsTo(int32_t no, int32_t laps) const {
    const int32_t remaining = static_cast<int32_t>(mItemList.size()) - mGetBoundsCnt;
    int32_t wonBefore = 0;
    for (size_t i = 0; i < mItemList.size() && static_cast<int32_t>(i) < no; ++i)
        if (const TurntableItem* item = mItemList[i].Get(); item && item->IsGotIt()) ++wonBefore;
    return no + laps * remaining - wonBefore;
}

// The first slot after `from` that is not won, wrapping after the last; "before the first" (any index
// past the slots) starts at slot 1.
size_t UITurntable::NextOpenSlot(size_t from) const {
    const size_t count = mItemList.size();
    if (count == 0) return 0;
    // An index past the slots becomes the last one, so the first step below wraps to index 0.
    size_t next = from >= count ? count - 1 : from;
    // At most one full circle, ending on `from` itself: a single open slot finds itself again, and
    // a wheel with every slot won still ends the loop.
    for (size_t tried = 0; tried < count; ++tried) {
        next = (next + 1) % count;
        const TurntableItem* item = mItemList[next].Get();
        if (item && !item->IsGotIt()) return next;
    }
    return next;
}

engine::Routine UITurntable::DrawProcess() {
    SetBlocking(true);
    // The last prize needs no draw and no run of the light; it is granted at once.
    if (mRandomObjList.size() == 1) {
        OnBounds(mRandomObjList.front().No);
        co_return;
    }
    const TurntableRandomObj* picked = RandomHelper::GetRandomObject(mRandomObjList);
    if (picked == nullptr) {
        LogUtil::LogError(kNoPrizeError);
        // Mended: the wheel would stay blocked with no way out; it opens again as after a grant.
        SetActive(mStopEvent, false);
        SetActive(mCloseBtn, mDrawCnt <= 0);
        co_return;
    }
    // The number is what gets carried across the yields; OnBounds looks the prize up again by it.
    const int32_t no = picked->No;
    const int32_t total = static_cast<int32_t>(mItemList.size());
    const int32_t remaining = total - mGetBoundsCnt;
    const int32_t laps = engine::Engine::Instance().random().Range(kMinLaps, kMaxLaps + 1);
    const int32_t steps = StepsTo(no, laps);
    int32_t wait = kFirstWaitFrames;
    // Starts past the slots, meaning nothing is lit yet: the first pass dims nothing and
    // NextOpenSlot begins at slot 1.
    size_t lit = kSlotCount;
    for (int32_t step = 1; step <= steps; ++step) {
        if (lit < mItemList.size())
            if (TurntableItem* item = mItemList[lit].Get()) item->SetSelectState(false);
        lit = NextOpenSlot(lit);
        if (TurntableItem* item = mItemList[lit].Get()) item->SetSelectState(true);
        // The light slows by one frame per full count of slots, then at every step near the end.
        // With 8 slots, all open, and 30 steps, wait grows at steps 8 and 16 and at each step from
        // 22 to 30, so the last step waits 11 frames longer than kFirstWaitFrames.
        if (step % total == 0 || steps - step <= remaining) ++wait;
        for (int32_t frame = 0; frame < wait; ++frame) co_yield nullptr;
    }
    TurntableItem* last = lit < mItemList.size() ? mItemList[lit].Get() : nullptr;
    // The winning slot stays lit for state 0, then alternates off and on, each state lasting
    // kBlinkFrames.
    for (int32_t state = 0; state < kBlinkStates; ++state) {
        if (last) last->SetSelectState(state % 2 == 0);
        for (int32_t frame = 0; frame < kBlinkFrames; ++frame) co_yield nullptr;
    }
    OnBounds(no);
}

// Takes the prize out of the pool, counts it and marks its item as won. These three must stay in
// step: StepsTo derives the open slots from the count and the marks, and the pool decides what can
// still be drawn.
void UITurntable::OnBounds(int32_t no) {
    auto prize = std::find_if(mRandomObjList.begin(), mRandomObjList.end(),
                              [no](const TurntableRandomObj& p) { return p.No == no; });
    if (prize != mRandomObjList.end()) mRandomObjList.erase(prize);
    ++mGetBoundsCnt;
    // Prize numbers start at 1. A number of 0 would wrap to a huge index, which the size check
    // below turns into no item.
    const size_t index = static_cast<size_t>(no - 1);
    TurntableItem* item = index < mItemList.size() ? mItemList[index].Get() : nullptr;
    if (item) item->SetGotIt(true);
    SetActive(mStopEvent, false);
    SetActive(mCloseBtn, mDrawCnt <= 0);
    const TurntableCfg* row = item ? item->Cfg() : nullptr;
    // Bounds holds a prop id and a count here; a shorter row marks the slot as won but grants
    // nothing.
    if (row && row->Bounds.size() >= 2) {
        UIRewardBounds::ShowReward(PropNode{EAssetsType::PROP, row->Bounds[0], row->Bounds[1], 0, ""});
        PlayerData::Instance().ChangedProp(row->Bounds[0], row->Bounds[1], true);
    }
    // Once every slot is won the wheel hides itself. This comes last because OnHide releases the
    // items read above.
    if (mGetBoundsCnt >= static_cast<int32_t>(mItemList.size())) Hide();
}

void UITurntable::OnClickAdBtn() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_turntable, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UITurntable::OnAdRewarded>(this), engine::Action{});
}

void UITurntable::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_turntable, false, "");
    // Sets the count rather than adding to it; the advertisement button shows only when no draws
    // are left.
    mDrawCnt = kAdDraws;
    RefreshRemainCount();
}

void UITurntable::OnClickCloseBtn() { Hide(); }

void UITurntable::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // The run is stopped before the items go, since DrawProcess reaches into mItemList between
    // frames.
    if (mDrawTask) mDrawTask->Stop();
    mDrawTask.reset();
    ReleaseItems();
}

// Items and prize pool are emptied together, so no prize can be drawn without an item on the
// wheel. The won count isn't touched here; OnShown resets it.
void UITurntable::ReleaseItems() {
    for (const auto& ref : mItemList) {
        if (TurntableItem* item = ref.Get()) {
            item->Clear();
            SceneObjectManager::Instance().DestroyObject(item->sceneObject(), true, false);
        }
    }
    mItemList.clear();
    mRandomObjList.clear();
}
