// The staff pop-up fills itself from the type's table rows and the player's record at each show, on
// each staff change (also while hidden) and after each purchase, and counts its cool-down and the
// marmot's work and rest once a frame until nothing is left to count.
#include "screens/manage/UIStaffMsg.h"

#include <algorithm>
#include <any>

#include "data/config/ConfigManager.h"
#include "data/config/SystemConst.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/GameUtils.h"
#include "guide/GuideManager.h"
#include "guide/GuideTask.h"
#include "guide/TaskMgr.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIToast.h"
#include "screens/manage/StaffScreenShared.h"

namespace {
// Highest type, itself included, whose work line is the fixed working text; the two types above
// have lines of their own in FillWorkLine.
constexpr int32_t kTeacherMax = 100;
constexpr int32_t kMarmot = 101;
constexpr int32_t kRepairMan = 102;
constexpr int32_t kPairGap = 10;

// The guide-task panel may hide the make-up button for one showing of the pop-up.
bool GuideTaskShowsMakeUp() {
    // With no guide task the button is allowed; a task can only forbid it, and the flag goes back
    // to true in OnHide and OnDestroy.
    const GuideTask* task = TaskMgr::Instance().GuideTaskData();
    return task == nullptr || task->IsShowMakeUp;
}
// Set back when the pop-up hides.
void ResetGuideTaskMakeUp() {
    if (GuideTask* task = TaskMgr::Instance().GuideTaskData()) task->IsShowMakeUp = true;
}

void CenterPair(engine::Graphic* a, engine::Graphic* b) {
    if (a != nullptr && b != nullptr) GameUtils::SetUI2Center(a, b, kPairGap, 0);
}
PlayerData& Player() { return PlayerData::Instance(); }
engine::Decimal Coins() { return Player().Info()->Coin; }
bool GuideRuns() { return GuideManager::HasInstance() && GuideManager::Instance().IsWorking(); }

// Pays the row's level-up cost and credits its popularity reward; false, with the toast that says why,
// while the row's condition is not reached or the coins do not cover the cost.
bool PayForLevelUp(const StaffCfg& row) {
    ConfigManager& configs = ConfigManager::Instance();
    // The condition is tested before the coins, so a player who fails both hears about the
    // condition. Nothing is paid or credited until both tests have passed.
    if (!configs.IsReachCondition(row.LevelUpCondition)) {
        UIToast::ShowToast(configs.GetUnReachConditionString(row.LevelUpCondition));
        return false;
    }
    // Having exactly the cost is enough: 500 coins pay for a cost of 500, 499 do not.
    if (Coins() < engine::Decimal(row.LevelUpCost)) {
        UIToast::ShowToast("现金不足！");
        return false;
    }
    Player().ChangedCoin(-engine::Decimal(row.LevelUpCost), true, true);
    Player().ChangedPopularity(row.LevelUpReward, true, false);
    return true;
}
}  // namespace

using staffscreen::IsActive;
using staffscreen::SetActive;
using staffscreen::SetColor;
using staffscreen::SetText;
using staffscreen::StateOf;

