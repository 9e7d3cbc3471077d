// The sign-in dialog: which sign-in is due today, its row, the grant by kind and the saved record.
#include "screens/exam/UISignIn.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/PropNode.h"
#include "data/player/TaskType.h"
#include "framework/app/App.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/BehaviourExtend.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIRewardBounds.h"
#include "screens/main/UIToast.h"

namespace {

// Reads a row's Bounds by position: 0 holds the kind, 1 the id and 2 the count. A row shorter than
// the position asked for yields 0, so callers can read all three without checking the length.
int32_t BoundAt(const SignInCfg& row, size_t i) {
    return row.Bounds.size() > i ? row.Bounds[i] : 0;
}

// A null reference is skipped, and so is an object already in the wanted state, so RefreshView can
// set the same buttons several times without needless toggling.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool on) {
    if (engine::SceneObject* obj = ref.Get(); obj && obj->activeSelf() != on) obj->SetActive(on);
}

// The number of the sign-in the dialog is about: the one due today, or the one made today.
int32_t SignInNumber(const PlayerProperty& info, bool signedToday) {
    // A player without a saved record counts as having no sign-ins, so the first one is number 1.
    // With Count 7 the result is 8 before today's sign-in and 7 once it has been made.
    const int32_t count = info.SignInData ? info.SignInData->Count : 0;
    return signedToday ? count : count + 1;
}

// The day's state is read again on every look: a run that crosses local midnight offers the next
// day's sign-in without a restart.
RuntimeProperty* FreshSignInState() {
    RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    if (runtime) runtime->RefreshSignIn();
    return runtime;
}

}  // namespace

bool UISignIn::CheckAutoPop(bool byClick) {
    PlayerData& player = PlayerData::Instance();
    // The lock check holds for taps as well; byClick only lifts the refusal for a day already
    // signed.
    if (!player.IsSystemUnlocked(kSystemId, false)) return false;
    const RuntimeProperty* runtime = FreshSignInState();
    if (!byClick && runtime && runtime->IsSignToday) return false;
    BaseUI* dialog = UIManager::Instance().AddView("UISignIn");
    if (dialog == nullptr) return false;
    dialog->Init();
    dialog->Show();
    return true;
}

void UISignIn::OnInit(const ObjectArray& /*parameters*/) {
    // Cells are named 1 to 7 in the scene, so index i stands for day i + 1, the same shift
    // RefreshView uses when it fills them.
    for (size_t i = 0; i < kDayCount; ++i)
        mItems[i] = engine::Ref<SignInItem>(
            GetComponentByName<SignInItem>("BG/RewardGroup/" + std::to_string(i + 1)));
    mAdBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/AdBtn"));
    mGetBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/GetBtn"));
    mCantGetBtn = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/CantGetBtn"));
    mIsDoubleToggle = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/IsDouble"));
    mIsDoubleFlag = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/IsDouble/Flag"));
    mDoubleTips = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/DoubleTips"));
    const auto bind = [](engine::SceneObject* obj, engine::Action action) {
        if (obj) ClickEventTriggerListener::Get(obj, "click", false)->onClick = action;
    };
    bind(mAdBtn.Get(), engine::Action::Bind<&UISignIn::OnClickAd>(this));
    bind(mGetBtn.Get(), engine::Action::Bind<&UISignIn::OnClickGet>(this));
    bind(mIsDoubleToggle.Get(), engine::Action::Bind<&UISignIn::OnClickDouble>(this));
    // The tips and the toggle share one handler, so a tap on either flips the choice.
    bind(mDoubleTips.Get(), engine::Action::Bind<&UISignIn::OnClickDouble>(this));
    bind(GetSceneObjectByName("BG/CloseBtn"), engine::Action::Bind<&UISignIn::OnClickClose>(this));
    AddBlackMask(false, kMaskAlpha);
}

void UISignIn::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::SignIn, false, "");
    RefreshView();
}

void UISignIn::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // Until the next RefreshView, TodayCfg returns null and the cells hold no data.
    mTodayCfg.reset();
    for (auto& item : mItems)
        if (SignInItem* cell = item.Get()) cell->ClearData();
}

// Shows exactly one of the two claim buttons. GetBounds doesn't read mDouble: the amount follows
// from the button tapped, since OnClickGet passes 1 and the advertisement path passes 2.
void UISignIn::SetIsDouble(bool isDouble) {
    mDouble = isDouble;
    SetActive(mIsDoubleFlag, isDouble);
    SetActive(mAdBtn, isDouble);
    SetActive(mGetBtn, !isDouble);
}

