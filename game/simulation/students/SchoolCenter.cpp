// The school centre, arrival half: the first students, the timed arrival, the kinds and their weights,
// the not-suit draw, the cache of students and the receptionist.
#include "simulation/students/SchoolCenter.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/runtime/Time.h"
#include "framework/core/PEventSystem.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/Map.h"
#include "simulation/world/SimRandom.h"

// Brings students into the school by timer, by unlock and as a batch at construction, and takes
// back those who leave. A draw picks a kind from the unlocked weights or, when the not-suit rule
// applies, from the kinds that want a missing car; AddStudent then reuses a cached student or
// creates one, places it and gives it its data. DestoyStudent moves a student from the active list
// to the cache that later arrivals draw on. Both draws read the current weight list directly, so
// AddRandomStudent has it built before calling them.
SchoolCenter::SchoolCenter(engine::Transform* t) : LikeCom(t) {
    if (t == nullptr) LogUtil::LogError("Scene/MapRoot/SchoolCenter is missing: the school's people stand at the top of the scene");
    InitTeacher();
    PlaceReceptionist();
    InitStaff();
    SendStartUpStudents();
    PEventSystem& bus = PEventSystem::Instance();
    bus.RegisterEvent(PEvent::StudentUnlocked, this, owner());
    bus.RegisterEvent(PEvent::GetNewStaff, this, owner());
    bus.RegisterEvent(PEvent::TeacherUpdate, this, owner());
}

void SchoolCenter::PlaceReceptionist() {
    engine::SkeletonFigure* figure = GameCtrl::Instance().GetSkelvane(RECEPTIONIST_FIGURE);
    if (figure == nullptr) return;
    BehaviourExtend::SetRoot(figure->sceneObject(), CachedTransform(), true);
    glm::vec3 desk{0.0f};
    // Without a map the desk counts as standing at the origin. The figure goes one unit up and one
    // back in z: a desk at (2, 0, 5) puts it at (2, 1, 4).
    if (Map* map = GameCtrl::Instance().SceneMap()) desk = map->GetOrnamentRoot("desk")->localPosition();
    figure->transform().SetLocalPosition({desk.x, 1.0f, desk.z - 1.0f});
    figure->SetSortingMode(engine::SkeletonSortingMode::ByDepth);
    figure->SetSortingLayerName("background");
    figure->transform().SetLocalScale(glm::vec3(3.0f));
    figure->SetSortingOrder(6);
    figure->animation().Play("idle", -1);
    mReceptionist = figure;
}

// Students born at the gate and sent straight on: one to queue, some studying, some finished.
void SchoolCenter::SendStartUpStudents() {
    // Forced to suit, like the rest of the batch, so the opening students neither join the
    // not-suit line nor advance its counter. This one stays in the queue and arrives even when the
    // ranges below are unusable.
    AddRandomStudent(true, false);
    const auto& learning = GameConst::START_SEND_LEARNING_STD();
    const auto& completed = GameConst::START_SEND_COMPLETED_STD();
    if (learning.size() < 2 || completed.size() < 2) {
        LogUtil::LogError("GameConfig: START_SEND_LEARNING_STD and START_SEND_COMPLETED_STD need [low, high)");
        return;
    }
    SimRandom& random = SimRandom::Instance();
    // The upper bound is excluded: [2, 4) sends 2 or 3 students.
    const int32_t n = random.Range(learning[0], learning[1]);
    // No argument is passed on, so these study for the full configured time.
    for (int32_t i = 0; i < n; ++i)
        if (Student* s = AddRandomStudent(true, false)) s->ChangedState(EStateType::STD_SUBJECT_1);
    // These get a study time of 0, so they are put in the ready queue as soon as they enter the
    // state.
    const int32_t m = random.Range(completed[0], completed[1]);
    for (int32_t i = 0; i < m; ++i)
        if (Student* s = AddRandomStudent(true, false)) s->ChangedState(EStateType::STD_SUBJECT_1, {0.0f});
}

void SchoolCenter::OnUpdate() {
    mNewSTDTimer += engine::Time::deltaTime();
    ReceptionCenter* reception = GameCtrl::Instance().ReceCenter();
    // While the reception is full the timer is not reset but keeps growing, so a student comes in
    // the first frame with a free place. Arrivals run in real time, not at the game speed.
    if (mNewSTDTimer >= GameConst::NEW_STD_ENTER_TIME() && reception && !reception->IsReceptionFull()) {
        mNewSTDTimer = 0.0f;
        AddRandomStudent(false, false);
    }
    StaffUpdate();
}

