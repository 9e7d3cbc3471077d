// Subjects 2 and 3: binds a ready student, an idle car and an idle teacher into a lesson, keeps the
// students on the road, and at the set-out decides the lesson's outcome (an accident at one phase, or
// a drop at one phase) and writes the car's life script from the car-life table.
// Deliberate: the accident protection count is per run, and only set-outs made while accidents are
// unlocked use it up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/CarCfg.h"
#include "engine/core/Ref.h"
#include "framework/core/LikeCom.h"
#include "simulation/cars/AccidentRandomObj.h"

class Car;
class Student;

class Subject23Center : public LikeCom {
public:
    static constexpr const char* CAR_LIFE_PHASE_FMT = "part{0}";
    static constexpr const char* CAR_LIFE_PHASE_START_FMT = "part{0}_start";
    static constexpr const char* CAR_LIFE_PHASE_END_FMT = "part{0}_end";
    static constexpr const char* CAR_LIFE_PHASE_FAILED_FMT = "part{0}_FAIL";
    static constexpr int32_t ACCIDENT_SYSTEM_ID = 6;

    explicit Subject23Center(engine::Transform* t);

    void BeforEnterQueue(Student* student);
    void EnterQueue(Student* student);
    void ExitQueue(Student* student);
    void CarAllReady(Car* car);

    // The life script of a set-out with the outcome already decided (exposed for tests of the
    // script's shape).
    std::vector<std::string> WriteLifeScript(bool isAccident, int32_t accidentPhase, int32_t dropPhase) const;

    const std::vector<glm::vec3>& EnterPaths() const { return mEnterPaths; }
    const std::vector<engine::Ref<Student>>& StudentList() const { return mStudentList; }
    int32_t AccidentProtectCount() const { return mAccidentProtectCount; }
    bool LastWasAccident() const { return mIsTriggerAccident; }
    int32_t LastAccidentPhase() const { return mAccidentPhase; }
    int32_t LastDropPhase() const { return mDropPhase; }

private:
    void BuildBaseLists();
    bool RollAccident();

    std::vector<glm::vec3> mEnterPaths;
    std::vector<engine::Ref<Student>> mStudentList;
    std::vector<int32_t> mCarDropPhaseList;
    std::vector<AccidentRandomObj> mBaseAccidentRandomList;
    bool mBaseListsBuilt = false;
    const CarCfg* mCarCfg = nullptr;
    int32_t mDropPhase = 0;
    bool mIsTriggerAccident = false;
    int32_t mAccidentPhase = 0;
    std::vector<AccidentRandomObj> mAccidentRandomList;
    int32_t mAccidentProtectCount = 0;
};
