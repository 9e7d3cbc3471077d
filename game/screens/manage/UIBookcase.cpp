// The collection book. Selecting the tab that is already selected does nothing (no repeat); each show
// starts with no page and opens the requested tab's page.
#include "screens/manage/UIBookcase.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

namespace {
// Switches three pages by tab and writes a collected/total count on each tab. Page types run from
// 1 to 3 while the path, page and label arrays start at 0, so Slot converts between them. OnInit
// fills those arrays and binds the tab callback; each OnShown then refreshes the counts, clears
// the current page and selects a tab, and the callback OnPageChanged shows the page. mCurPageType
// records which page has to be hidden on the next switch or when the window hides.
constexpr std::array<const char*, 3> kTabPaths = {"BG/SwitchZone/Student", "BG/SwitchZone/Achievement",
                                                  "BG/SwitchZone/Theatre"};
constexpr std::array<const char*, 3> kPagePaths = {"BG/ViewGroup/StudentPageItem", "BG/ViewGroup/AchievementPageItem",
                                                   "BG/ViewGroup/TheatrePageItem"};

bool IsPage(int32_t index) { return index >= 1 && index <= 3; }

// STUDENT (1) maps to slot 0 and THEATRE (3) to slot 2. NONE would wrap round to a huge index, so
// callers check the range first or loop over 1 to 3.
size_t Slot(UIBookcase::EPageType type) { return static_cast<size_t>(static_cast<int32_t>(type) - 1); }

// A student or achievement list that is absent from the player data counts as 0, so the label
// still reads as "(0/n)".
size_t Collected(UIBookcase::EPageType type) {
    const PlayerProperty* info = PlayerData::Instance().Info();
    switch (type) {
        case UIBookcase::EPageType::STUDENT: return info->StudentList ? info->StudentList->size() : 0;
        case UIBookcase::EPageType::ACHIEVEMENT:
            return info->AchievementData && info->AchievementData->ReachedAchIds
                       ? info->AchievementData->ReachedAchIds->size()
                       : 0;
        case UIBookcase::EPageType::THEATRE:
            return static_cast<size_t>(PlayerData::Instance().GetTheatreCompletedCount());
        default: return 0;
    }
}

size_t Total(UIBookcase::EPageType type) {
    ConfigManager& config = ConfigManager::Instance();
    switch (type) {
        case UIBookcase::EPageType::STUDENT: return config.StudentCfgMap().size();
        case UIBookcase::EPageType::ACHIEVEMENT: return config.AchievementCfgMap().size();
        case UIBookcase::EPageType::THEATRE: return config.GetAllTheatreIdList().size();
        default: return 0;
    }
}
}  // namespace

// Null for NONE, MAX and a page whose host or component was not found; callers rely on this to
// hide "the current page" when there is none.
BaseItem* UIBookcase::Page(EPageType type) const {
    const auto index = static_cast<int32_t>(type);
    return IsPage(index) ? mPages[Slot(type)].Get() : nullptr;
}

std::string UIBookcase::CountLabel(EPageType type) {
    return engine::Format("({0}/{1})", Collected(type), Total(type));
}

void UIBookcase::OnInit(const ObjectArray& /*parameters*/) {
    for (int32_t i = 1; i <= 3; ++i) {
        const size_t slot = static_cast<size_t>(i - 1);
        engine::SceneObject* tab = GetSceneObjectByName(kTabPaths[slot]);
        // The toggle is registered under the page type, not the slot, so the index that reaches
        // OnPageChanged casts straight to EPageType.
        mToggleGroup.AddToggle(tab, i);
        if (tab) mCountTexts[slot] = GetComponentByName<engine::Text>("Count", &tab->transform());
    }
    mToggleGroup.onValueChanged = PToggleGroup::IndexCallback::Bind<&UIBookcase::OnPageChanged>(this);
    for (size_t i = 0; i < 3; ++i) {
        engine::SceneObject* host = GetSceneObjectByName(kPagePaths[i]);
        BaseItem* page = host ? host->GetComponent<BaseItem>() : nullptr;
        mPages[i] = engine::Ref<BaseItem>(page);
        // Pages are initialised once here, before OnShown can select a tab and show one of them.
        if (page) page->Init();
    }
    mCloseBtn = GetSceneObjectByName("BG/CloseBtn");
    if (engine::SceneObject* close = mCloseBtn.Get())
        ClickEventTriggerListener::Get(close, "click", false)->onClick = engine::Action::Bind<&UIBookcase::OnClickClose>(this);
    AddBlackMask(false, kMaskAlpha);
}

void UIBookcase::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    WriteCountLabels();
    // This must come before Select: with the type of the last show still set, OnPageChanged would
    // return early on the same tab and its page would stay hidden.
    mCurPageType = EPageType::NONE;
    mToggleGroup.Reset();
    // Without a parameter the book opens on tab 1, the students.
    mToggleGroup.Select(ParamAt<int32_t>(parameters, 0, 1), true);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Atlas, false, "");
}

void UIBookcase::WriteCountLabels() {
    for (int32_t i = 1; i <= 3; ++i) {
        const auto type = static_cast<EPageType>(i);
        if (engine::Text* label = mCountTexts[Slot(type)].Get()) label->SetText(CountLabel(type));
    }
}

void UIBookcase::OnPageChanged(int32_t index) {
    if (BaseItem* current = Page(mCurPageType)) current->Hide();
    // Index 0 passes this test and leaves the book without a page, as Page(NONE) is null.
    if (index < 0 || index >= static_cast<int32_t>(EPageType::MAX)) return;
    const auto type = static_cast<EPageType>(index);
    if (type == mCurPageType) return;
    mCurPageType = type;
    if (BaseItem* page = Page(type)) page->Show();
}

void UIBookcase::OnClickClose() { Hide(); }

void UIBookcase::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // mCurPageType keeps its value here; the next OnShown resets it.
    if (BaseItem* current = Page(mCurPageType)) current->Hide();
}
