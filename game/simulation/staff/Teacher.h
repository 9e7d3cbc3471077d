// A teacher: strolls about the teachers' area and talks while idle; bound to a lesson it walks to the
// car and rides in it, hidden, until the car gives it back. It writes its car's accident into its
// saved record, so that the accident survives a restart.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "simulation/staff/Staff.h"

class Car;
class Student;

class Teacher : public Staff {
public:
    static constexpr int32_t SORTING_ORDER = 6;
    static constexpr float FIGURE_SCALE = 3.0f;

    void OnBorn() override;
    void SetModel(const std::string& path) override;
    void UnitBinding(Car* car, Student* student);
    void SetAccidentPhase(int32_t phase, const std::string& anim);
    bool IsAppointTeacher(int32_t type) const;
    void RequestDialogPop();

    Car* AttachCar() const;
    Student* AttachStudent() const;

private:
    std::string mModelPath;
    engine::Ref<Car> mAttachCar;
    engine::Ref<Student> mAttachStudent;
};
