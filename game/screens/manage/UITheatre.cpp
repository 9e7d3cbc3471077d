// The accident theatre. A repairman at work blocks both repairs with one toast; only the charge repair
// looks at the charges. A repair hands the car to the repairman and closes the panel.
#include "screens/manage/UITheatre.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "engine/text/Format.h"
#include "framework/scene/TextureManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/UIToast.h"
#include "simulation/cars/Car.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Shows one car's accident and starts its repair. OnShown takes the car and the theatre id from
// the parameters and calls Fill, which loads pages, phase costs and the full time; Update then
// calls RefreshState for the bar, charges and recharge. Both repair buttons end in Repair, one
// directly and one after an advertisement, and Repair passes the car to the school and hides the
// panel. OnHide releases the textures and forgets the car, which is how a late reward finds
// nothing to repair.
constexpr const char* kClickSound = "click";
constexpr const char* kRepairmanBusy = "鲨雕正在工作中~";

SchoolCenter* School() { return GameCtrl::HasInstance() ? GameCtrl::Instance().SCHCenter() : nullptr; }

// False without a running game or school, so neither repair button is blocked in that case.
bool RepairmanAtWork() {
    const SchoolCenter* school = School();
    return school && school->ReqairManIsWork();
}

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
}  // namespace

// A button missing from the template is skipped instead of failing the whole OnInit.
void UITheatre::Bind(engine::SceneObject* obj, engine::Action action) {
    if (obj) ClickEventTriggerListener::Get(obj, kClickSound, false)->onClick = action;
}

void UITheatre::OnInit(const ObjectArray& /*parameters*/) {
    mBook = GetComponentByName<TurningPageVertical>("BG/Cartoon");
    mTitle = GetComponentByName<engine::Text>("BG/Title/Value");
    mLastPageBtn = GetSceneObjectByName("BG/LastPageBtn");
    mNextPageBtn = GetSceneObjectByName("BG/NextPageBtn");
    if (engine::SceneObject* bg = GetSceneObjectByName("BG/Slider")) mBarBg = bg->rectTransform();
    mBar = GetComponentByName<AtlasImage>("BG/Slider/Value");
    for (int32_t i = 0; i < kPhaseCount; ++i) {
        // The template counts from 1 and the arrays from 0: Phase1 fills slot 0 and Phase3 slot 2.
        engine::SceneObject* marker = GetSceneObjectByName(engine::Format("BG/Slider/Phase{0}", i + 1));
        // The slots of a missing marker stay empty refs, which FillPhases and PlaceMiddleMarker
        // test before use.
        if (marker == nullptr) continue;
        mPhases[static_cast<size_t>(i)] = marker->rectTransform();
        mPhaseIcons[static_cast<size_t>(i)] = GetSceneObjectByName("Icon", &marker->transform());
        mPhaseTexts[static_cast<size_t>(i)] = GetComponentByName<engine::Text>("Value", &marker->transform());
    }
    mRepairManBtn = GetSceneObjectByName("BG/FindRepairManBtn");
    mCountText = GetComponentByName<engine::Text>("BG/FindRepairManBtn/Count");
    mTimerText = GetComponentByName<engine::Text>("BG/FindRepairManBtn/TimerCounter");
    mQuickRepairBtn = GetSceneObjectByName("BG/QuickRepairBtn");
    mCloseBtn = GetSceneObjectByName("BG/CloseBtn");
    Bind(mLastPageBtn.Get(), engine::Action::Bind<&UITheatre::OnClickLastPage>(this));
    Bind(mNextPageBtn.Get(), engine::Action::Bind<&UITheatre::OnClickNextPage>(this));
    Bind(mRepairManBtn.Get(), engine::Action::Bind<&UITheatre::OnClickRepairMan>(this));
    Bind(mQuickRepairBtn.Get(), engine::Action::Bind<&UITheatre::OnClickQuickRepair>(this));
    Bind(mCloseBtn.Get(), engine::Action::Bind<&UITheatre::OnClickClose>(this));
    AddBlackMask(false, kMaskAlpha);
}

void UITheatre::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    // Parameter 0 is the car and parameter 1 the theatre id. Both are stored before Fill, which
    // loads the pages by the id and reads the car's time for the bar.
    mCar = ParamAt<engine::Ref<Car>>(parameters, 0);
    mTheatreId = ParamAt<int32_t>(parameters, 1);
    Fill();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Accident, false, "");
}

