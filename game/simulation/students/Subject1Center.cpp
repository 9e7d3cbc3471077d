// Subject 1: the studying and finished students, the blackboard, and the hand-off to the road lessons.
#include "simulation/students/Subject1Center.h"

#include <algorithm>

#include "framework/log/LogUtil.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/Map.h"

namespace {
// Passes students through the theory lesson by moving them between two lists. BeforeEnterQueue
// sends a student along the entry path, EnterOnStudyQueue and EnterBeReadyQueue list it as
// studying and then as finished, and OnUpdate releases the front of the finished list to
// Subject23Center. The lists hold Refs and are searched by the student's pointer.
bool Remove(std::vector<engine::Ref<Student>>& list, const Student* student) {
    auto it = std::find_if(list.begin(), list.end(), [student](const engine::Ref<Student>& s) { return s.Get() == student; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

Subject1Center::Subject1Center(engine::Transform* t) : LikeCom(t) {
    engine::SceneObject* root = t ? t->sceneObject() : nullptr;
    // Points are numbered from 1 without gaps: with 1, 2 and 4 in the scene, only the first two
    // are used.
    for (int32_t k = 1; root; ++k) {
        engine::SceneObject* node = root->FindPath("EnterQueue/" + std::to_string(k));
        if (node == nullptr) break;
        mEnterPaths.push_back(node->transform().position());
    }
    if (mEnterPaths.empty()) LogUtil::LogError("Scene/Subject1Center/EnterQueue/1 is missing");
    ShowCounts();
}

void Subject1Center::BeforeEnterQueue(Student* student) {
    if (student) student->GotoSubject(EStateType::STD_SUBJECT_1_BEFORE, &mEnterPaths);
}

int32_t Subject1Center::GetTotalStudentCount() const {
    return static_cast<int32_t>(mOnStudyStudentList.size() + mBeReadyStudentList.size());
}

void Subject1Center::EnterOnStudyQueue(Student* student) {
    if (student == nullptr) return;
    mOnStudyStudentList.emplace_back(student);
    ShowCounts();
}

void Subject1Center::ExitQueue(Student* student) { Remove(mOnStudyStudentList, student); }

void Subject1Center::EnterBeReadyQueue(Student* student) {
    // Leaving the study list first keeps the student from being counted in both lists.
    ExitQueue(student);
    if (student) mBeReadyStudentList.emplace_back(student);
    ShowCounts();
}

void Subject1Center::ExitBeReadyQueue(Student* student) {
    // A student not in the finished list is ignored, so a repeated call cannot hand it over twice.
    if (!Remove(mBeReadyStudentList, student)) return;
    if (Subject23Center* sub23 = GameCtrl::Instance().Sub23Center()) sub23->BeforEnterQueue(student);
    ShowCounts();
}

void Subject1Center::OnUpdate() {
    if (mBeReadyStudentList.empty()) return;
    GameCtrl& ctrl = GameCtrl::Instance();
    // The idle car and teacher are only checked for here, not taken; without both, the finished
    // students keep waiting in order.
    if (ctrl.CCenter() == nullptr || !ctrl.CCenter()->ExitsIdleCar()) return;
    if (ctrl.SCHCenter() == nullptr || !ctrl.SCHCenter()->ExitsIdleTeacher()) return;
    ExitBeReadyQueue(mBeReadyStudentList.front().Get());
}

void Subject1Center::ShowCounts() const {
    if (Map* map = GameCtrl::Instance().SceneMap())
        map->SetBlackBoardContent(static_cast<int32_t>(mOnStudyStudentList.size()),
                                  static_cast<int32_t>(mBeReadyStudentList.size()));
}
