// The school centre, staff half: the roster of teachers and their stroll area, the idle teachers, the
// centre staff's work and rest by the game clock, and the hand-off of a broken car to the repairman.
#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "framework/app/App.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/staff/Repairman.h"
#include "simulation/staff/Staff.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"

namespace {
// Keeps the school's staff actors in step with the player's saved records. Teachers live in two
// lists: mTeacherList is the roster, in the order of the player's hired list, and mIdleTeacherList
// holds those free to be taken by CallTeacher or GetAppointTeacherOnIdle until RecycleTeacher puts
// them back. InitTeacher has to run before teachers are added, because AddTeacher places them
// inside the limits it reads from the scene. Other staff sit in mCenterStaffMap by type, where
// StaffUpdate switches them between work and rest and SetReqairmanCar finds the repairman.
constexpr glm::vec3 kStaffParking{1000.0f, 1000.0f, 1000.0f};
}

void SchoolCenter::InitTeacher() {
    engine::SceneObject* root = CachedSceneObject();
    engine::SceneObject* a = root ? root->FindPath("TeacherLimit/1") : nullptr;
    engine::SceneObject* b = root ? root->FindPath("TeacherLimit/2") : nullptr;
    if (a && b) {
        const glm::vec3 pa = a->transform().position(), pb = b->transform().position();
        // The two markers may be any opposite corners; sorting puts the low end first for the
        // draws in GetTeacherRandomPos, so x = 8 and x = -3 give the range -3 to 8. When a marker
        // is missing the limits keep their former values, which start as 0 to 0.
        mTeacherLimitX = {std::min(pa.x, pb.x), std::max(pa.x, pb.x)};
        mTeacherLimitZ = {std::min(pa.z, pb.z), std::max(pa.z, pb.z)};
    } else {
        LogUtil::LogError("Scene/MapRoot/SchoolCenter/TeacherLimit/1 and /2 are missing: teachers stroll nowhere");
    }
    engine::SceneObject* back = root ? root->FindPath("TeacherLimit/BackPoint") : nullptr;
    mTeacherBackPoint = back ? &back->transform() : nullptr;
    // Comes last because a teacher added here is placed at once from the limits set above.
    RefreshTeacher();
}

// Pairs record i of the hired list with actor i of mTeacherList, so neither order may change on
// its own. With two actors and three records, the first two only get fresh data and the third
// actor is made first. A failed load ends the pass, since that index would have no actor to fill.
// Actors beyond the hired count are left as they are.
void SchoolCenter::RefreshTeacher() {
    const auto& hired = PlayerData::Instance().RuntimeInfo()->TeacherList();
    for (size_t i = 0; i < hired.size(); ++i) {
        if (i >= mTeacherList.size() && AddTeacher() == nullptr) return;
        if (Teacher* teacher = mTeacherList[i].Get()) teacher->SetData(hired[i]);
    }
}

Teacher* SchoolCenter::AddTeacher() {
    Teacher* teacher = SceneObjectManager::Instance().GetObject<Teacher>("Teacher/Teacher", "", true, false, 4, 4);
    if (teacher == nullptr) {
        LogUtil::LogError("the teacher template Teacher/Teacher does not load: no teacher is made");
        return nullptr;
    }
    BehaviourExtend::SetRoot(teacher, CachedTransform(), true);
    // A distance of 0 accepts the first draw, so the zero point passed here has no effect.
    teacher->transform().SetPosition(GetTeacherRandomPos(glm::vec3(0.0f), 0.0f));
    mTeacherList.emplace_back(teacher);
    mIdleTeacherList.emplace_back(teacher);
    return teacher;
}

// The draws are capped: an area too small to hold a point that far away ends with the last draw.
glm::vec3 SchoolCenter::GetTeacherRandomPos(const glm::vec3& currentPos, float distance) {
    SimRandom& random = SimRandom::Instance();
    const float y = CachedTransform() ? CachedTransform()->position().y : 0.0f;
    glm::vec3 point{0.0f};
    for (int32_t attempt = 0; attempt < MAX_RANDOM_POS_TRIES; ++attempt) {
        point = {random.Range(mTeacherLimitX[0], mTeacherLimitX[1]), y, random.Range(mTeacherLimitZ[0], mTeacherLimitZ[1])};
        if (distance <= 0.0f || glm::distance(point, currentPos) >= distance) return point;
    }
    return point;
}

bool SchoolCenter::ExitsIdleTeacher() const {
    return std::any_of(mIdleTeacherList.begin(), mIdleTeacherList.end(), [](const auto& t) { return static_cast<bool>(t); });
}

Teacher* SchoolCenter::CallTeacher() {
    // Refs whose teacher is gone are dropped first, so the random pick cannot land on an empty
    // one.
    std::erase_if(mIdleTeacherList, [](const engine::Ref<Teacher>& t) { return !t; });
    if (mIdleTeacherList.empty()) return nullptr;
    const int32_t pick = SimRandom::Instance().Range(0, static_cast<int32_t>(mIdleTeacherList.size()));
    Teacher* teacher = mIdleTeacherList[static_cast<size_t>(pick)].Get();
    // The teacher leaves the idle list but stays in the roster; it can be called again once
    // RecycleTeacher has put it back.
    mIdleTeacherList.erase(mIdleTeacherList.begin() + pick);
    return teacher;
}

Teacher* SchoolCenter::GetAppointTeacherOnIdle(int32_t type, bool isNeedRemoveOnIdle) {
    for (auto it = mIdleTeacherList.begin(); it != mIdleTeacherList.end(); ++it) {
        Teacher* teacher = it->Get();
        if (teacher == nullptr || !teacher->IsAppointTeacher(type)) continue;
        // Erasing invalidates the iterator, so the loop must be left right after it.
        if (isNeedRemoveOnIdle) mIdleTeacherList.erase(it);
        return teacher;
    }
    return nullptr;
}

