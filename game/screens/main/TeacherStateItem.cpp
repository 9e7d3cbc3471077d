// The teacher row reads the staff record at its list position (the hired teachers, in order) for the
// level of its head icon, and the school's teacher of its own type for its state.
#include "screens/main/TeacherStateItem.h"

#include "data/config/ConfigManager.h"
#include "data/config/StaffCfg.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "simulation/cars/Car.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

void TeacherStateItem::OnInit(const ObjectArray& /*parameters*/) {
    mHeadIcon = GetComponentByName<AtlasImage>("Icon");
    mState = GetComponentByName<AtlasImage>("State");
}

void TeacherStateItem::SetData(int32_t index) {
    Init();
    mType = index + 1;
    const auto& teachers = PlayerData::Instance().RuntimeInfo()->TeacherList();
    mData = index < static_cast<int32_t>(teachers.size()) ? teachers[static_cast<size_t>(index)] : nullptr;
    const ConfigManager& config = ConfigManager::Instance();
    mCfg = config.GetStaffCfgByTypeAndLevel(mType, mData ? mData->Level : 1);
    // The hired teacher at this list position may be of another type, with a level this type lacks.
    if (mCfg == nullptr) mCfg = config.GetStaffCfgByTypeAndLevel(mType, 1);
    const SchoolCenter* school = GameCtrl::Instance().SCHCenter();
    mTeacher = school ? school->GetAppointTeacher(mType) : nullptr;
    if (mCfg == nullptr) {
        Hide();
        return;
    }
    if (AtlasImage* icon = mHeadIcon.Get()) {
        icon->spriteName(engine::Format("StaffHeadIcon${0}", mCfg->HeadIcon));
        icon->SetNativeSize();
    }
    if (AtlasImage* state = mState.Get()) {
        if (const char* art = StateSprite()) state->spriteName(art);
        state->SetNativeSize();
    }
    Show();
}

const char* TeacherStateItem::StateSprite() const {
    const Teacher* teacher = mTeacher.Get();
    if (teacher == nullptr) return kNotHired;
    switch (teacher->StateType()) {
        case EStateType::TCHR_IDLE: return kIdle;
        case EStateType::TCHR_MOVE_2_CAR:
        case EStateType::TCHR_TEACHING: {
            const Car* car = teacher->AttachCar();
            return car && car->IsAccidentNow() ? kInAccident : kWorking;
        }
        default: return nullptr;
    }
}