void UITheatre::Fill() {
    FillPages();
    FillPhases();
    const GameConst::IntArray& times = GameConst::ACCIDENT_TIMES();
    // The bar spans the first two accident times: 20 and 30 seconds give 50. Fewer than two
    // entries give 0, which the code below takes as no time scale.
    mFullTime = times.size() > 1 ? static_cast<float>(times[0] + times[1]) : 0.0f;
    // Has to follow the line above, since it divides by mFullTime.
    PlaceMiddleMarker();
    const StaffProperty* repairman = PlayerData::Instance().GetStaffProperty(static_cast<int32_t>(StaffType::RepairMan));
    const StaffCfg* row = ConfigManager::Instance().GetStaffCfgByTypeAndLevel(
        static_cast<int32_t>(StaffType::RepairMan), repairman ? repairman->Level : 1);
    mMaxRepairCount = row ? row->RepairCount : 0;
    // No charge count is shown as -1, so the first refresh writes the label.
    mShownCharges = -1;
    // Not -1, because RefreshState uses that for no recharge running; -2 differs from it too, so
    // the first refresh also clears the timer text.
    mShownRechargeSecond = -2;
    RefreshState();
}

void UITheatre::FillPages() {
    // Frees the pages of an earlier fill first; otherwise the new pages would be appended to them
    // and PageCount would count both sets.
    ReleaseTextures();
    mTheatreCfg = ConfigManager::Instance().GetTheatreCfg(mTheatreId);
    if (mTheatreCfg) {
        for (const std::string& picture : mTheatreCfg->PicRes)
            mTextures.push_back(TextureManager::Instance().GetTexture2D(kPicturePath + picture));
    }
    // Also called with an empty list when the theatre has no row, so the book does not keep the
    // pages of the accident before.
    if (TurningPageVertical* book = mBook.Get()) book->Init(mTextures);
    mCurPageIndex = 0;
    // Needs the new textures and the page index reset to 0, as both decide which buttons appear.
    RefreshPageButtons();
    if (engine::Text* title = mTitle.Get()) title->SetText(mTheatreCfg ? mTheatreCfg->Name : std::string());
}

// A store level without its row, or a list longer than the markers, leaves the markers it cannot fill.
void UITheatre::FillPhases() {
    const StoreCfg* store = ConfigManager::Instance().GetStoreCfg(1, PlayerData::Instance().Info()->StoreLevel);
    if (store == nullptr) return;
    // Bounded by the three markers, because the loop indexes the fixed arrays without a further
    // check.
    const size_t count = std::min(store->AccidentPunishment.size(), static_cast<size_t>(kPhaseCount));
    for (size_t i = 0; i < count; ++i) {
        const int32_t value = store->AccidentPunishment[i];
        // Costs of 0, 5 and 10 hide the first icon and empty its text, then show "-5" and "-10".
        SetActive(mPhaseIcons[i], value >= 1);
        if (engine::Text* label = mPhaseTexts[i].Get()) label->SetText(value >= 1 ? engine::Format("-{0}", value) : "");
    }
}

// Without a full time (fewer than two phases) the marker stays where the template puts it.
void UITheatre::PlaceMiddleMarker() {
    engine::RectTransform* marker = mPhases[1].Get();
    engine::RectTransform* bar = mBarBg.Get();
    if (marker == nullptr || bar == nullptr || mFullTime <= 0.0f) return;
    // Puts the marker where the first phase ends on the bar: 20 of 50 seconds on a bar 500 wide
    // give x = 200. A positive mFullTime already proves that the list has an entry 0.
    const float x = static_cast<float>(GameConst::ACCIDENT_TIMES()[0]) / mFullTime * bar->rect().width;
    marker->SetAnchoredPosition({x, marker->anchoredPosition().y});
}

void UITheatre::Update() {
    if (IsShow()) RefreshState();
}

void UITheatre::RefreshState() {
    if (AtlasImage* bar = mBar.Get()) {
        Car* car = mCar.Get();
        // A car that no longer exists empties the bar instead of stopping the refresh.
        const float spent = car ? car->GetAccidentTime() : 0.0f;
        bar->SetFillAmount(mFullTime > 0.0f ? spent / mFullTime : 0.0f);
    }
    // The texts are rewritten only when what they say changes, so a shown panel allocates no text per frame.
    PlayerData& player = PlayerData::Instance();
    const int32_t charges = player.GetRepairCount();
    if (engine::Text* count = mCountText.Get(); count && charges != mShownCharges) {
        mShownCharges = charges;
        count->SetText(engine::Format("({0}/{1})", charges, mMaxRepairCount));
    }
    const float recharge = player.RepairTime();
    // Fractions are dropped, so 4.9 and 4.1 are both 4 and cause one write; from 0 downwards the
    // value is -1, for which RechargeText gives an empty string.
    const int64_t second = recharge > 0.0f ? static_cast<int64_t>(recharge) : -1;
    if (engine::Text* timer = mTimerText.Get(); timer && second != mShownRechargeSecond) {
        mShownRechargeSecond = second;
        timer->SetText(RechargeText(recharge));
    }
}

