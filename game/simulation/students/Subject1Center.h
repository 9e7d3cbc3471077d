// Subject 1, the theory house: the students studying and those finished (both shown on the map's
// blackboard), and the hand-off of the first finished student to the road lessons once an idle car
// and an idle teacher exist (one a frame).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "framework/core/LikeCom.h"

class Student;

class Subject1Center : public LikeCom {
public:
    explicit Subject1Center(engine::Transform* t);

    void BeforeEnterQueue(Student* student);
    int32_t GetTotalStudentCount() const;
    void EnterOnStudyQueue(Student* student);
    void ExitQueue(Student* student);
    void EnterBeReadyQueue(Student* student);
    void ExitBeReadyQueue(Student* student);

    const std::vector<glm::vec3>& EnterPaths() const { return mEnterPaths; }
    const std::vector<engine::Ref<Student>>& OnStudyStudentList() const { return mOnStudyStudentList; }
    const std::vector<engine::Ref<Student>>& BeReadyStudentList() const { return mBeReadyStudentList; }

protected:
    void OnUpdate() override;

private:
    void ShowCounts() const;

    std::vector<glm::vec3> mEnterPaths;
    std::vector<engine::Ref<Student>> mOnStudyStudentList;
    std::vector<engine::Ref<Student>> mBeReadyStudentList;
};