void UIStaffMsg::OnInit(const ObjectArray& /*parameters*/) {
    AddBlackMask(true, kMaskAlpha);  // a tap on the mask gives the pop-up back (DestroySelf)
    auto text = [this](const char* p) { return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(p)); };
    auto object = [this](const char* p) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(p)); };
    auto image = [this](const char* p) { return engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>(p)); };
    mStaffImage = image("BG/StaffMsg/BG/StaffImage");
    mLevelText = text("BG/StaffMsg/LevelText");
    mNameText = text("BG/StaffMsg/NameText");
    mDes = text("BG/StaffMsg/Des");
    mRestText = text("BG/StaffMsg/RestText");
    mCurrentLevel = object("BG/StaffLevelMsg/CurrentLevel");
    mCurrentReward = text("BG/StaffLevelMsg/CurrentLevel/RewardText");
    mCurrentDes = text("BG/StaffLevelMsg/CurrentLevel/Des");
    mNextLevel = object("BG/StaffLevelMsg/NextLevel");
    mNextReward = text("BG/StaffLevelMsg/NextLevel/RewardText");
    mNextDes = text("BG/StaffLevelMsg/NextLevel/Des");
    mCondition = object("BG/Condition");
    mConditionText = text("BG/Condition/Text");
    mConditionImage = image("BG/Condition/Image");
    mQualifications = object("BG/Qualifications");
    mCoolDownText = text("BG/Qualifications/BG/Text");
    mCoolDownSlider = engine::Ref<engine::Slider>(GetComponentByName<engine::Slider>("BG/Qualifications/BG/FillImage"));
    mLevelUpButton = object("BG/LevelUpButton");
    mLevelUpCoin = image("BG/LevelUpButton/CoinImage");
    mLevelUpCost = text("BG/LevelUpButton/CostText");
    mGetButton = object("BG/GetButton");
    mGetCoin = image("BG/GetButton/CoinImage");
    mGetCost = text("BG/GetButton/CostText");
    mGotoButton = object("BG/GotoButton");
    mAdButton = object("BG/AdButton");
    mAdMakeUpBtn = object("BG/AdMakeUpBtn");
    mMakeUpTips = object("BG/MakeUpTips");
    mMakeUpCoinText = text("BG/MakeUpTips/CoinText");
    mFullText = object("BG/FullText");
    mCloseTips = text("BG/CloseTips");
    // A button that was not found is skipped, so its handler is never bound and the others still
    // work.
    auto bind = [](const engine::Ref<engine::SceneObject>& obj, engine::Action handler) {
        if (engine::SceneObject* o = obj.Get())
            ClickEventTriggerListener::Get(o, staffscreen::kClickSound, false)->onClick = std::move(handler);
    };
    bind(mLevelUpButton, engine::Action::Bind<&UIStaffMsg::onClickLevelUpBtn>(this));
    bind(mGetButton, engine::Action::Bind<&UIStaffMsg::onClickGetBtn>(this));
    bind(mGotoButton, engine::Action::Bind<&UIStaffMsg::onClickGotoBtn>(this));
    bind(mAdButton, engine::Action::Bind<&UIStaffMsg::onClickAdBtn>(this));
    bind(mAdMakeUpBtn, engine::Action::Bind<&UIStaffMsg::onClickAdMakeUpBtn>(this));
    // For the pop-up's whole life, hidden or not; the base's destroy unregisters it.
    PEventSystem::Instance().RegisterEvent(PEvent::UIStaffChanged, this, this);
}

// Also called directly after a hire and after a cool-down advertisement, to redraw the open
// pop-up. The store row and the parameters must be read before setPanelData, because the fill uses
// the type, the tile and the store row's allowed shortfall.
void UIStaffMsg::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    PulseCloseTips();
    if (engine::Text* tips = mCloseTips.Get()) tips->sceneObject()->SetActive(!GuideRuns());
    mStoreCfg = PlayerData::HasInstance() ? ConfigManager::Instance().GetStoreCfg(1, Player().Info()->StoreLevel) : nullptr;
    ReadParameters(parameters);
    setPanelData();
}

// Expects the type as an int32_t and, optionally, the tile as a StaffUIItem*. std::any_cast
// matches the exact type, so a type passed as another integer kind is ignored and the previous one
// stays. A non-empty list without a tile clears the old tile, so the pop-up does not keep driving
// the tile of another staff type.
void UIStaffMsg::ReadParameters(const ObjectArray& parameters) {
    if (parameters.empty()) return;  // the previous type again
    if (const auto* type = std::any_cast<int32_t>(&parameters[0])) mType = *type;
    mTile = {};
    if (parameters.size() < 2) return;
    if (const auto* tile = std::any_cast<StaffUIItem*>(&parameters[1])) mTile = engine::Ref<StaffUIItem>(*tile);
}

void UIStaffMsg::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    KillCloseTips();
    ReturnFinger();
    ResetGuideTaskMakeUp();
}

// The tips tween loops without end, so it is killed before the base tears the panel down.
void UIStaffMsg::OnDestroy() {
    KillCloseTips();
    ResetGuideTaskMakeUp();
    BaseUI::OnDestroy();
}

void UIStaffMsg::DestroySelf() {
    KillCloseTips();
    ReturnFinger();
    BaseUI::DestroySelf();
}

bool UIStaffMsg::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt == PEvent::UIStaffChanged) setPanelData();
    return BaseUI::OnEvent(evt, info);
}

// Zero when there is no row, which FillMakeUp then sees as no shortfall.
int64_t UIStaffMsg::Cost() const { return mCurCfg ? mCurCfg->LevelUpCost : 0; }