// Newbie while the sign-in concerned is among the first seven: the eighth already takes the regular
// week's first row, so that the row granted is the row the dialog shows as got afterwards.
void UISignIn::RefreshView() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    const RuntimeProperty* runtime = FreshSignInState();
    if (info == nullptr || runtime == nullptr) return;
    const bool signedToday = runtime->IsSignToday;
    // The seventh sign-in is number 7 both before it is made (Count 6, unsigned) and after (Count
    // 7, signed), so the first week's rows stay on show for the rest of that day.
    mIsNewbie = SignInNumber(*info, signedToday) <= static_cast<int32_t>(kDayCount);
    const int32_t day = runtime->TodaySignDay;
    // The regular week's rows follow the first seven: day 3 reads row 3 for a newbie and row 10
    // otherwise.
    const SignInCfg* row = ConfigManager::Instance().GetSignInCfg(mIsNewbie ? day : day + 7);
    if (row)
        mTodayCfg = *row;
    else
        mTodayCfg.reset();
    // Without a row there is no doubling, so the plain button is the one left showing.
    const bool canDouble = row && row->IsCanDouble == 1;
    SetIsDouble(canDouble);
    SetActive(mIsDoubleToggle, canDouble);
    SetActive(mDoubleTips, canDouble);
    // This must come after SetIsDouble, which has just switched one claim button on; a signed day
    // hides both, along with the toggle and its tips.
    if (signedToday) {
        SetActive(mIsDoubleToggle, false);
        SetActive(mDoubleTips, false);
        SetActive(mGetBtn, false);
        SetActive(mAdBtn, false);
    }
    SetActive(mCantGetBtn, signedToday);
    for (size_t i = 0; i < kDayCount; ++i)
        if (SignInItem* cell = mItems[i].Get()) cell->SetData(mIsNewbie, static_cast<int32_t>(i + 1));
}

// True means the toast was shown and the caller must stop. The state is refreshed first, so a
// dialog kept open past midnight isn't refused because of yesterday's sign-in.
bool UISignIn::RefuseWhenSigned() {
    const RuntimeProperty* runtime = FreshSignInState();
    if (runtime == nullptr || !runtime->IsSignToday) return false;
    UIToast::ShowToast("今天已签到~");
    return true;
}

void UISignIn::OnClickGet() {
    if (RefuseWhenSigned()) return;
    GetBounds(1);
}

void UISignIn::OnClickAd() {
    // Checked before the advertisement is requested, so nobody watches one for a day already
    // signed. The grant itself waits for OnAdRewarded.
    if (RefuseWhenSigned()) return;
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_signin, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UISignIn::OnAdRewarded>(this),
                     engine::Action{});
}

void UISignIn::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_signin, false, "");
    if (RefuseWhenSigned()) return;  // the day may have been signed while the advertisement ran
    GetBounds(2);
}

void UISignIn::OnClickDouble() {
    // SetIsDouble would bring a claim button back on a signed day; RefreshView prevents that by
    // hiding both objects bound to this handler.
    SetIsDouble(!mDouble);
}

void UISignIn::OnClickClose() {
    Hide();
}

// Today's row is taken afresh, so a dialog left open over midnight grants the day now due.
void UISignIn::GetBounds(int32_t times) {
    RefreshView();
    // With no row for the day nothing is granted and the sign-in isn't counted either.
    if (!mTodayCfg) return;
    // A local copy keeps the grant and the reward notice on the same row, even if mTodayCfg is set
    // again in between.
    const SignInCfg row = *mTodayCfg;
    PlayerData& player = PlayerData::Instance();
    PlayerProperty* info = player.Info();
    GrantReward(row, times);
    // The record is created at the first sign-in; SignInNumber treats its absence as a count of
    // zero.
    if (!info->SignInData) info->SignInData = std::make_shared<SignInProperty>();
    info->SignInData->Count += 1;
    info->SignInData->LastSignDate = BehaviourExtend::ToShortDateInt(App::Instance()->NowTime());
    // Runs after Count and LastSignDate are written, so the day's state is refreshed against the
    // new record.
    player.RuntimeInfo()->RefreshSignIn();
    const auto kind = static_cast<EAssetsType>(BoundAt(row, 0));
    // The notice is filled by kind: props, staff and cars take their id from Bounds, an ornament
    // takes it from the row's own field. Only a prop gets a count, so 5 doubled shows as 10; other
    // kinds leave it at 0.
    PropNode node{kind, 0, 0, 0, ""};
    if (kind == EAssetsType::PROP || kind == EAssetsType::STAFF || kind == EAssetsType::CAR)
        node.ID = BoundAt(row, 1);
    if (kind == EAssetsType::PROP) node.Count = static_cast<int64_t>(BoundAt(row, 2)) * times;
    if (kind == EAssetsType::ORNAMENT) node.OrnamentId = row.OrnamentId;
    UIRewardBounds::ShowReward(node);
    // One sign-in advances the task by 1, doubled or not.
    player.UpdateAllTaskMap(TaskType::Sign, engine::Decimal(1));
    // The second refresh swaps the claim buttons for the disabled one and redraws the cells.
    RefreshView();
}

// A kind outside the four grants nothing; the sign-in still counts.
void UISignIn::GrantReward(const SignInCfg& row, int32_t times) {
    PlayerData& player = PlayerData::Instance();
    const int32_t id = BoundAt(row, 1);
    switch (static_cast<EAssetsType>(BoundAt(row, 0))) {
        case EAssetsType::PROP:
            player.ChangedProp(id, static_cast<int64_t>(BoundAt(row, 2)) * times, true);
            break;
        case EAssetsType::STAFF:
            player.LevelUpStaff(id, true);
            break;
        case EAssetsType::CAR:
            player.GetNewCar(std::to_string(id), true);
            break;
        case EAssetsType::ORNAMENT:
            // An ornament is unlocked by the RootName in its config row, so an id without a row
            // grants nothing.
            if (const OrnamentCfg* ornament = ConfigManager::Instance().GetOrnamentCfg(row.OrnamentId))
                player.UnlockOrUpgradeOrnament(ornament->RootName, 1, true, false);
            break;
        default:
            break;
    }
}
