// Subjects 2 and 3: the dispatch of a lesson, the roster on the road, the outcome roll and the script.
#include "simulation/cars/Subject23Center.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/log/LogUtil.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"

// Carries a lesson from dispatch to set-out. BeforEnterQueue takes a car and a teacher, binds them
// with the student and sends all three on their way, while EnterQueue and ExitQueue keep the list
// of students. CarAllReady later decides the outcome and hands the car a script of text steps. An
// accident phase and a drop phase exclude each other, the unused one being 0, and these fields
// describe the latest set-out only. The phase tables are built once, at the first set-out.
Subject23Center::Subject23Center(engine::Transform* t) : LikeCom(t) {
    mAccidentProtectCount = GameConst::ACCIDENT_PROTECT_CNT();
    if (t == nullptr) {
        LogUtil::LogError("Scene/Subject23Center is missing: no lesson can be dispatched");
        return;
    }
    // Points are numbered from 1 and the first missing number ends the scan: with 1, 2 and 4 in
    // the scene, only two positions are kept.
    for (int32_t k = 1;; ++k) {
        engine::SceneObject* node = t->sceneObject()->FindPath("EnterQueue/" + std::to_string(k));
        if (node == nullptr) break;
        mEnterPaths.push_back(node->transform().position());
    }
}

void Subject23Center::BeforEnterQueue(Student* student) {
    GameCtrl& ctrl = GameCtrl::Instance();
    if (student == nullptr || ctrl.CCenter() == nullptr || ctrl.SCHCenter() == nullptr) return;
    if (mEnterPaths.empty()) {
        LogUtil::LogError("Scene/Subject23Center/EnterQueue/1 is missing: the lesson is not dispatched");
        return;
    }
    // Car and teacher are both requested before either is checked, so the failure branch must hand
    // back whichever one was obtained.
    Car* car = ctrl.CCenter()->CallCar(student->TargetCarId());
    Teacher* teacher = ctrl.SCHCenter()->CallTeacher();
    if (car == nullptr || teacher == nullptr) {
        LogUtil::LogError("a lesson was dispatched without an idle car or teacher");
        if (car) ctrl.CCenter()->RecycleCar(car);
        if (teacher) ctrl.SCHCenter()->RecycleTeacher(teacher);
        return;
    }
    car->UnitBinding(teacher, student);
    teacher->UnitBinding(car, student);
    student->UnitBinding(car, teacher);
    ctrl.CCenter()->IsCanDepart = false;
    // The teacher gets a path of one point, the last, while the student gets the address of the
    // member vector itself, which is not changed after construction.
    teacher->ChangedState(EStateType::TCHR_MOVE_2_CAR, {mEnterPaths.back()});
    student->GotoSubject(EStateType::STD_SUBJECT_23_BEFORE, &mEnterPaths);
    car->Go2PickUp();
}

void Subject23Center::EnterQueue(Student* student) {
    if (student) mStudentList.emplace_back(student);
}

void Subject23Center::ExitQueue(Student* student) {
    // Only the first match is removed, so a student entered twice stays listed once; one who is
    // not listed is ignored.
    auto it = std::find_if(mStudentList.begin(), mStudentList.end(),
                           [student](const engine::Ref<Student>& s) { return s.Get() == student; });
    if (it != mStudentList.end()) mStudentList.erase(it);
}

void Subject23Center::BuildBaseLists() {
    // Set before the loop and not reset: a second build would append every phase again and so
    // distort the weights.
    mBaseListsBuilt = true;
    ConfigManager& config = ConfigManager::Instance();
    const int32_t max = config.GetMaxCarLifePhase();
    for (int32_t p = 2; p <= max; ++p) {
        const CarLifeCfg* row = config.GetCarLifeCfg(p);
        if (row == nullptr) {
            LogUtil::LogError("CarLife: phase {0} is missing (phases must run 1..{1} without gaps)", p, max);
            continue;
        }
        if (row->DropPointNo > 0) mCarDropPhaseList.push_back(row->Phase);
        if (row->AccidentWeight > 0) {
            AccidentRandomObj entry;
            entry.Phase = p;
            entry.Weight = row->AccidentWeight;
            mBaseAccidentRandomList.push_back(entry);
        }
    }
}

