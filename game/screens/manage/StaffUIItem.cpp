// A staff tile fills every child its state decides on each fill, so a recycled tile carries nothing
// over; while hired it counts down its cool-down and the marmot's work and rest once a frame.
#include "screens/manage/StaffUIItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "screens/main/UIToast.h"
#include "screens/manage/StaffScreenShared.h"

namespace {
// Types up to and including this value are treated as teachers; the two kinds below lie just above
// it.
constexpr int32_t kTeacherMax = 100;
constexpr int32_t kMarmot = 101;
constexpr int32_t kRepairMan = 102;
}  // namespace

using staffscreen::IsActive;
using staffscreen::SetActive;
using staffscreen::SetColor;
using staffscreen::SetText;
using staffscreen::StateOf;

void StaffUIItem::OnInit(const ObjectArray& parameters) {
    auto text = [this](const char* path) { return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path)); };
    auto object = [this](const char* path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    mName = text("Item/ItemName");
    mLevel = text("Item/LevelText");
    mImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/ItemImage"));
    mTypeImage = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/TypeBG/TypeImage"));
    mTypeBG = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Item/TypeBG"));
    mRest = object("Item/Rest");
    mRestText = text("Item/Rest/RestTimeText");
    mTips = object("Item/TipsText");
    mLevelTips = object("Item/LevelTipsText");
    mNew = object("Item/NewImage");
    mSpecial = object("Item/SpecialImage");
    mPrice = object("Item/Price");
    mPriceText = text("Item/Price/Text");
    mFillBG = object("Item/FillBG");
    mFillImage = engine::Ref<engine::Image>(GetComponentByName<engine::Image>("Item/FillBG/FillImage"));
    mTime = text("Item/FillBG/Time");
    if (engine::SceneObject* body = GetSceneObjectByName("Item"))
        ClickEventTriggerListener::Get(body, staffscreen::kClickSound, false)->onClick =
            engine::Action::Bind<&StaffUIItem::OnClickSelf>(this);
    BaseItem::OnInit(parameters);
}

void StaffUIItem::SetData(int32_t type) {
    mType = type;
    StaffProperty* state = StateOf(type);
    const int32_t level = state ? state->Level : 0;
    // The row id packs type and level: type 101 at level 3 gives "101003", and the same type not
    // yet hired gives "101000". Levels must stay below 1000 or ids of neighbouring types would
    // collide.
    mId = std::to_string(type * 1000 + level);
    mCurCfg = ConfigManager::Instance().GetStaffCfg(mId);
    if (mCurCfg == nullptr || state == nullptr) {
        engine::Log::Warning(engine::Format("员工数据不存在 ID ：{0}  Type : {1}", mId, type));
        return;
    }
    mState = state;
    // The cool-down running now was started by the step from the previous level, so that row's
    // LevelUpTime is the full length UpdateCoolDown divides by.
    mLastCfg = staffscreen::Row(type, level - 1);
    // A type not yet hired shows the name, level and icon of level 1, while cost and condition
    // still come from the level 0 row in mCurCfg.
    mShowCfg = mCurCfg->Level == 0 ? staffscreen::Row(type, 1) : mCurCfg;
    if (mShowCfg == nullptr) mShowCfg = mCurCfg;  // a type whose table stops at the hire row
    const int64_t now = staffscreen::Now();

    SetText(mName, mShowCfg->Name);
    SetText(mLevel, "Lv." + std::to_string(mShowCfg->Level));
    if (AtlasImage* image = mImage.Get()) {
        image->spriteName(mShowCfg->Icon);
        image->SetNativeSize();
    }
    ShowTypeTag(type);
    SetText(mPriceText, std::to_string(mCurCfg->LevelUpCost));
    mIsMax = level >= ConfigManager::Instance().GetStaffMaxLevel(type);
    SetActive(mPrice, !mIsMax);

    ConfigManager& configs = ConfigManager::Instance();
    const bool hired = level >= 1;
    const bool conditionMet = configs.IsReachCondition(mCurCfg->LevelUpCondition);
    const bool special = mCurCfg->IsSpecial == 1;
    const bool coinsEnough = PlayerData::Instance().Info()->Coin >= engine::Decimal(mCurCfg->LevelUpCost);
    // The mark needs all of these at once: not hired, RedState 1, LevelUpTime past, condition met
    // and enough coins. OnClickSelf moves RedState from 1 to 2, so the mark goes once the tile has
    // been opened.
    const bool isNew = !hired && state->RedState == 1 && state->LevelUpTime < now && conditionMet && coinsEnough;
    SetActive(mNew, isNew && !special);
    SetActive(mSpecial, special);
    // The hired-only children are switched off explicitly, since a recycled tile may have shown a
    // hired type before.
    if (!hired) {
        SetActive(mTips, conditionMet && !special);
        SetActive(mLevelTips, false);
        SetActive(mRest, false);
        SetActive(mFillBG, false);
        return;
    }
    ShowHired(now);
}

void StaffUIItem::ShowTypeTag(int32_t type) {
    const char* word = type == kMarmot ? "word_shouqianbiaoshi" : type == kRepairMan ? "word_xiulibiaoshi" : "word_jiaolianbiaoshi";
    const char* tag = type == kMarmot ? "pic_biaoqian2" : type == kRepairMan ? "pic_biaoqian3" : "pic_biaoqian1";
    if (type > kTeacherMax && type != kMarmot && type != kRepairMan) return;  // no tag for other kinds
    if (AtlasImage* image = mTypeImage.Get()) {
        image->spriteName(word);
        image->SetNativeSize();
    }
    if (AtlasImage* bg = mTypeBG.Get()) bg->spriteName(tag);
}