// Redraws the whole pop-up from the player's record and the table. mCurCfg is the row of the
// recorded level and supplies cost and condition; mShowCfg is the row whose picture and texts are
// displayed. They differ only before the hire, when row 1 is previewed while row 0 holds the
// price.
void UIStaffMsg::setPanelData() {
    StaffProperty* state = StateOf(mType);
    const int32_t level = state ? state->Level : 0;
    // Row ids are type times 1000 plus level: type 101 at level 3 gives "101003". This stays
    // unambiguous while levels are below 1000.
    mId = std::to_string(mType * 1000 + level);
    mCurCfg = ConfigManager::Instance().GetStaffCfg(mId);
    // mCurCfg has already been replaced here. When the row is missing it is null, and the hire,
    // level-up and make-up handlers as well as Update do nothing until a later fill finds a row.
    if (mCurCfg == nullptr || state == nullptr) {
        engine::Log::Warning(engine::Format("员工数据不存在 ID ：{0}", mId));
        return;
    }
    // One clock reading serves the whole fill, so the bar, the texts and the remembered seconds
    // agree with each other.
    const int64_t now = staffscreen::Now();
    SetActive(mGotoButton, false);
    mShowCfg = mCurCfg;
    // The row below the current level holds the length of the running cool-down, because
    // AfterPurchase starts it with that row. FillCoolDown divides by it.
    mLastCfg = staffscreen::Row(mType, level - 1);
    mIsMax = mCurCfg->Level >= ConfigManager::Instance().GetStaffMaxLevel(mType);
    const bool hired = mCurCfg->Level >= 1;
    if (hired) {
        SetActive(mGetButton, false);
        SetActive(mNextLevel, !mIsMax);
    } else {
        if (const StaffCfg* first = staffscreen::Row(mType, 1)) mShowCfg = first;  // a table may stop at row 0
        SetActive(mGetButton, true);
        SetText(mGetCost, std::to_string(mCurCfg->LevelUpCost));
        CenterPair(mGetCoin.Get(), mGetCost.Get());
        SetActive(mNextLevel, false);
    }
    if (AtlasImage* picture = mStaffImage.Get()) {
        picture->spriteName(mShowCfg->Icon);
        picture->SetNativeSize();
    }
    SetActive(mFullText, mIsMax);
    // The order of these calls matters, since later ones read what earlier ones switched on or
    // off. FillTexts looks at the next-level box set above, FillButtons at the cool-down box from
    // FillCoolDown, and FillMakeUp at the hire and level-up buttons from FillButtons.
    FillTexts();
    FillCondition();
    FillWorkLine(now);
    FillCoolDown(now);
    FillButtons(now);
    FillMakeUp();
    // Remembers the seconds just drawn, so that Update does not draw the same values again in the
    // next frame.
    mLastRestSeconds = state->RestTime - now;
    mLastCoolDownSeconds = state->LevelUpTime - now;
    // The pairs are centred last, once their texts have their final content.
    CenterPair(mConditionImage.Get(), mConditionText.Get());
    CenterPair(mLevelUpCoin.Get(), mLevelUpCost.Get());
}

void UIStaffMsg::FillTexts() {
    SetText(mLevelText, "Lv." + std::to_string(mShowCfg->Level));
    SetText(mNameText, mShowCfg->Name);
    SetText(mDes, mShowCfg->Des);
    SetText(mCurrentReward, "+" + std::to_string(mShowCfg->LevelUpReward));
    SetText(mCurrentDes, EffectText(*mShowCfg));
    // The next row is counted from the displayed row, so before the hire it is row 2; the
    // next-level box is hidden then and its texts are left alone.
    mNextCfg = staffscreen::Row(mType, mShowCfg->Level + 1);
    if (IsActive(mNextLevel) && mNextCfg != nullptr) {
        SetText(mNextReward, "+" + std::to_string(mNextCfg->LevelUpReward));
        SetText(mNextDes, EffectText(*mNextCfg));
    }
}

// The condition belongs to the step away from the current row, hence mCurCfg and not the displayed
// row. At the top level there is no further step and the box is hidden.
void UIStaffMsg::FillCondition() {
    SetActive(mCondition, !mIsMax);
    if (mIsMax) return;
    ConfigManager& configs = ConfigManager::Instance();
    const bool met = configs.IsReachCondition(mCurCfg->LevelUpCondition);
    const std::string text = met ? configs.GetConditionString(mCurCfg->LevelUpCondition)
                                 : configs.GetUnReachConditionString(mCurCfg->LevelUpCondition);
    SetText(mConditionText, text);
    SetColor(mConditionText, met ? kMetColor : kUnmetColor);
    if (AtlasImage* dot = mConditionImage.Get()) dot->spriteName(met ? "lansedian" : "pic-tiaojiandian1");
    // A row whose condition has no text shows no box, even though the box was switched on above.
    if (text.empty()) SetActive(mCondition, false);
}

