// The reception: queue geometry, the payment of the head of the queue and the angry wait.
#include "simulation/students/ReceptionCenter.h"

#include <algorithm>

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "framework/log/LogUtil.h"
#include "simulation/students/Student.h"
#include "simulation/students/Subject1Center.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/UIMainLink.h"

namespace {
// Matches by pointer and erases the first hit, so the students behind it keep their order; a
// student that is not in the list changes nothing.
void Remove(std::vector<engine::Ref<Student>>& list, const Student* student) {
    auto it = std::find_if(list.begin(), list.end(), [student](const engine::Ref<Student>& s) { return s.Get() == student; });
    if (it != list.end()) list.erase(it);
}
bool Owns(int32_t carId) { return PlayerData::Instance().CarIsUnlock(std::to_string(carId)); }
}  // namespace

ReceptionCenter::ReceptionCenter(engine::Transform* t) : LikeCom(t) {
    engine::SceneObject* root = t ? t->sceneObject() : nullptr;
    // The points are named 1, 2, 3 and so on, and reading stops at the first gap: with 1, 2 and 4
    // in the scene, two points are kept. A null root ends the loop before its first pass.
    for (int32_t k = 1; root; ++k) {
        engine::SceneObject* node = root->FindPath("WaitQueue/" + std::to_string(k));
        if (node == nullptr) break;
        mWaitPoints.push_back(node->transform().position());
    }
    for (size_t i = 1; i < mWaitPoints.size(); ++i) mWaitPointLength += glm::distance(mWaitPoints[i - 1], mWaitPoints[i]);
    if (mWaitPoints.size() < 2) LogUtil::LogError("Scene/ReceptionCenter/WaitQueue needs the points 1 and 2");
    // Students are born at the far end of the queue, the last point read.
    if (!mWaitPoints.empty()) mStdBornPoint = mWaitPoints.back();
    engine::SceneObject* notSuit = root ? root->FindPath("WaitQueue/NotSuitPoint") : nullptr;
    if (notSuit == nullptr) {
        LogUtil::LogError("Scene/ReceptionCenter/WaitQueue/NotSuitPoint is missing");
        return;
    }
    mNotSuitPoint = &notSuit->transform();
    mNotSuitPointPos = notSuit->transform().position();
    // Shares x and y with the not-suit point and takes z from the ordinary born point, so this
    // line runs straight along z and its length is the gap in z.
    mStdNotSuitBornPoint = {mNotSuitPointPos.x, mNotSuitPointPos.y, mStdBornPoint.z};
    mNotSuitWaitPointLength = glm::distance(mStdNotSuitBornPoint, mNotSuitPointPos);
}

Student* ReceptionCenter::PayingStudent() const { return mPayingStudent.Get(); }
Student* ReceptionCenter::AngryStudent() const { return mAngryStudent.Get(); }

// A missing or zero queue size would divide the spacing by zero; it counts as one place.
int32_t ReceptionCenter::QueueCapacity() { return std::max(1, GameConst::MAX_QUEUE_STD_CNT()); }

bool ReceptionCenter::IsReceptionFull() const {
    return static_cast<int32_t>(mQueuingStudents.size()) >= QueueCapacity();
}

// Spreads the places evenly over the whole path length and bends the line at the second point.
// With points (10,0,0), (4,0,0), (4,0,-6) and a capacity of 6, the length is 12 and the spacing 2:
// index 3 gives x = 4 on the first leg, while index 4 gives x = 2, which is 2 past the corner and
// becomes (4,0,-2). The scene must therefore run towards smaller x first and then towards smaller
// z.
glm::vec3 ReceptionCenter::CalWaitPoint(int32_t index) const {
    if (mWaitPoints.empty()) return glm::vec3(0.0f);
    const float spacing = mWaitPointLength / static_cast<float>(QueueCapacity());
    glm::vec3 point = mWaitPoints[0] - glm::vec3(spacing * static_cast<float>(index), 0.0f, 0.0f);
    if (mWaitPoints.size() >= 2 && point.x < mWaitPoints[1].x)
        point = mWaitPoints[1] - glm::vec3(0.0f, 0.0f, mWaitPoints[1].x - point.x);
    return point;
}

glm::vec3 ReceptionCenter::CalNotSuitWaitPoint(int32_t index) const {
    const float spacing = mNotSuitWaitPointLength / static_cast<float>(QueueCapacity());
    return mNotSuitPointPos - glm::vec3(0.0f, 0.0f, spacing * static_cast<float>(index));
}

void ReceptionCenter::RepointQueue() {
    for (size_t i = 0; i < mQueuingStudents.size(); ++i) {
        Student* student = mQueuingStudents[i].Get();
        // The student who is paying gets no new point, but its place in the list still counts, so
        // those behind it do not close up onto it.
        if (student && student != mPayingStudent.Get()) student->SetReceQueuePoint(CalWaitPoint(static_cast<int32_t>(i)));
    }
}

void ReceptionCenter::RepointNotSuitLine() {
    for (size_t i = 0; i < mNotSuitStudents.size(); ++i)
        if (Student* student = mNotSuitStudents[i].Get())
            student->SetReceQueuePoint(CalNotSuitWaitPoint(static_cast<int32_t>(i)));
}

