// The car centre: cars for the teachers, the idle list, the dispatch gate and the restore of accidents.
#include "simulation/cars/CarCenter.h"

#include <algorithm>

#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/cars/Car.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

CarCenter::CarCenter(engine::Transform* t) : LikeCom(t) {
    if (t == nullptr) LogUtil::LogError("Scene/CarCenter is missing: the cars stand at the top of the scene");
    RefreshCar();
    PEventSystem::Instance().RegisterEvent(PEvent::TeacherUpdate, this, owner());
}

bool CarCenter::OnEvent(PEvent evt, const PEventInfo&) {
    if (evt == PEvent::TeacherUpdate) RefreshCar();
    return true;
}

void CarCenter::RefreshCar() {
    const auto& teachers = PlayerData::Instance().RuntimeInfo()->TeacherList();
    for (size_t i = mCarList.size(); i < teachers.size(); ++i) {
        Car* car = AddCar();
        if (car == nullptr) return;
        const StaffProperty& record = *teachers[i];
        if (record.FailedPhase >= 0) RestoreAccident(car, static_cast<int32_t>(i));
    }
}

// A car left in an accident at the last close: its teacher rides in it again and the accident resumes
// at the saved step. When hirings shifted the pairing of cars and teachers, the teacher of that record
// may be on a lesson already; then the car stays idle and the record waits for a later refresh.
void CarCenter::RestoreAccident(Car* car, int32_t teacherIndex) {
    const auto& record = *PlayerData::Instance().RuntimeInfo()->TeacherList()[static_cast<size_t>(teacherIndex)];
    SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    Teacher* teacher = school ? school->GetAppointTeacherOnIdle(record.Type, true) : nullptr;
    if (teacher == nullptr) {
        LogUtil::LogError("Staff {0}: its car's accident cannot be restored, no idle teacher of that type", record.Type);
        return;
    }
    RemoveFrom(mIdleCarList, car);
    teacher->ChangedState(EStateType::TCHR_TEACHING);
    car->UnitBinding(teacher, nullptr);
    teacher->UnitBinding(car, nullptr);
    car->SetData(record.DriveCarId);
    car->sceneObject()->SetActive(true);
    car->StartAccident(record.FailedPhase, record.FailedAnim.value_or(""));
}

Car* CarCenter::AddCar() {
    Car* car = SceneObjectManager::Instance().GetObject<Car>(CAR_PATH, "", true, false, 4, 4);
    if (car == nullptr) {
        LogUtil::LogError("the car template {0} does not load: no car is made", CAR_PATH);
        return nullptr;
    }
    BehaviourExtend::SetRoot(car, CachedTransform(), true);
    mCarList.emplace_back(car);
    mIdleCarList.emplace_back(car);
    car->sceneObject()->SetActive(false);
    return car;
}

Car* CarCenter::GetIdleCar(int32_t id) const {
    for (const auto& ref : mIdleCarList)
        if (ref && ref->Id() == id) return ref.Get();
    for (const auto& ref : mIdleCarList)
        if (ref) return ref.Get();
    return nullptr;
}

Car* CarCenter::CallCar(int32_t id) {
    Car* car = GetIdleCar(id);
    if (car == nullptr) return nullptr;
    RemoveFrom(mIdleCarList, car);
    car->SetData(id);
    car->sceneObject()->SetActive(true);
    return car;
}

void CarCenter::RecycleCar(Car* car) {
    if (car == nullptr) return;
    car->sceneObject()->SetActive(false);
    mIdleCarList.emplace_back(car);
}

bool CarCenter::ExitsIdleCar() const { return IsCanDepart && !mIdleCarList.empty(); }

void CarCenter::RemoveFrom(std::vector<engine::Ref<Car>>& list, const Car* car) {
    auto it = std::find_if(list.begin(), list.end(), [car](const engine::Ref<Car>& c) { return c.Get() == car; });
    if (it != list.end()) list.erase(it);
}
