// The stranger's offer dialog: its three states, the reward row, the countdown, accepting and collecting.
#include "screens/exam/UIBlackMan.h"

#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/GameUtils.h"
#include "screens/main/UIToast.h"
#include "screens/manage/PropItem.h"
#include "simulation/world/GameCtrl.h"

namespace {
constexpr const char* kReadyText = "就绪";
constexpr const char* kAcceptedToast = "领取任务成功";
constexpr const char* kCollectedToast = "领取奖励成功";
constexpr int32_t kTimeSpacing = 2;

int64_t Now() { return App::Instance()->NowUnixTime(); }
// Returns a reference into the player's data, so assigning to it changes the stored offer. This
// one time is what the dialog's state is derived from.
int64_t& RewardTime() { return PlayerData::Instance().Info()->BlackManRewardUnixTime; }
}  // namespace

// Zero or less means no offer has been accepted. With a stored time of 1600, the state is Counting
// at 1599 and Ready from 1600 on.
UIBlackMan::EOfferState UIBlackMan::StateOf(int64_t rewardUnixTime, int64_t now) {
    if (rewardUnixTime <= 0) return EOfferState::Offer;
    return now >= rewardUnixTime ? EOfferState::Ready : EOfferState::Counting;
}

// Worked out from the player's present income, popularity and store level, so the amounts can
// differ between accepting and collecting. Popularity is rounded up: a ratio of 0.5 with
// popularity 5 gives 3. Coins and popularity are always in the list, and a matching row may add a
// third reward.
std::vector<PropNode> UIBlackMan::CurrentReward() {
    const PlayerProperty& info = *PlayerData::Instance().Info();
    const int64_t coins = info.MinIncome * static_cast<int64_t>(GameConst::BLACK_MAN_COIN_TIMES());
    const float popularity = GameConst::BLACK_MAN_POPULARITY_RATIO() * static_cast<float>(info.Popularity);
    std::vector<PropNode> reward{PropNode{EAssetsType::PROP, kCoinProp, coins, 0, ""},
                                 PropNode{EAssetsType::PROP, kPopularityProp, static_cast<int64_t>(std::ceil(popularity)), 0, ""}};
    const BlackManRewardCfg* row = ConfigManager::Instance().GetBlackManRewardCfg(info.StoreLevel, info.Popularity);
    if (row && row->PropID > 0) reward.push_back(PropNode{EAssetsType::PROP, row->PropID, row->PropCount, 0, ""});
    return reward;
}

void UIBlackMan::OnInit(const ObjectArray&) {
    mContent = GetComponentByName<engine::Text>("BG/Content");
    mTimeIcon = GetComponentByName<engine::Graphic>("BG/TimeIcon");
    mTime = GetComponentByName<engine::Text>("BG/Time");
    engine::SceneObject* zone = GetSceneObjectByName("BG/BoundsZone");
    mBoundsZone = zone ? &zone->transform() : nullptr;
    mAcceptBtn = GetSceneObjectByName("BG/AcceptBtn");
    mGetBtn = GetSceneObjectByName("BG/GetBtn");
    mCantGetBtn = GetSceneObjectByName("BG/CantGetBtn");
    mCloseTips = GetComponentByName<engine::Text>("BG/CloseTips");
    if (engine::Text* content = mContent.Get()) content->SetText(kContent);
    if (engine::SceneObject* accept = mAcceptBtn.Get())
        ClickEventTriggerListener::Get(accept, "click", false)->onClick = engine::Action::Bind<&UIBlackMan::OnClickAccept>(this);
    if (engine::SceneObject* get = mGetBtn.Get())
        ClickEventTriggerListener::Get(get, "click", false)->onClick = engine::Action::Bind<&UIBlackMan::OnClickGet>(this);
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIBlackMan::OnClickMask>(this));
}

void UIBlackMan::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // Runs before PulseCloseTips because, while counting, it passes through OnCountDown, which
    // would at once kill a fade already started.
    Refresh();
    PulseCloseTips();
}

void UIBlackMan::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // The update callback is bound to this dialog, so it must not stay registered once the dialog
    // is hidden.
    StopCountDown();
}

// Rebuilds the whole view from the stored time and the clock. The countdown is stopped first, so
// ShowState can register it afresh without a double registration. OnCountDown also calls this when
// the time runs out.
void UIBlackMan::Refresh() {
    StopCountDown();
    mState = StateOf(RewardTime(), Now());
    mReward = CurrentReward();
    ShowRewards();
    ShowState();
}