Teacher* SchoolCenter::GetAppointTeacher(int32_t type) const {
    for (const auto& ref : mTeacherList)
        if (ref && ref->IsAppointTeacher(type)) return ref.Get();
    return nullptr;
}

void SchoolCenter::RemoveFrom(std::vector<engine::Ref<Teacher>>& list, const Teacher* teacher) {
    std::erase_if(list, [teacher](const engine::Ref<Teacher>& t) { return t.Get() == teacher; });
}

void SchoolCenter::RecycleTeacher(Teacher* teacher) {
    if (teacher == nullptr) return;
    if (!teacher->sceneObject()->activeSelf()) teacher->sceneObject()->SetActive(true);
    if (engine::Transform* back = mTeacherBackPoint.Get()) teacher->transform().SetPosition(back->position());
    teacher->UnitBinding(nullptr, nullptr);
    teacher->ChangedState(EStateType::TCHR_IDLE);
    // Removing first keeps the teacher in the idle list once even when it is recycled twice; a
    // second entry would let CallTeacher hand it to two callers.
    RemoveFrom(mIdleTeacherList, teacher);
    mIdleTeacherList.emplace_back(teacher);
}

void SchoolCenter::InitStaff() {
    for (const auto& [type, record] : PlayerData::Instance().OwnerStaffs())
        if (type > static_cast<int32_t>(StaffType::Teacher) && record) AddStaff(record);
}

// The templates carry the members' own classes: "Staff/RepairMan" the repairman, "Staff/Staff" the marmot.
Staff* SchoolCenter::AddStaff(std::shared_ptr<StaffProperty> sp) {
    if (!sp) return nullptr;
    const char* path = sp->Type == static_cast<int32_t>(StaffType::RepairMan) ? "Staff/RepairMan" : "Staff/Staff";
    Staff* staff = SceneObjectManager::Instance().GetObject<Staff>(path, "", true, false, 4, 4);
    if (staff == nullptr) {
        LogUtil::LogError("the staff template {0} does not load: staff type {1} is not shown", path, sp->Type);
        return nullptr;
    }
    BehaviourExtend::SetRoot(staff, CachedTransform(), true);
    // Read before sp is moved into SetData, after which sp is null.
    const int32_t type = sp->Type;
    staff->SetData(std::move(sp));
    staff->transform().SetPosition(kStaffParking);
    if (!mCenterStaffMap.contains(type)) mCenterStaffMap.insert_or_assign(type, engine::Ref<Staff>(staff));
    return staff;
}

void SchoolCenter::OnNewStaff(int32_t type) {
    const auto* found = PlayerData::Instance().OwnerStaffs().Get(type);
    if (found == nullptr || !*found) return;
    std::shared_ptr<StaffProperty> record = *found;
    Staff* staff = AddStaff(record);
    // With the rest time at now, the new member starts a work period at once, because StaffUpdate
    // rests staff only while now is below RestTime.
    record->RestTime = App::Instance()->NowUnixTime();
    const StaffCfg* row = staff ? staff->Cfg() : nullptr;
    if (row && row->RepairCount > 0) {
        record->RepairCount = row->RepairCount;
        record->RepairManRecoverTime = 0;
    }
}

void SchoolCenter::SetReqairmanCar(Car* car, bool isAd) {
    const auto* found = mCenterStaffMap.Get(static_cast<int32_t>(StaffType::RepairMan));
    auto* repairman = found ? engine::ComponentCast<Repairman>(found->Get()) : nullptr;
    if (car == nullptr || repairman == nullptr) return;
    repairman->SetCar(car);
    SetRepairmanState(true, isAd);
}

void SchoolCenter::SetRepairmanState(bool state, bool isAd) {
    mRepairmanIsWork = state;
    // The repair count is touched only when ordinary work starts; ending work, or starting it
    // through an ad, leaves it alone.
    if (state && !isAd) PlayerData::Instance().SetRepairCount(-1);
}

// Deliberate: a member whose saved record is missing ends the pass for the members after it.
void SchoolCenter::StaffUpdate() {
    if (mCenterStaffMap.empty()) return;
    const int64_t now = App::Instance()->NowUnixTime();
    PlayerData& player = PlayerData::Instance();
    for (const auto& [type, ref] : mCenterStaffMap) {
        StaffProperty* record = player.GetStaffProperty(type);
        if (record == nullptr) return;
        Staff* staff = ref.Get();
        if (staff == nullptr) continue;
        // RestTime marks the end of a rest and the start of the next work period, and WorkTime is
        // the length of both. With WorkTime 60 and RestTime 1000 the member works until 1060; that
        // pass moves RestTime to 1120, and the member rests from the next pass until 1120.
        if (now < record->RestTime) {
            // The state is compared first so that a member already resting does not enter the rest
            // state again on each pass.
            if (staff->StateType() != EStateType::STAFF_REST) staff->ChangedState(EStateType::STAFF_REST, {1});
            continue;
        }
        const StaffCfg* row = ConfigManager::Instance().GetStaffCfgByTypeAndLevel(record->Type, record->Level);
        if (row && static_cast<float>(now - record->RestTime) >= row->WorkTime)
            record->RestTime = now + static_cast<int64_t>(row->WorkTime);
        if (staff->StateType() != EStateType::STAFF_WORK) staff->ChangedState(EStateType::STAFF_WORK);
    }
}
