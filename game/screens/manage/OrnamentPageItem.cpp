// The ornament page. Hiding it empties both lists, closes the drop-down at once and drops the selection.
#include "screens/manage/OrnamentPageItem.h"

#include "data/config/ConfigManager.h"
#include "data/config/SystemConst.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "screens/main/UIToast.h"
#include "screens/manage/OrnamentListItem.h"
#include "screens/manage/OrnamentSuitItem.h"
#include "screens/manage/UIDriveManager.h"

namespace {
// Runs the page's two lists and its batch bar. OnShow resets the buttons and creates an empty pick
// map before it gives the lists their counts, since rows look at the use button while they are
// filled. Cells write picks into that map, one id per type, and the use button hands them to the
// player data together. Suit picks reach the page as an event, so rows filled later can start at
// the same level. OnHide undoes this, so each showing begins without picks.
constexpr glm::vec2 kSuitOpenSize{176.0f, 275.0f};
constexpr glm::vec2 kSuitClosedSize{176.0f, 53.0f};
constexpr float kSuitSizeTime = 0.3f;
constexpr float kArrowTime = 0.1f;

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
}  // namespace

void OrnamentPageItem::OnInit(const ObjectArray& /*parameters*/) {
    auto obj = [this](const char* path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    mOrnamentList = engine::Ref<engine::LoopListView>(sceneObject()->GetComponent<engine::LoopListView>());
    mSuitList = engine::Ref<engine::LoopListView>(GetComponentByName<engine::LoopListView>("BatchUse/Suit"));
    engine::SceneObject* suit = GetSceneObjectByName("BatchUse/Suit");
    mSuitRect = engine::Ref<engine::RectTransform>(suit ? suit->rectTransform() : nullptr);
    mBatchBar = obj("BatchUse");
    mBatchBtn = obj("BatchUse/BatchUseBtn");
    mUseBtn = obj("BatchUse/UseBtn");
    mCancelBtn = obj("BatchUse/CancelBtn");
    mSuitBtn = obj("BatchUse/Suit/SuitBtn");
    mScrollHandle = obj("BatchUse/Suit/Scrollbar/Sliding Area/Handle");
    mSuitArrow = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BatchUse/Suit/SuitBtn/Image"));
    mUseBtnText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BatchUse/UseBtn/Text"));
    // Both lists are read once here; OnShow takes its item counts from these copies and the fill
    // callbacks check their indices against them.
    mTypeList = ConfigManager::Instance().GetOrnamentTypeList();
    mSuitNames = ConfigManager::Instance().GetOrnamentTypeNames();
    if (engine::LoopListView* list = mOrnamentList.Get())
        list->Init(0, [this](engine::LoopListView& l, int index) { return FillRow(l, index); });
    if (engine::LoopListView* list = mSuitList.Get())
        list->Init(0, [this](engine::LoopListView& l, int index) { return FillSuitRow(l, index); });
    Bind(mBatchBtn, engine::Action::Bind<&OrnamentPageItem::OnClickBatchUseBtn>(this));
    Bind(mUseBtn, engine::Action::Bind<&OrnamentPageItem::OnClickUseBtn>(this));
    Bind(mCancelBtn, engine::Action::Bind<&OrnamentPageItem::OnClickCancelBtn>(this));
    Bind(mSuitBtn, engine::Action::Bind<&OrnamentPageItem::OnClickSuitBtn>(this));
}

void OrnamentPageItem::Bind(const engine::Ref<engine::SceneObject>& obj, engine::Action handler) {
    // The handler is moved only when the object exists; an empty reference is skipped.
    if (engine::SceneObject* o = obj.Get()) ClickEventTriggerListener::Get(o, "click", false)->onClick = std::move(handler);
}

void OrnamentPageItem::OnShow(const ObjectArray& parameters) {
    BaseItem::OnShow(parameters);
    mSuitOpen = false;
    // Paired with the removal in OnHide, so a hidden page does not follow suit picks.
    PEventSystem::Instance().RegisterEvent(PEvent::SelectSuitOrnament, this);
    const bool batch = PlayerData::Instance().IsSystemUnlocked(SystemConst::ORNAMENT_BATCHUSE, false);
    SetActive(mBatchBar, batch);
    // The page's height depends on whether the batch bar is unlocked, so the size is set anew on
    // each show.
    CachedRect()->SetSizeDelta({kWidth, batch ? kHeightWithBar : kHeightWithoutBar});
    SetActive(mScrollHandle, false);
    SetActive(mBatchBtn, true);
    // Must be hidden before the lists are filled: rows and cells take a visible use button as
    // selection mode, and rows would then scroll to the suit level instead of the level in use.
    SetActive(mUseBtn, false);
    SetActive(mCancelBtn, false);
    // Builds a new empty map, dropping whatever an earlier one held.
    mSelectItemMap.emplace();
    if (engine::LoopListView* list = mOrnamentList.Get()) list->SetItemCount(static_cast<int>(mTypeList.size()), true);
    if (engine::LoopListView* list = mSuitList.Get()) list->SetItemCount(static_cast<int>(mSuitNames.size()), true);
    FindHighestSuit();
}

// Counts down from the number of suit names, so the first level with a positive result is the
// highest and the loop can stop. With five names the tries are 5, 4, 3 and so on.
void OrnamentPageItem::FindHighestSuit() {
    for (auto level = static_cast<int32_t>(mSuitNames.size()); level >= 0; --level) {
        if (PlayerData::Instance().GetAllReachOrnamentLevel(level) > 0) {
            mHighestSuit = level;
            break;
        }
    }
    // A highest level of 5 moves the list to index 2, not to the end of the list.
    if (engine::LoopListView* list = mSuitList.Get()) list->MoveToItemIndex(mHighestSuit - 3);
}

void OrnamentPageItem::OnHide(const ObjectArray& parameters) {
    BaseItem::OnHide(parameters);
    PEventSystem::Instance().UnRegisterEvent(PEvent::SelectSuitOrnament, this);
    if (engine::LoopListView* list = mOrnamentList.Get()) list->SetItemCount(0, true);
    if (engine::LoopListView* list = mSuitList.Get()) list->SetItemCount(0, true);
    CloseSuitAtOnce();
    // The map is gone from here until the next OnShow, which is why SetUseBtnText, the cancel
    // button and the use button test for it first.
    mSelectItemMap.reset();
}

void OrnamentPageItem::CloseSuitAtOnce() {
    mSuitOpen = false;
    if (engine::RectTransform* rt = mSuitRect.Get()) {
        // The kill comes before the size is set; a tween still running would otherwise overwrite
        // the closed size in a later frame. The same holds for the arrow below.
        TweenExtend::DOKillEx(rt);
        rt->SetSizeDelta(kSuitClosedSize);
    }
    if (AtlasImage* arrow = mSuitArrow.Get()) {
        TweenExtend::DOKillEx(&arrow->transform());
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    SetActive(mScrollHandle, false);
}

engine::LoopItem* OrnamentPageItem::FillRow(engine::LoopListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(mTypeList.size())) return nullptr;
    engine::LoopItem* item = list.NewItem();
    if (!item) return nullptr;
    item->sceneObject()->SetActive(true);
    if (auto* row = item->sceneObject()->GetComponent<OrnamentListItem>()) {
        row->Init();
        // SetData sets the inner list's count, so filling one row of the page also fills that
        // row's own cells.
        row->SetData(mTypeList[static_cast<size_t>(index)], index);
    }
    // The object is renamed on each fill, because a recycled one still carries the index it had
    // before.
    item->sceneObject()->SetName(std::to_string(index));
    return item;
}

engine::LoopItem* OrnamentPageItem::FillSuitRow(engine::LoopListView& list, int index) {
    // The same bounds rule as FillRow, against the suit names instead of the types.
    if (index < 0 || index >= static_cast<int>(mSuitNames.size())) return nullptr;
    engine::LoopItem* item = list.NewItem();
    if (!item) return nullptr;
    if (auto* row = item->sceneObject()->GetComponent<OrnamentSuitItem>()) {
        row->Init();
        row->SetData(mSuitNames[static_cast<size_t>(index)], index);
    }
    item->sceneObject()->SetName(std::to_string(index));
    item->sceneObject()->SetActive(true);
    return item;
}

void OrnamentPageItem::SetUseBtnText() {
    // A missing map counts as nothing picked. Two picks among eight types give "(2/8)"; the total
    // is the number of types, because a type can hold only one pick.
    const size_t picked = mSelectItemMap ? mSelectItemMap->size() : 0;
    if (engine::Text* text = mUseBtnText.Get()) text->SetText(engine::Format("({0}/{1})", picked, mTypeList.size()));
}

void OrnamentPageItem::OnClickBatchUseBtn() {
    // The text is written before the button appears, so an old count is not shown.
    SetUseBtnText();
    SetActive(mBatchBtn, false);
    SetActive(mUseBtn, true);
    SetActive(mCancelBtn, true);
}

void OrnamentPageItem::OnClickCancelBtn() {
    SetActive(mBatchBtn, true);
    // Hiding the use button ends selection mode, and it has to precede the refresh below so that
    // refilled cells no longer see themselves as selectable.
    SetActive(mUseBtn, false);
    SetActive(mCancelBtn, false);
    // Cleared but not reset: the page is still shown and can enter selection mode again with the
    // same map.
    if (mSelectItemMap) mSelectItemMap->clear();
    RefreshShownRows();
}

void OrnamentPageItem::RefreshShownRows() {
    if (engine::LoopListView* list = mOrnamentList.Get()) list->RefreshAllShownItems();
}

void OrnamentPageItem::OnClickUseBtn() {
    // The ids are copied out, so the call below does not depend on the map, which OnHide destroys.
    std::vector<std::string> ids;
    if (mSelectItemMap)
        for (const auto& [type, id] : *mSelectItemMap) ids.push_back(id);
    // With nothing picked the window stays open and selection mode goes on.
    if (ids.empty()) {
        UIToast::ShowToast("选择要使用的装饰");
        return;
    }
    PlayerData::Instance().BatchUseOrnament(ids);
    // Comes after the picks have been applied. The whole window is hidden, not just this page.
    if (BaseUI* window = UIManager::Instance().TryGetView<UIDriveManager>()) window->Hide();
}

void OrnamentPageItem::OnClickSuitBtn() {
    // The flag flips at once, not when the animation ends, so a tap during the movement reverses
    // it.
    mSuitOpen = !mSuitOpen;
    SetActive(mScrollHandle, mSuitOpen);
    engine::RectTransform* rt = mSuitRect.Get();
    AtlasImage* arrow = mSuitArrow.Get();
    // Running tweens are stopped first, so quick taps do not leave an opening and a closing tween
    // working on the same size or rotation.
    if (rt) TweenExtend::DOKillEx(rt);
    if (arrow) TweenExtend::DOKillEx(&arrow->transform());
    if (mSuitOpen) {
        // OutBack overshoots its target slightly before settling, so the panel grows past 275 for
        // a moment; closing uses no such ease.
        if (rt) TweenExtend::DOSizeDeltaEx(rt, kSuitOpenSize, kSuitSizeTime).SetEase(engine::Ease::OutBack);
        if (arrow) TweenExtend::DOLocalRotateEx(&arrow->transform(), {0.0f, 0.0f, 180.0f}, kArrowTime, engine::RotateMode::Fast);
    } else {
        if (rt) TweenExtend::DOSizeDeltaEx(rt, kSuitClosedSize, kSuitSizeTime);
        if (arrow) TweenExtend::DOLocalRotateEx(&arrow->transform(), {0.0f, 0.0f, 0.0f}, kArrowTime, engine::RotateMode::Fast);
    }
}

bool OrnamentPageItem::OnEvent(PEvent evt, const PEventInfo& info) {
    // Only the level is stored; the rows get the same event and scroll themselves. Rows filled
    // later in selection mode read it from here. A missing parameter gives 0.
    if (evt == PEvent::SelectSuitOrnament) mSelectSuitLevel = ParamAt<int32_t>(info.param, 0, 0);
    return BaseItem::OnEvent(evt, info);
}