// A student born again from the cache may still stand in the list it left without paying; it is
// taken out first, so that it never holds two places.
void ReceptionCenter::EnterQueue(Student* student) {
    if (student == nullptr) return;
    // A not-suit student is diverted here, so the born state can call EnterQueue without knowing
    // which line applies.
    if (student->IsNotSuit()) {
        EnterNotSuitQueue(student);
        return;
    }
    Remove(mQueuingStudents, student);
    mQueuingStudents.emplace_back(student);
    RepointQueue();
}

void ReceptionCenter::ExitQueue(Student* student) {
    Remove(mQueuingStudents, student);
    RepointQueue();
}

void ReceptionCenter::EnterNotSuitQueue(Student* student) {
    Remove(mNotSuitStudents, student);
    mNotSuitStudents.emplace_back(student);
    RepointNotSuitLine();
}

void ReceptionCenter::ExitNotSuitQueue(Student* student) {
    Remove(mNotSuitStudents, student);
    RepointNotSuitLine();
}

void ReceptionCenter::OnUpdate() {
    UpdatePayment();
    UpdateAngryWait();
}

// Picks the next payer, but takes nobody while subject 1 is at its limit, so the queue backs up in
// the reception instead.
void ReceptionCenter::StartPayment() {
    Subject1Center* sub1 = GameCtrl::Instance().Sub1Center();
    if (sub1 == nullptr || sub1->GetTotalStudentCount() >= GameConst::SUB1_MAX_PEOPLE() || mQueuingStudents.empty())
        return;
    // Entries whose student is gone or has moved on from STD_BORN are dropped from the front; left
    // there, one of them would hold up everybody behind it.
    while (!mQueuingStudents.empty() &&
           (!mQueuingStudents.front() || mQueuingStudents.front()->StateType() != EStateType::STD_BORN))
        mQueuingStudents.erase(mQueuingStudents.begin());
    if (mQueuingStudents.empty()) return;
    Student* head = mQueuingStudents.front().Get();
    // Payment waits until the head has really reached its queue point.
    if (!head->IsReceQueueCompleted) return;
    mPayingStudent = head;
    head->SetSkelvaneAnimation(Student::DB_IDLE);
    mPayingTimer = GameConst::PAY_NEED_TIME();
}

void ReceptionCenter::UpdatePayment() {
    if (!mPayingStudent) StartPayment();
    Student* payer = mPayingStudent.Get();
    // Reached both when nobody could start paying and when the payer vanished in the middle of a
    // payment; the reference is cleared for either.
    if (payer == nullptr) {
        mPayingStudent = {};
        return;
    }
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    // Payment follows the game speed: a need of 3 seconds at speed 2 is over after 1.5 real
    // seconds. The frame that starts a payment already counts towards it.
    mPayingTimer -= engine::Time::deltaTime() * (runtime ? runtime->GameSpeed : 1.0f);
    if (mPayingTimer > 0.0f) return;
    if (Subject1Center* sub1 = GameCtrl::Instance().Sub1Center()) sub1->BeforeEnterQueue(payer);
    mPayingStudent = {};
    // The payer has stood in the list throughout the payment and so counted for IsReceptionFull;
    // leaving now frees its place and moves the rest up.
    ExitQueue(payer);
}

// Without an angry student it takes the head of the not-suit line once that has arrived; with one
// it runs the wait down. In both cases owning the wanted car ends the matter at once with success.
void ReceptionCenter::UpdateAngryWait() {
    if (!mAngryStudent) {
        if (mNotSuitStudents.empty() || !mNotSuitStudents.front() || !mNotSuitStudents.front()->IsReceQueueCompleted)
            return;
        Student* head = mNotSuitStudents.front().Get();
        // Set before ownership is tested, because AngryStudentResult works on mAngryStudent and
        // does nothing while it is null.
        mAngryStudent = head;
        if (!Owns(head->TargetCarId())) {
            head->SetSkelvaneAnimation(Student::DB_IDLE);
            mAngryTimer = GameConst::STUDENT_ANGRY_TIME();
            if (IUIMain* main = UIMainLink::Get()) main->ShowNotSuitStudent(head);
            return;
        }
        AngryStudentResult(true);
        return;
    }
    // Asked again in each frame and ahead of the timer, so a car bought during the wait still lets
    // the student in, even in the frame in which the time would run out.
    if (Owns(mAngryStudent->TargetCarId())) {
        AngryStudentResult(true);
        return;
    }
    mAngryTimer -= engine::Time::deltaTime();
    if (mAngryTimer <= 0.0f) AngryStudentResult(false);
}

void ReceptionCenter::AngryStudentResult(bool isEnter) {
    Student* student = mAngryStudent.Get();
    if (student == nullptr) return;
    if (isEnter) {
        if (Subject1Center* sub1 = GameCtrl::Instance().Sub1Center()) sub1->BeforeEnterQueue(student);
    } else {
        student->ChangedState(EStateType::STD_NOT_SUIT_OUT_SCHOOL);
    }
    ExitNotSuitQueue(student);
    // Also called for a head whose car was owned from the start, for whom no prompt was shown.
    if (IUIMain* main = UIMainLink::Get()) main->HideNotSuitStudent();
    // Cleared last; from the next update the new head of the line can take its turn.
    mAngryStudent = {};
}