void UIStaffMsg::FillWorkLine(int64_t now) {
    const bool hired = mCurCfg->Level >= 1;
    if (engine::Text* line = mRestText.Get()) line->sceneObject()->SetActive(hired);
    if (!hired) return;
    const StaffProperty* state = StateOf(mType);
    if (mType <= kTeacherMax) {
        SetText(mRestText, "工作中");
        SetColor(mRestText, kWorkColor);
    } else if (mType == kRepairMan) {
        // Shows the recorded count against the row's count, such as "2/5". At "0/5" the line takes
        // the unmet colour, from 1 upward the work colour.
        SetText(mRestText, std::to_string(state->RepairCount) + "/" + std::to_string(mCurCfg->RepairCount));
        SetColor(mRestText, state->RepairCount < 1 ? kUnmetColor : kWorkColor);
    } else if (mType == kMarmot) {
        // Forced, because after a refill the remembered second may equal the current one and the
        // line would otherwise keep its old text and colour.
        UpdateRestText(now, true);
    }
}

void UIStaffMsg::FillCoolDown(int64_t now) {
    const StaffProperty* state = StateOf(mType);
    // The record's LevelUpTime is the moment the cool-down ends, while the row's LevelUpTime is
    // its length. At the end moment itself the cool-down already counts as over.
    const bool cooling = now < state->LevelUpTime;
    SetActive(mQualifications, cooling);
    if (!cooling) return;
    SetText(mCoolDownText, GameUtils::SecToTimeStr(state->LevelUpTime - now));
    // The bar shows the share still to wait and so shrinks: 30 seconds left of 120 give 0.25. The
    // test for a positive length also prevents a division by zero.
    if (mLastCfg != nullptr && mLastCfg->LevelUpTime > 0.0f) {
        if (engine::Slider* slider = mCoolDownSlider.Get())
            slider->SetValue(static_cast<float>(state->LevelUpTime - now) / mLastCfg->LevelUpTime);
    }
}

void UIStaffMsg::FillButtons(int64_t /*now*/) {
    // The advertisement button follows the cool-down box, and the level-up button appears only
    // when neither the hire button nor the advertisement button is shown. Both lines read the
    // active state, so the box and the hire button must be set beforehand.
    SetActive(mAdButton, IsActive(mQualifications));
    SetActive(mLevelUpButton, !IsActive(mGetButton) && !IsActive(mAdButton));
    SetText(mLevelUpCost, std::to_string(mCurCfg->LevelUpCost));
    // The tile decides whether the pop-up goes on counting; without a tile the flag keeps its
    // value.
    if (StaffUIItem* tile = mTile.Get()) mStopUpdate = tile->StopUpdate();
    // Comes last in order to override the lines above: at the top level there is nothing left to
    // buy or to speed up.
    if (mIsMax) {
        SetActive(mAdButton, false);
        SetActive(mLevelUpButton, false);
        SetActive(mGetButton, false);
    }
}

// The tip with the missing amount appears for any shortfall once the condition is met and a buying
// button is shown. The make-up button also needs the shortfall to be within the store row's
// PriceDiff and the guide task's consent. With a cost of 1000 and a PriceDiff of 100, 950 coins
// bring up button and tip, 800 coins the tip alone.
void UIStaffMsg::FillMakeUp() {
    const engine::Decimal cost(Cost());
    const engine::Decimal coins = Coins();
    const bool buying = IsActive(mLevelUpButton) || IsActive(mGetButton);
    const bool met = ConfigManager::Instance().IsReachCondition(mCurCfg->LevelUpCondition);
    const bool shortOf = cost > coins;
    const bool makeUp = buying && shortOf && mStoreCfg != nullptr &&
                        cost - coins <= engine::Decimal(mStoreCfg->PriceDiff) && met && GuideTaskShowsMakeUp();
    SetActive(mAdMakeUpBtn, makeUp);
    SetActive(mMakeUpTips, met && shortOf && buying);
    if (met && shortOf && buying) SetText(mMakeUpCoinText, (cost - coins).ToString() + "元");
    // The test of mFinger keeps a refill from adding a second finger while one is held; the lease
    // is emptied by ReturnFinger.
    if (makeUp && mStoreCfg->IsShowFinger == 1 && !mFinger) {
        engine::SceneObject* button = mAdMakeUpBtn.Get();
        ParticlePoolService* finger =
            SceneObjectManager::Instance().AddEffect(kFingerEffect, &button->transform(), false, true);
        if (finger != nullptr) {
            mFinger.Take(finger);
            finger->Play();
        }
    }
    // An unhired special member is reached through the sign-in, so the go-to button replaces the
    // buying buttons. This has to follow the lines above, which would otherwise switch the make-up
    // button and tip on again.
    if (mCurCfg->IsSpecial == 1 && mCurCfg->Level == 0) {
        SetActive(mGetButton, false);
        SetActive(mGotoButton, true);
        SetActive(mAdMakeUpBtn, false);
        SetActive(mMakeUpTips, false);
    }
}

