// The tap row over a car: placement over the car and the tap's gossip or repair.
#include "simulation/cars/CarClickItem.h"

#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "screens/main/UIToast.h"
#include "simulation/cars/Car.h"

namespace {
constexpr int32_t kStaffPage = 2;
}

Car* CarClickItem::AttachedCar() const { return mCar.Get(); }

void CarClickItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    if (auto* listener = ClickEventTriggerListener::Get(sceneObject(), "click", false))
        listener->onClick = engine::Action::Bind<&CarClickItem::OnClickSelf>(this);
}

// The row is placed before it is shown, so it does not appear at its previous spot first.
void CarClickItem::SetData(Car* car) {
    Init();
    mCar = car;
    PlaceOverCar();
    Show();
}

// During an accident the row stays where it was last placed.
void CarClickItem::OnUpdate() {
    Car* car = mCar.Get();
    if (car && !car->IsAccidentNow()) PlaceOverCar();
}

// Turns the car's world position into UI coordinates through the 3D camera. If the conversion
// fails, the row keeps its old position.
void CarClickItem::PlaceOverCar() {
    Car* car = mCar.Get();
    engine::RectTransform* rect = sceneObject()->rectTransform();
    if (car == nullptr || rect == nullptr) return;
    glm::vec2 local{0.0f};
    if (UIManager::Instance().TryConvertToLocalPosition(car->GetCarPosition(), glm::vec3(0.0f), ECameraType::e3D, local))
        rect->SetAnchoredPosition(local);
}

// The accident flag decides what a tap means: gossip without an accident, repair with one.
void CarClickItem::OnClickSelf() {
    Car* car = mCar.Get();
    if (car == nullptr) return;
    if (!car->IsAccidentNow()) {
        car->RequestDialogPop(true);
        return;
    }
    // A record alone is not enough: level 0 counts as no repairman. The player then gets a toast
    // and the manager view opened with kStaffPage, while the accident runs on.
    const StaffProperty* repairman = PlayerData::Instance().GetStaffProperty(static_cast<int32_t>(StaffType::RepairMan));
    if (repairman && repairman->Level > 0) {
        car->DoRepair();
        return;
    }
    UIToast::ShowToast("请先招聘修理工");
    if (BaseUI* manager = UIManager::Instance().AddView("UIDriveManager")) {
        manager->Init();
        manager->Show({kStaffPage});
    }
}