std::string UITheatre::RechargeText(float secondsLeft) {
    if (secondsLeft <= 0.0f) return {};
    const auto whole = static_cast<int64_t>(secondsLeft);
    return engine::Format("(倒计时    <color=#27BF59FF>{0}</color>)", GameUtils::ConvertTime3(whole, false, true));
}

void UITheatre::RefreshPageButtons() {
    const int32_t pages = PageCount();
    // With three pages, index 0 shows the next button, index 1 both and index 2 the last-page
    // button. A single page or none shows neither.
    SetActive(mLastPageBtn, pages >= 2 && mCurPageIndex > 0);
    SetActive(mNextPageBtn, pages >= 2 && mCurPageIndex + 1 < pages);
}

void UITheatre::OnClickLastPage() {
    // Hidden buttons are not relied on: this check keeps the index from going below 0, and
    // OnClickNextPage has its counterpart for the upper end.
    if (mCurPageIndex <= 0) return;
    --mCurPageIndex;
    // Steps back one page, not to the final one; index and book move together, so they keep naming
    // the same page.
    if (TurningPageVertical* book = mBook.Get()) book->OnTurnLeftClick();
    RefreshPageButtons();
}

void UITheatre::OnClickNextPage() {
    if (mCurPageIndex + 1 >= PageCount()) return;
    ++mCurPageIndex;
    if (TurningPageVertical* book = mBook.Get()) book->OnTurnRightClick();
    RefreshPageButtons();
}

void UITheatre::OnClickRepairMan() {
    // Tested before the charges, so a player with neither a free repairman nor a charge is told
    // about the repairman.
    if (RepairmanAtWork()) {
        UIToast::ShowToast(kRepairmanBusy);
        return;
    }
    if (PlayerData::Instance().GetRepairCount() <= 0) {
        UIToast::ShowToast("修理次数不足,请前往升级~");
        return;
    }
    Repair(false);
}

void UITheatre::OnClickQuickRepair() {
    if (RepairmanAtWork()) {
        UIToast::ShowToast(kRepairmanBusy);
        return;
    }
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_repairCar, false, "");
    sdk.ShowRewardAd(ERewardAdType::REPAIR_CAR, engine::Action::Bind<&UITheatre::OnQuickRepairRewarded>(this),
                     engine::Action{});
}

void UITheatre::OnQuickRepairRewarded() {
    // Task progress and the report come before Repair, so they count the watched advertisement
    // even if Repair returns early.
    PlayerData::Instance().UpdateAllTaskMap(TaskType::QuickRepair, engine::Decimal(1));
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_repairCar, false, "");
    Repair(true);
}

// A reward that comes after the car has gone (repaired or the panel closed on another car) repairs nothing.
void UITheatre::Repair(bool isAd) {
    Car* car = mCar.Get();
    // The panel must still be shown as well, since OnHide forgets the car this repair was meant
    // for.
    if (car == nullptr || !IsShow()) return;
    SDKProcessor::Instance().ReportEvent(QirnEvents::click::repair::clickrepair, false, "");
    car->BeforeCompleted();
    // Clears the theatre id in the stored record of the car's teacher; a car without a teacher, or
    // a teacher without a record, skips this.
    if (Teacher* teacher = car->AttachTeacher())
        if (StaffProperty* record = PlayerData::Instance().GetStaffProperty(teacher->Type())) record->TheatreId = -1;
    if (SchoolCenter* school = School()) school->SetReqairmanCar(car, isAd);
    // Last, because hiding runs OnHide, which empties mCar.
    Hide();
}

void UITheatre::OnClickClose() { Hide(); }

void UITheatre::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // Runs while the book still exists, so the book can drop its pages along with the textures.
    ReleaseTextures();
    mCar = {};
    mTheatreCfg = nullptr;
}

void UITheatre::OnDestroy() {
    ReleaseTextures();
    BaseUI::OnDestroy();
}

void UITheatre::ReleaseTextures() {
    // Makes a second call harmless: after OnHide the list is empty, so OnDestroy has nothing to
    // unload twice.
    if (mTextures.empty()) return;
    // Instance is not called once the manager is gone, as can happen at shutdown; the book and the
    // list are still emptied.
    if (TextureManager::HasInstance())
        for (const auto& tex : mTextures)
            if (tex) TextureManager::Instance().UnloadTexture2D(tex);
    if (TurningPageVertical* book = mBook.Get()) book->UnloadAssets();
    mTextures.clear();
}