bool SchoolCenter::OnEvent(PEvent evt, const PEventInfo& info) {
    switch (evt) {
        case PEvent::StudentUnlocked:
            // Rebuilt first, so that later draws include the newly unlocked kind.
            RebuildCurWeightList();
            // An event that carries an id also brings one student of that kind at once, without
            // asking whether the reception is full; an event without parameters just refreshes the
            // list.
            if (!info.param.empty()) AddStudent(ParamAt<int32_t>(info.param, 0, 0), false);
            break;
        case PEvent::TeacherUpdate: RefreshTeacher(); break;
        case PEvent::GetNewStaff: {
            const int32_t type = ParamAt<int32_t>(info.param, 0, 0);
            if (type > 100) OnNewStaff(type);
            break;
        }
        default: break;
    }
    return false;
}

// Reads one record per configured kind, unlocked or not. It runs once, on first need, and later
// unlocks merely filter the result.
void SchoolCenter::BuildAllWeightList() {
    mAllWeightsBuilt = true;
    ConfigManager& config = ConfigManager::Instance();
    for (int32_t id : config.GetAllStudentIds()) {
        const StudentCfg* row = config.GetStudenCfg(id);
        StudentRandomObj record;
        record.Id = id;
        if (row && !row->WeightOfEntry.empty()) {
            record.Weight = row->WeightOfEntry[0];
        } else {
            LogUtil::LogError("Student {0}: WeightOfEntry is empty; the kind never arrives by draw", id);
        }
        mAllStudentWeightList.push_back(record);
    }
}

void SchoolCenter::RebuildCurWeightList() {
    if (!mAllWeightsBuilt) BuildAllWeightList();
    mCurWeightsBuilt = true;
    mCurStudentWeightList.clear();
    // Stores pointers into mAllStudentWeightList, so that vector must not grow or be reordered
    // while this list is in use, or they would dangle.
    for (StudentRandomObj& record : mAllStudentWeightList)
        if (PlayerData::Instance().IsStudentUnlock(record.Id)) mCurStudentWeightList.push_back(&record);
}

const std::vector<StudentRandomObj*>& SchoolCenter::CurStudentWeightList() {
    if (!mCurWeightsBuilt) RebuildCurWeightList();
    return mCurStudentWeightList;
}

Student* SchoolCenter::AddRandomStudent(bool isForceSuit, bool isForceNotSuit) {
    if (CurStudentWeightList().empty()) return nullptr;
    // The system must be unlocked and the caller must not insist on a suitable student; then
    // force, the counter or chance is enough, tried in that order. With a limit of 5, five
    // suitable arrivals in a row raise the counter from 0 to 5, and the sixth is tried as not-suit
    // whatever the chance says.
    const bool notSuit = PlayerData::Instance().IsSystemUnlocked(NOT_SUIT_STUDENT_SYSTEM_ID, false) && !isForceSuit &&
                         (isForceNotSuit || mForceNotSuitCounter >= GameConst::NOT_SUIT_STUDENT_COUNT() ||
                          SimRandom::Instance().Value() <= GameConst::STUDENT_NOT_SUIT_PROP());
    if (notSuit) {
        // Reset before the draw, so an attempt that finds no candidate starts the count afresh
        // too; it then falls through to a suitable student, which makes the count 1 unless the
        // caller forced a suitable one.
        mForceNotSuitCounter = 0;
        if (Student* student = AddNotSuitByDraw()) return student;
    }
    if (!isForceSuit) ++mForceNotSuitCounter;
    return AddSuitByDraw();
}