// The placeholders in BuffDes depend on the type: the repair man's {0} and {1} are recovery time
// and repair count, the marmot's are work time and rest time. For the others {0} is the buff, so
// "+{0}" with a buff of 5 gives "+5"; a text without {0} is returned untouched.
std::string UIStaffMsg::EffectText(const StaffCfg& row) const {
    if (mShowCfg == nullptr) return row.BuffDes;
    if (mShowCfg->Type == kRepairMan) return engine::Format(row.BuffDes, row.RecoverRepairTime, row.RepairCount);
    if (mShowCfg->Type == kMarmot) return engine::Format(row.BuffDes, row.WorkTime, row.RestTime);
    if (row.BuffDes.find("{0}") != std::string::npos) return engine::Format(row.BuffDes, row.Buff);
    return row.BuffDes;
}

// RestTime is the moment the rest ends, and work is counted for WorkTime seconds from there. With
// RestTime 1000 and WorkTime 600, a clock of 940 shows 60 seconds of rest, and 1200 shows 1000 +
// 600 - 1200 = 400 seconds of work.
void UIStaffMsg::UpdateRestText(int64_t now, bool force) {
    const StaffProperty* state = StateOf(mType);
    const engine::Text* line = mRestText.Get();
    if (mType != kMarmot || state == nullptr || line == nullptr || !line->sceneObject()->activeSelf()) return;
    mRestLabel = state->RestTime < now ? "工作中：" : "休息中：";
    // Compares the distance to RestTime, which goes on falling below zero during work, so one
    // comparison detects a new second in both phases.
    if (!force && state->RestTime - now == mLastRestSeconds) return;
    const int64_t seconds = state->RestTime < now ? state->RestTime + static_cast<int64_t>(mCurCfg->WorkTime) - now
                                                  : state->RestTime - now;
    const std::string text = mRestLabel + GameUtils::SecToTimeStr(seconds);
    SetText(mRestText, text);
    mLastRestSeconds = state->RestTime - now;
    // The colour follows the rest word in the finished text, so a change to the labels above must
    // keep that word in the rest label or change this search too.
    SetColor(mRestText, text.find("休息") != std::string::npos ? kUnmetColor : kWorkColor);
}

// Runs per frame but redraws a countdown only when its second has changed. When the cool-down is
// over it just hides the box; the buttons are chosen again at the next setPanelData.
void UIStaffMsg::Update() {
    if (mStopUpdate || mCurCfg == nullptr) return;
    const StaffProperty* state = StateOf(mType);
    if (state == nullptr) return;
    const int64_t now = staffscreen::Now();
    if (now < state->LevelUpTime) {
        const int64_t left = state->LevelUpTime - now;
        if (left != mLastCoolDownSeconds) {
            FillCoolDown(now);
            mLastCoolDownSeconds = left;
        }
    } else if (IsActive(mQualifications)) {
        SetActive(mQualifications, false);
    }
    UpdateRestText(now, false);
    const engine::Text* line = mRestText.Get();
    // Counting stops when the cool-down box is off and the work line is missing or hidden.
    // FillWorkLine keeps that line on for a hired member, so this applies before a hire.
    if (!IsActive(mQualifications) && (line == nullptr || !line->sceneObject()->activeSelf())) mStopUpdate = true;
}

void UIStaffMsg::onClickGetBtn() {
    // A true result from PayForLevelUp means the coins are already taken and the popularity
    // credited, so the level must be raised afterwards.
    if (mCurCfg == nullptr || !PayForLevelUp(*mCurCfg)) return;
    UIToast::ShowToast("招募成功");
    Player().LevelUpStaff(mType, true);
    // Redraws through OnShown instead of AfterPurchase, which is why no cool-down starts here. The
    // tile is passed along because a list with the type alone would clear it.
    OnShown({mType, mTile.Get()});
    staffscreen::RedrawWindowStaffGrid();
}