void StaffUIItem::ShowHired(int64_t now) {
    SetActive(mRest, true);
    SetActive(mTips, false);
    // At now equal to LevelUpTime the hint may already show and the bar below is off, so the two
    // never show together.
    const bool canLevel = now >= mState->LevelUpTime && !mIsMax &&
                          ConfigManager::Instance().IsReachCondition(mCurCfg->LevelUpCondition);
    SetActive(mLevelTips, canLevel);
    SetActive(mFillBG, now < mState->LevelUpTime);
    // Teachers get a fixed text and the repair man his count, such as "2/5", in the rest colour
    // once it reaches 0. The marmot matches neither branch; its text comes from UpdateRestText.
    if (mType <= kTeacherMax) {
        SetText(mRestText, "工作中");
        SetColor(mRestText, kWorkColor);
    } else if (mType == kRepairMan) {
        SetText(mRestText, std::to_string(mState->RepairCount) + "/" + std::to_string(mCurCfg->RepairCount));
        SetColor(mRestText, mState->RepairCount <= 0 ? kRestColor : kWorkColor);
    }
    // Both calls are forced because the remembered seconds may belong to the type this tile showed
    // before; an equal value would otherwise leave the old text standing.
    UpdateRestText(now, true);
    UpdateCoolDown(now, true);
    mStopUpdate = false;
}

// RestTime is the moment rest ends, and work is counted from there. With RestTime 1000 and
// WorkTime 60, now 990 shows 10 seconds of rest and now 1030 shows 30 seconds of work.
void StaffUIItem::UpdateRestText(int64_t now, bool force) {
    if (mType != kMarmot || mState == nullptr || mCurCfg == nullptr) return;
    // Update calls this once a frame, so the text is rebuilt only when the difference in seconds
    // has changed.
    if (!force && mState->RestTime - now == mLastRestSeconds) return;
    const bool working = mState->RestTime < now;
    mRestLabel = working ? "工作中：" : "休息中：";
    const int64_t seconds = working ? mState->RestTime + static_cast<int64_t>(mCurCfg->WorkTime) - now
                                    : mState->RestTime - now;
    const std::string text = mRestLabel + GameUtils::SecToTimeStr(seconds);
    SetText(mRestText, text);
    mLastRestSeconds = mState->RestTime - now;
    // The colour is found by searching the finished text for the rest word, so a change to the
    // rest label above must be matched here.
    SetColor(mRestText, text.find("休息") != std::string::npos ? kRestColor : kWorkColor);
}

void StaffUIItem::UpdateCoolDown(int64_t now, bool force) {
    if (mState == nullptr) return;
    const int64_t left = mState->LevelUpTime - now;
    if (!force && left == mLastCoolDownSeconds) return;
    SetText(mTime, GameUtils::SecToTimeStr(left));
    // The bar drains: 30 seconds left of 120 fill 0.25. The test also keeps a missing row or a
    // zero length out of the division.
    if (mLastCfg != nullptr && mLastCfg->LevelUpTime > 0.0f) {
        if (engine::Image* fill = mFillImage.Get()) fill->SetFillAmount(static_cast<float>(left) / mLastCfg->LevelUpTime);
    }
    mLastCoolDownSeconds = left;
}

void StaffUIItem::CheckUpdateState() {
    mState = StateOf(mType);
    if (mState == nullptr) return;
    const int64_t now = staffscreen::Now();
    mStopUpdate = now < mState->RestTime ? false : mState->LevelUpTime < now;
}

void StaffUIItem::Update() {
    if (mStopUpdate) return;
    // The record is looked up again each frame instead of relying on the pointer stored by the
    // last fill.
    mState = StateOf(mType);
    if (mState == nullptr || mCurCfg == nullptr) return;
    const int64_t now = staffscreen::Now();
    // LevelUpTime can move ahead between two fills; the bar then appears without waiting for
    // SetData.
    if (!IsActive(mFillBG) && mState->LevelUpTime > now) SetActive(mFillBG, true);
    // The active bar doubles as the memory that a cool-down was running. It is switched off before
    // the redraw, so the end of one cool-down asks for one redraw and not one every frame.
    if (IsActive(mFillBG) && mState->LevelUpTime < now) {
        SetActive(mFillBG, false);
        staffscreen::RedrawWindowStaffGrid();  // the hints and marks follow the end of the cool-down
        if (!sceneObject()->activeInHierarchy()) return;  // this tile went back to the grid's pool
    }
    UpdateRestText(now, false);
    UpdateCoolDown(now, false);
}

void StaffUIItem::OnClickSelf() {
    StaffProperty* state = StateOf(mType);
    if (state == nullptr) return;
    // The row is built from the record's present level, not from mCurCfg, which dates from the
    // last fill.
    const StaffCfg* row = ConfigManager::Instance().GetStaffCfg(std::to_string(mType * 1000 + state->Level));
    ConfigManager& configs = ConfigManager::Instance();
    // An unmet condition blocks the pop-up only before hiring; from level 1 on it opens
    // regardless.
    if (state->Level == 0 && row != nullptr && !configs.IsReachCondition(row->LevelUpCondition)) {
        UIToast::ShowToast(configs.GetUnReachConditionString(row->LevelUpCondition));
        return;
    }
    if (BaseUI* pop = UIManager::Instance().AddView("UIStaffMsg")) {
        pop->Init();
        pop->Show({mType, this});
    }
    if (state->RedState == 1) {
        state->RedState = 2;
        // The redraw follows the write because SetData reads RedState to decide the new mark, and
        // it comes last because it may recycle this very tile.
        staffscreen::RedrawWindowStaffGrid();
    }
}
