// The centre of the school's people: the timed arrival of students (kinds drawn by weight, now and then
// one who wants a missing car), the first students at the entry into the game, the students in the
// school and the cache of those who left, the receptionist; and the roster of teachers with their
// stroll area, the idle teachers, the centre staff with their work and rest by the game clock, and the
// hand-off of a broken car to the repairman. Every actor is parented under its transform.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/player/StaffProperty.h"
#include "engine/core/Ref.h"
#include "engine/serial/OrderedMap.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/LikeCom.h"
#include "simulation/students/StudentRandomObj.h"

class Car;
class Staff;
class Student;
class Teacher;

class SchoolCenter : public LikeCom, public IPEventHandler {
public:
    static constexpr int32_t NOT_SUIT_STUDENT_SYSTEM_ID = 4;
    static constexpr const char* RECEPTIONIST_FIGURE = "role_20";
    static constexpr int32_t MAX_RANDOM_POS_TRIES = 64;

    explicit SchoolCenter(engine::Transform* t);

    // Handles StudentUnlocked, GetNewStaff and TeacherUpdate; always answers false.
    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    Student* AddRandomStudent(bool isForceSuit, bool isForceNotSuit);
    Student* AddStudent(int32_t studentId, bool isNotSuit);
    void DestoyStudent(Student* student);
    const std::vector<StudentRandomObj*>& CurStudentWeightList();

    // Teachers and centre staff.
    void InitTeacher();
    void RefreshTeacher();
    Teacher* AddTeacher();
    glm::vec3 GetTeacherRandomPos(const glm::vec3& currentPos, float distance);
    bool ExitsIdleTeacher() const;
    Teacher* CallTeacher();
    Teacher* GetAppointTeacherOnIdle(int32_t type, bool isNeedRemoveOnIdle);
    Teacher* GetAppointTeacher(int32_t type) const;
    void RecycleTeacher(Teacher* teacher);
    void InitStaff();
    Staff* AddStaff(std::shared_ptr<StaffProperty> sp);
    void SetReqairmanCar(Car* car, bool isAd);
    void SetRepairmanState(bool state, bool isAd);
    void StaffUpdate();

    const std::vector<engine::Ref<Student>>& ActiveStudentList() const { return mActiveStudentList; }
    const std::vector<engine::Ref<Student>>& CachedStudentList() const { return mCachedStudentList; }
    const std::vector<engine::Ref<Teacher>>& TeacherList() const { return mTeacherList; }
    const std::vector<engine::Ref<Teacher>>& IdleTeacherList() const { return mIdleTeacherList; }
    const engine::OrderedMap<int32_t, engine::Ref<Staff>>& CenterStaffMap() const { return mCenterStaffMap; }
    bool ReqairManIsWork() const { return mRepairmanIsWork; }
    int32_t ForceNotSuitCounter() const { return mForceNotSuitCounter; }
    float NewSTDTimer() const { return mNewSTDTimer; }

protected:
    void OnUpdate() override;

private:
    void PlaceReceptionist();
    void SendStartUpStudents();
    void BuildAllWeightList();
    void RebuildCurWeightList();
    Student* AddNotSuitByDraw();
    Student* AddSuitByDraw();
    Student* GetOrCreateStudent(int32_t studentId);
    void OnNewStaff(int32_t type);
    static void RemoveFrom(std::vector<engine::Ref<Teacher>>& list, const Teacher* teacher);

    float mNewSTDTimer = 0.0f;
    std::vector<StudentRandomObj> mAllStudentWeightList;
    bool mAllWeightsBuilt = false;
    std::vector<StudentRandomObj*> mCurStudentWeightList;
    bool mCurWeightsBuilt = false;
    std::vector<int32_t> mWeightScratch;
    std::vector<int32_t> mNotSuitCandidates;
    int32_t mForceNotSuitCounter = 0;
    std::vector<engine::Ref<Student>> mActiveStudentList;
    std::vector<engine::Ref<Student>> mCachedStudentList;
    engine::Ref<engine::Component> mReceptionist;

    std::vector<engine::Ref<Teacher>> mTeacherList;
    std::vector<engine::Ref<Teacher>> mIdleTeacherList;
    std::array<float, 2> mTeacherLimitX{0.0f, 0.0f};
    std::array<float, 2> mTeacherLimitZ{0.0f, 0.0f};
    engine::Ref<engine::Transform> mTeacherBackPoint;
    engine::OrderedMap<int32_t, engine::Ref<Staff>> mCenterStaffMap;
    bool mRepairmanIsWork = false;
};
