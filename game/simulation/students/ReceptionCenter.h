// The reception: the queue of arriving students along its wait points, the payment of the head of the
// queue, and the separate line of students who want a car the player lacks, whose head waits angrily
// (real time) with a prompt on the main screen and then goes on or leaves.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/core/LikeCom.h"

class Student;

class ReceptionCenter : public LikeCom {
public:
    explicit ReceptionCenter(engine::Transform* t);

    bool IsReceptionFull() const;
    void EnterQueue(Student* student);
    void ExitQueue(Student* student);
    void EnterNotSuitQueue(Student* student);
    void ExitNotSuitQueue(Student* student);
    // Ends the angry wait: on to subject 1 with isEnter, else out of the school; nothing without one.
    void AngryStudentResult(bool isEnter);
    glm::vec3 CalWaitPoint(int32_t index) const;
    glm::vec3 CalNotSuitWaitPoint(int32_t index) const;

    const glm::vec3& STD_BORN_POINT() const { return mStdBornPoint; }
    const glm::vec3& STD_NOT_SUIT_BORN_POINT() const { return mStdNotSuitBornPoint; }
    float AngryTimer() const { return mAngryTimer; }
    Student* PayingStudent() const;
    Student* AngryStudent() const;
    float PayingTimer() const { return mPayingTimer; }
    const std::vector<engine::Ref<Student>>& QueuingStudents() const { return mQueuingStudents; }
    const std::vector<engine::Ref<Student>>& NotSuitStudents() const { return mNotSuitStudents; }

protected:
    void OnUpdate() override;

private:
    static int32_t QueueCapacity();
    void UpdatePayment();
    void StartPayment();
    void UpdateAngryWait();
    void RepointQueue();
    void RepointNotSuitLine();

    std::vector<glm::vec3> mWaitPoints;
    float mWaitPointLength = 0.0f;
    glm::vec3 mStdBornPoint{0.0f};
    engine::Ref<engine::Transform> mNotSuitPoint;
    glm::vec3 mNotSuitPointPos{0.0f};
    glm::vec3 mStdNotSuitBornPoint{0.0f};
    float mNotSuitWaitPointLength = 0.0f;
    std::vector<engine::Ref<Student>> mQueuingStudents;
    engine::Ref<Student> mPayingStudent;
    float mPayingTimer = 0.0f;
    std::vector<engine::Ref<Student>> mNotSuitStudents;
    engine::Ref<Student> mAngryStudent;
    float mAngryTimer = 0.0f;
};
