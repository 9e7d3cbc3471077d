// The repairman: centre staff (type 102) whose own actor is never seen. A broken car handed to him is
// repaired by a flying figure: it lands over the car, works on it, carries it off, and leaves a story
// book where the car stood; the car is whole again and its lesson ends.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "framework/core/Task.h"
#include "simulation/staff/Staff.h"

class Car;

class Repairman : public Staff {
public:
    static constexpr const char* DB_REST = "boss_idle";  // declared by the staff table's figure; not played
    static constexpr const char* DB_WORK = "boss_walk_fast";
    static constexpr const char* FIGURE_PATH = "Map/items/shadiao";
    static constexpr const char* BOOK_PATH = "Map/items/book";
    static constexpr const char* CAR_ROOT_PATH = "shadiao/body_1/carroot";
    static constexpr const char* ANI_START = "shadiao_start";
    static constexpr const char* ANI_MIDDLE = "shadiao_middle";
    static constexpr const char* ANI_END = "shadiao_end";
    static constexpr float LANDING_WAIT = 0.1f;
    static constexpr float BOOK_SCALE = 1.2f;
    static constexpr int32_t SORTING_ORDER = 5;

    void OnBorn() override;
    void SetModel(const std::string& path) override;

    Car* RepairCar() const;
    void SetCar(Car* car);
    // Starts the repair sequence unless it runs already.
    void StartWork();
    bool IsWorking() const { return _workTask && _workTask->Running(); }
    engine::SceneObject* RepairmanObj() const { return _repairmanObj.Get(); }

private:
    engine::Routine Work();
    void TakeFigure();
    void CarryCar(Car* car);
    void PutCarBack(Car* car);
    void LeaveBook(Car* car);
    void GiveFigureBack();

    std::string _modelPath;
    engine::Ref<Car> _car;
    TaskPtr _workTask;
    engine::Ref<engine::SceneObject> _repairmanObj;
    engine::Ref<engine::Animator> _repairmanAni;
    glm::vec3 _effectPos{0.0f};
    glm::vec3 _carPos{0.0f};
};
