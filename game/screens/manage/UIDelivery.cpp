// The delivery panel reads the player data's three delivery lists as they stand; the rows it shows are
// taken from the list's pool and given back when the panel hides.
#include "screens/manage/UIDelivery.h"

#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/manage/DeliveryItem.h"

namespace {
// Turns the three delivery lists into one row vector, mRows, which feeds a recycling list view.
// BuildRows runs at each show and each delivery event; it refills mRows and then sets the list's
// item count, and the list asks FillRow for the rows it needs. FillRow only reads mRows, so the
// vector has to be complete before the count is set.
constexpr const char* kClickSound = "click";
}  // namespace

void UIDelivery::OnInit(const ObjectArray& /*parameters*/) {
    mList = engine::Ref<engine::LoopListView>(GetComponentByName<engine::LoopListView>("BG/DeliveryScroll"));
    mTips = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Tips"));
    mBg = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG"));
    if (engine::LoopListView* list = mList.Get()) {
        // The callback belongs to the list, so it holds a Ref and checks it on each call instead
        // of capturing a bare this; once the panel is gone it yields no row.
        const engine::Ref<UIDelivery> self(this);
        list->Init(0, [self](engine::LoopListView& l, int index) -> engine::LoopItem* {
            UIDelivery* panel = self.Get();
            return panel ? panel->FillRow(l, index) : nullptr;
        });
    }
    if (engine::SceneObject* close = GetSceneObjectByName("CloseButton"))
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIDelivery::OnClickClose>(this);
    // For the panel's whole life, hidden or not; the base's destroy unregisters it.
    PEventSystem::Instance().RegisterEvent(PEvent::DeliveryOrnament, this, this);
}

void UIDelivery::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    AddBlackMask(false, kMaskAlpha);
    BuildRows();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Transport, false, "");
}

void UIDelivery::OnHide(const ObjectArray& parameters) {
    // A count of 0 gives the rows back, while mRows itself stays filled until the next BuildRows.
    if (engine::LoopListView* list = mList.Get()) list->SetItemCount(0);
    BaseUI::OnHide(parameters);
}

bool UIDelivery::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt == PEvent::DeliveryOrnament) BuildRows();
    return BaseUI::OnEvent(evt, info);
}

void UIDelivery::BuildRows() {
    mRows.clear();
    if (PlayerData::HasInstance()) {
        PlayerData& player = PlayerData::Instance();
        // The order of the loops is the order on screen. With 1 unseen arrival, 2 parcels in
        // transit and 1 seen arrival there are 4 rows, and only index 0 has the red dot.
        for (const auto& dp : player.ReachRedLevels()) mRows.push_back({true, dp});
        for (const auto& dp : player.DeliveryOrnaments()) mRows.push_back({false, dp});
        for (const auto& dp : player.ReachLevel()) mRows.push_back({false, dp});
    }
    // The tips object shows just when there are no rows, which includes the case of no player data
    // instance.
    if (engine::SceneObject* tips = mTips.Get()) tips->SetActive(mRows.empty());
    if (engine::LoopListView* list = mList.Get()) list->SetItemCount(static_cast<int>(mRows.size()), true);
}

engine::LoopItem* UIDelivery::FillRow(engine::LoopListView& list, int index) {
    // Guards the vector against an index from the list that lies outside the current rows.
    if (index < 0 || static_cast<size_t>(index) >= mRows.size()) return nullptr;
    engine::LoopItem* item = list.NewItem();
    if (item == nullptr) return nullptr;
    DeliveryItem* row = item->sceneObject()->GetComponent<DeliveryItem>();
    // A recycled item may already carry the component, so it is added only when absent. Init and
    // SetData run on each fill, as a reused row still holds another parcel's data.
    if (row == nullptr) row = item->sceneObject()->AddComponent<DeliveryItem>();
    row->Init();
    row->SetData(mRows[static_cast<size_t>(index)].Property, mRows[static_cast<size_t>(index)].ShowRedDot);
    return item;
}

void UIDelivery::OnClickClose() { Hide(); }