// Only while accidents are unlocked: the protection count first, then the chance, then the phase.
bool Subject23Center::RollAccident() {
    PlayerData& player = PlayerData::Instance();
    if (!player.IsSystemUnlocked(ACCIDENT_SYSTEM_ID, false)) return false;
    // Each set-out that gets here spends one protection without a random draw: with a count of 2,
    // the first two are spared and the third is the first to face the chance.
    if (mAccidentProtectCount > 0) {
        --mAccidentProtectCount;
        return false;
    }
    SimRandom& random = SimRandom::Instance();
    if (random.Value() > GameConst::ACCIDENT_TRIGGER_PROP()) return false;
    // The candidates are a copy, so the car's bonus added below does not pile up in the base table
    // from one set-out to the next.
    mAccidentRandomList.clear();
    for (const AccidentRandomObj& entry : mBaseAccidentRandomList)
        if (!player.RuntimeInfo()->IsPhaseTriggerAccident(entry.Phase)) mAccidentRandomList.push_back(entry);
    // The car's list is read as a pair of phase and extra weight: {4, 50} lifts phase 4 from 100
    // to 150. A phase filtered out above gets no bonus.
    if (mCarCfg && mCarCfg->AccidentWeight.size() >= 2) {
        for (AccidentRandomObj& entry : mAccidentRandomList)
            if (entry.Phase == mCarCfg->AccidentWeight[0]) entry.Weight += mCarCfg->AccidentWeight[1];
    }
    const AccidentRandomObj* picked = random.PickObject(mAccidentRandomList);
    if (picked == nullptr) return false;
    mAccidentPhase = picked->Phase;
    mDropPhase = 0;
    return true;
}

void Subject23Center::CarAllReady(Car* car) {
    if (car == nullptr) return;
    mCarCfg = ConfigManager::Instance().GetCarCfg(car->Id());
    if (!mBaseListsBuilt) BuildBaseLists();
    // Cleared first because RollAccident writes the phase only when it returns true.
    mAccidentPhase = 0;
    mIsTriggerAccident = RollAccident();
    if (!mIsTriggerAccident) {
        mAccidentPhase = 0;
        mDropPhase = 0;
        // With no drop phases in the table the value stays 0, which WriteLifeScript takes as no
        // drop.
        if (!mCarDropPhaseList.empty()) {
            const int32_t pick = SimRandom::Instance().Range(0, static_cast<int32_t>(mCarDropPhaseList.size()));
            mDropPhase = mCarDropPhaseList[static_cast<size_t>(pick)];
        }
    }
    std::vector<std::string> script = WriteLifeScript(mIsTriggerAccident, mAccidentPhase, mDropPhase);
    if (mIsTriggerAccident) PlayerData::Instance().RuntimeInfo()->HandleAccidentPhaseList(true, mAccidentPhase);
    car->SetOut(std::move(script), mIsTriggerAccident, mAccidentPhase);
}

// Worked example with a last phase of 3, phase 2 split and no sounds, effects or floor tweens: a
// drop at 3 gives part2_start, part2_end, part3, drop:N, where N is that row's DropPointNo. An
// accident at 3 gives part2_start, part2_end, part3_FAIL.
std::vector<std::string> Subject23Center::WriteLifeScript(bool isAccident, int32_t accidentPhase,
                                                          int32_t dropPhase) const {
    std::vector<std::string> script;
    ConfigManager& config = ConfigManager::Instance();
    const int32_t max = config.GetMaxCarLifePhase();
    for (int32_t p = 2; p <= max; ++p) {
        const CarLifeCfg* r = config.GetCarLifeCfg(p);
        if (r == nullptr) continue;
        for (const std::string& effect : r->AttachEffects) script.push_back("effect:" + effect);
        // The failing phase keeps its effects but gets no sound, and it ends the script, so no
        // later phase is written.
        if (isAccident && p == accidentPhase) {
            script.push_back(engine::Format(CAR_LIFE_PHASE_FAILED_FMT, p));
            break;
        }
        const bool startEnd = r->StartEndExits == 1;
        const std::string& firstSound = startEnd ? r->StartSound : r->StaySound;
        if (!firstSound.empty()) script.push_back("sound:" + firstSound);
        script.push_back(engine::Format(startEnd ? CAR_LIFE_PHASE_START_FMT : CAR_LIFE_PHASE_FMT, p));
        // The floor step follows the clip that finishes the phase: here for a single clip, after
        // the end clip for a split one. A drop therefore comes after sub_pass in a single phase
        // but between start and end in a split one.
        if (!startEnd && !r->EndFloorTween.empty()) script.push_back("sub_pass:" + std::to_string(r->Phase));
        if (!isAccident && dropPhase > 0 && p == dropPhase) script.push_back("drop:" + std::to_string(r->DropPointNo));
        if (startEnd) {
            if (!r->EndSound.empty()) script.push_back("sound:" + r->EndSound);
            script.push_back(engine::Format(CAR_LIFE_PHASE_END_FMT, p));
            if (!r->EndFloorTween.empty()) script.push_back("sub_pass:" + std::to_string(r->Phase));
        }
    }
    return script;
}