void UIStaffMsg::onClickLevelUpBtn() {
    if (mCurCfg == nullptr || !PayForLevelUp(*mCurCfg)) return;
    Player().LevelUpStaff(mType, true);
    UIToast::ShowToast("升级成功");
    AfterPurchase();
}

// What a level-up and a make-up both do once the new level is recorded.
void UIStaffMsg::AfterPurchase() {
    const StaffProperty* state = StateOf(mType);
    if (state == nullptr) return;
    // The level is already the new one, so the row just left sets the cool-down: going from 2 to 3
    // uses row 2, a hire uses row 0. Reaching the top level starts none.
    if (state->Level < ConfigManager::Instance().GetStaffMaxLevel(mType))
        Player().SetStaffLevelUpTime(mType, state->Level - 1);
    // The tile is updated before setPanelData, because FillButtons copies the tile's StopUpdate.
    if (StaffUIItem* tile = mTile.Get()) tile->CheckUpdateState();
    staffscreen::RedrawWindowStaffGrid();
    const int64_t now = staffscreen::Now();
    // This value lasts only when there is no tile; otherwise FillButtons replaces it during the
    // refill below.
    mStopUpdate = now >= state->RestTime && state->LevelUpTime < now;
    setPanelData();
}

// Reports the click and requests the advertisement; the cool-down is not touched until
// OnCoolDownRewarded runs.
void UIStaffMsg::onClickAdBtn() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_click::AD_cleanUngradeCD, false, "");
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::LEVELUP_COOLING,
                                          engine::Action::Bind<&UIStaffMsg::OnCoolDownRewarded>(this), {});
}

void UIStaffMsg::OnCoolDownRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_cleanUngradeCD, false, "");
    // Zero lies before the current time, so the refill sees no cool-down and brings the level-up
    // button back in place of the advertisement button.
    if (StaffProperty* state = StateOf(mType)) state->LevelUpTime = 0;
    OnShown({mType, mTile.Get()});
}

void UIStaffMsg::onClickAdMakeUpBtn() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_click::AD_price, false, "");
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON,
                                          engine::Action::Bind<&UIStaffMsg::OnMakeUpRewarded>(this), {});
}

void UIStaffMsg::OnMakeUpRewarded() {
    if (mCurCfg == nullptr) return;
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_price, false, "");
    const engine::Decimal cost(mCurCfg->LevelUpCost);
    const engine::Decimal coins = Coins();
    // Takes the smaller of coins and cost, so the balance cannot go below zero. With a cost of
    // 1000, 950 coins are all taken; if the player has 1200 by the time the reward arrives, 1000
    // are taken.
    Player().ChangedCoin(coins > cost ? -cost : -coins, true, true);
    Player().ChangedPopularity(mCurCfg->LevelUpReward, true, false);
    // The old row tells a hire (level 0) from a level-up. It is read before LevelUpStaff, because
    // a staff-changed event runs setPanelData and moves mCurCfg on to the new row.
    UIToast::ShowToast(mCurCfg->Level != 0 ? "升级成功" : "招募成功");
    Player().LevelUpStaff(mType, true);
    AfterPurchase();
}

void UIStaffMsg::onClickGotoBtn() {
    if (!Player().IsSystemUnlocked(SystemConst::SIGN_IN, false)) {
        UIToast::ShowToast("签到系统未解锁");
        return;
    }
    if (BaseUI* signIn = UIManager::Instance().AddView("UISignIn")) {
        signIn->Init();
        signIn->Show();
    }
}

void UIStaffMsg::PulseCloseTips() {
    engine::Text* tips = mCloseTips.Get();
    if (tips == nullptr) return;
    // OnShown can run again while the pop-up is open, so the earlier tween is ended first;
    // otherwise two would fight over the same alpha.
    TweenExtend::DOKillEx(tips);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    // Fades in over two seconds and out again over two, with -1 repeating this without end until
    // KillCloseTips.
    TweenExtend::DOFadeEx(tips, 1.0f, kTipsSeconds).SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIStaffMsg::KillCloseTips() {
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
}

// Can run more than once on the way out, from DestroySelf and from OnHide; after the reset a
// second call finds no finger and does nothing.
void UIStaffMsg::ReturnFinger() {
    if (ParticlePoolService* finger = mFinger.Get()) SceneObjectManager::Instance().DestroyObject(finger->sceneObject(), true);
    mFinger.Reset();
}