// Each kind that wants a car the player lacks is one candidate, however many such cars it lists.
Student* SchoolCenter::AddNotSuitByDraw() {
    PlayerData& player = PlayerData::Instance();
    mNotSuitCandidates.clear();
    for (const StudentRandomObj* record : mCurStudentWeightList) {
        const StudentCfg* row = ConfigManager::Instance().GetStudenCfg(record->Id);
        if (row == nullptr) continue;
        for (const std::string& entry : row->TargetCars) {
            int32_t carId = 0, weight = 0;
            // An entry that ReadTargetCar cannot read is passed over and does not make the kind a
            // candidate.
            if (Student::ReadTargetCar(entry, carId, weight) && !player.CarIsUnlock(std::to_string(carId))) {
                mNotSuitCandidates.push_back(record->Id);
                break;
            }
        }
    }
    if (mNotSuitCandidates.empty()) return nullptr;
    // The entry weights play no part here; the draw is over positions in the candidate list.
    const int32_t pick = SimRandom::Instance().Range(0, static_cast<int32_t>(mNotSuitCandidates.size()));
    return AddStudent(mNotSuitCandidates[static_cast<size_t>(pick)], true);
}

Student* SchoolCenter::AddSuitByDraw() {
    mWeightScratch.clear();
    // Filled in the order of mCurStudentWeightList, so the index drawn from the weights is valid
    // for that list as well.
    for (const StudentRandomObj* record : mCurStudentWeightList) mWeightScratch.push_back(record->Weight);
    const int32_t index = SimRandom::Instance().PickWeighted(mWeightScratch);
    // A negative index means that no kind could be picked, and no student comes this time.
    if (index < 0) {
        LogUtil::LogError("随机结果为空");
        return nullptr;
    }
    return AddStudent(mCurStudentWeightList[static_cast<size_t>(index)]->Id, false);
}

// Prefers a cached student of the same kind, then takes any that still exists, and creates a new
// one as the last resort. A student taken from the cache is erased there, so it cannot be handed
// out twice; the caller gives it its new kind through SetData.
Student* SchoolCenter::GetOrCreateStudent(int32_t studentId) {
    auto same = std::find_if(mCachedStudentList.begin(), mCachedStudentList.end(),
                             [studentId](const engine::Ref<Student>& s) { return s && s->Id() == studentId; });
    // A cached reference may have outlived its student, so both searches skip the empty ones.
    auto any = same != mCachedStudentList.end()
                   ? same
                   : std::find_if(mCachedStudentList.begin(), mCachedStudentList.end(),
                                  [](const engine::Ref<Student>& s) { return static_cast<bool>(s); });
    if (any != mCachedStudentList.end()) {
        Student* student = any->Get();
        mCachedStudentList.erase(any);
        return student;
    }
    Student* student = SceneObjectManager::Instance().GetObject<Student>("Student/Student", "", true, false, 4, 4);
    if (student == nullptr) {
        LogUtil::LogError("the student template Student/Student does not load: no student comes");
        return nullptr;
    }
    BehaviourExtend::SetRoot(student, CachedTransform(), true);
    return student;
}

Student* SchoolCenter::AddStudent(int32_t studentId, bool isNotSuit) {
    Student* student = GetOrCreateStudent(studentId);
    if (student == nullptr) return nullptr;
    // Placed before it is activated and given its data, because the walk to the queue starts from
    // wherever the student stands.
    if (ReceptionCenter* reception = GameCtrl::Instance().ReceCenter())
        student->transform().SetPosition(isNotSuit ? reception->STD_NOT_SUIT_BORN_POINT() : reception->STD_BORN_POINT());
    if (!student->sceneObject()->activeSelf()) student->sceneObject()->SetActive(true);
    student->SetData(studentId, isNotSuit);
    // A student of a school without cars leaves as it is born; it goes straight back to the cache.
    if (student->StateType() == EStateType::STD_OUT_SCHOOL) {
        // The entry of that state may have cached the student already; this call then adds no
        // second entry. The caller still gets a non-null pointer, although the student is not in
        // the active list.
        DestoyStudent(student);
        return student;
    }
    mActiveStudentList.emplace_back(student);
    return student;
}

void SchoolCenter::DestoyStudent(Student* student) {
    if (student == nullptr) return;
    auto same = [student](const engine::Ref<Student>& s) { return s.Get() == student; };
    std::erase_if(mActiveStudentList, same);
    // Drops the bindings before caching, so that the next birth does not start tied to the last
    // lesson.
    student->UnitBinding(nullptr, nullptr);
    // A student may be handed in more than once; a second entry in the cache would let two
    // arrivals share one object.
    if (std::none_of(mCachedStudentList.begin(), mCachedStudentList.end(), same)) mCachedStudentList.emplace_back(student);
}
