// The car centre: one car per hired teacher (cars are never removed), the idle cars, the gate that lets
// one car at a time be dispatched, and the restore of cars left in an accident at the last close.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/LikeCom.h"

class Car;

class CarCenter : public LikeCom, public IPEventHandler {
public:
    static constexpr const char* CAR_PATH = "Car/Car";

    explicit CarCenter(engine::Transform* t);

    // On TeacherUpdate the missing cars are made; always answers true.
    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    void InitCar() { RefreshCar(); }
    void RefreshCar();
    Car* AddCar();
    // The idle car of that id, else the first idle car, dressed as car `id`; null without idle cars.
    Car* CallCar(int32_t id);
    void RecycleCar(Car* car);
    bool ExitsIdleCar() const;

    bool IsCanDepart = true;
    const std::vector<engine::Ref<Car>>& CarList() const { return mCarList; }
    const std::vector<engine::Ref<Car>>& IdleCarList() const { return mIdleCarList; }

private:
    Car* GetIdleCar(int32_t id) const;
    void RestoreAccident(Car* car, int32_t teacherIndex);
    static void RemoveFrom(std::vector<engine::Ref<Car>>& list, const Car* car);

    std::vector<engine::Ref<Car>> mCarList;
    std::vector<engine::Ref<Car>> mIdleCarList;
};