// The engine has no layout group: the reward cells stand side by side, centred.
void UIBlackMan::ShowRewards() {
    engine::Transform* zone = mBoundsZone.Get();
    if (zone == nullptr) return;
    GameCtrl::Instance().GetPropItems(zone, mRewardItems, mReward, true, engine::Action{});
    // Centres the row on the zone: three rewards stand at -1, 0 and +1 pitch, two at -0.5 and
    // +0.5. The list from CurrentReward has at least two entries, so the unsigned subtraction
    // cannot wrap.
    const float first = -0.5f * kRewardPitch * static_cast<float>(mReward.size() - 1);
    // Bounded by both lists, so a reward that got no cell is skipped.
    for (size_t i = 0; i < mReward.size() && i < mRewardItems.size(); ++i)
        if (PropItem* cell = mRewardItems[i].Get())
            cell->CachedRect()->SetAnchoredPosition(glm::vec2(first + kRewardPitch * static_cast<float>(i), 0.0f));
}

void UIBlackMan::ShowState() {
    if (engine::SceneObject* b = mAcceptBtn.Get()) b->SetActive(mState == EOfferState::Offer);
    if (engine::SceneObject* b = mCantGetBtn.Get()) b->SetActive(mState == EOfferState::Counting);
    if (engine::SceneObject* b = mGetBtn.Get()) b->SetActive(mState == EOfferState::Ready);
    engine::Text* time = mTime.Get();
    if (mState == EOfferState::Offer && time) time->SetText(GameUtils::ConvertTime(GameConst::BLACK_MAN_NEED_TIME()));
    if (mState == EOfferState::Ready && time) time->SetText(kReadyText);
    if (mState == EOfferState::Counting) {
        // Writes the remaining time at once, without waiting for the next update.
        OnCountDown();
        // The call above reads the clock again and may find the time reached. It then runs
        // Refresh, which sets Ready and draws that state, so without this second check the
        // countdown would be registered for a finished offer.
        if (mState == EOfferState::Counting) {
            App::Instance()->RegisterUpdate(UpdateCallback::Bind<&UIBlackMan::OnCountDown>(this));
            mCountDownRegistered = true;
        }
    }
    // Done last so that icon and text are centred with the text this state has just written.
    GameUtils::SetUI2Center(mTimeIcon.Get(), time, kTimeSpacing, 0);
}

// Deliberate: each countdown frame stops the close hint's fade, so during the countdown it stays at
// the transparency it had reached.
void UIBlackMan::OnCountDown() {
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    WriteRemainingTime();
    const int64_t rewardTime = RewardTime();
    // The test for a positive time matches StateOf, where zero means there is no accepted offer to
    // finish. Refresh then stops this callback and swaps the buttons.
    if (rewardTime > 0 && Now() >= rewardTime) Refresh();
}

void UIBlackMan::WriteRemainingTime() {
    if (engine::Text* time = mTime.Get()) time->SetText(GameUtils::ConvertTime(RewardTime() - Now()));
}

void UIBlackMan::PulseCloseTips() {
    engine::Text* tips = mCloseTips.Get();
    if (tips == nullptr) return;
    // Ends a fade left from an earlier showing, so two never drive the same text. The new one
    // starts fully transparent and swings between 0 and 1 without end.
    TweenExtend::DOKillEx(tips);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    TweenExtend::DOFadeEx(tips, 1.0f, kCloseTipsSeconds).SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

// The flag makes repeated calls harmless. The callback is bound again from the same method and
// object so that it matches the registered one.
void UIBlackMan::StopCountDown() {
    if (!mCountDownRegistered) return;
    App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIBlackMan::OnCountDown>(this));
    mCountDownRegistered = false;
}

void UIBlackMan::OnClickAccept() {
    // Stores an end time, not a duration, so the wait goes on while the dialog is closed:
    // accepting at 5000 with a need of 600 stores 5600. It is written before the event, so a
    // listener that reads it finds the offer accepted.
    RewardTime() = Now() + GameConst::BLACK_MAN_NEED_TIME();
    PEventSystem::Instance().BroadcastEvent(PEvent::BlackManRefreshStatus, this, {false, true});
    Hide();
    UIToast::ShowToast(kAcceptedToast);
}

// Only the ready state shows this button; a tap that reaches it in another state pays nothing.
void UIBlackMan::OnClickGet() {
    if (StateOf(RewardTime(), Now()) != EOfferState::Ready) return;
    // Cleared before anything is paid, so a second tap finds the Offer state and returns above.
    RewardTime() = 0;
    PlayerData& player = PlayerData::Instance();
    // Pays the list made by the last Refresh, which is the one the cells show, and does not
    // compute the amounts again.
    for (const PropNode& node : mReward) player.ChangedProp(node.ID, node.Count, true);
    PEventSystem::Instance().BroadcastEvent(PEvent::BlackManRefreshStatus, this, {true});
    Hide();
    UIToast::ShowToast(kCollectedToast);
}

void UIBlackMan::OnClickMask() { Hide(); }
