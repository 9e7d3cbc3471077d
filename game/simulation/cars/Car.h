// One of the player's cars in the scene: it wears the model of the car it is, drives up to pick a
// student up, waits until car, teacher and student are in, plays the lesson's life script (animator
// states, sounds, effects, the drop, pass banners), returns everyone to idle after a lesson, and runs
// the accident of a failed script until it is repaired. Its per-frame update follows the game speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/CarCfg.h"
#include "data/config/CarLifeCfg.h"
#include "data/config/StoreCfg.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/Task.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SoundHandle.h"

class CarClickItem;
class Student;
class Teacher;

// The accident half of this class runs as one routine held in mAccidentTask. StartAccident
// launches it, and each step moves mAccidentPhase, mTimer and the two effect slots forward.
// DoRepair picks a story and opens its view. BeforeCompleted ends the routine and the accident
// state, and RepairCompleted then closes the car's task as unsuccessful. ClearAccidentEffect
// removes the smoke and effects separately, because ending the accident does not.
class Car : public PBehaviour {
public:
    static constexpr const char* PICK_UP_STATE = "part1";
    static constexpr float SCRIPT_EFFECT_MAX_TIME = 10.0f;
    static constexpr float GOSSIP_INTERVAL = 1.0f;
    // Seconds the previous step's effect keeps playing beside the new one. In a step shorter than
    // this, the old effect goes when the next step begins.
    static constexpr float ACCIDENT_EFFECT_OVERLAP = 2.0f;

    // Dresses the car as car `id` and brings it to life.
    void SetData(int32_t id);
    void SetModel(const std::string& path);
    void Born();
    void SetCarAnimatorEnbale(bool enable);
    void UnitBinding(Teacher* teacher, Student* student);
    void Go2PickUp();
    void TeacherReady(bool ready);
    void StudentReady(bool ready);
    void SetOut(std::vector<std::string> lifeAnimNames, bool isFailed, int32_t accidentPhase);
    void RequestDialogPop(bool isForceReq);
    glm::vec3 GetCarPosition() const;
    glm::vec3 GetCarLocalPosition() const;
    // Can be null, so the accident code falls back to the car's own transform when it needs an
    // anchor.
    engine::SceneObject* GetCarObj() const { return mCarObj.Get(); }

    // Accidents and repair.
    void StartAccident(int32_t startPhase, const std::string& failAnim);
    // Starts from step 0 with the animation already in mFailedAnim, so that field must be set
    // first.
    void TriggerAccident();
    int32_t GetFailedPhase() const;
    // Not const: the total is also stored in mAccidentAllTime.
    float GetAccidentTime();
    void DoRepair();
    int32_t TheatreId() const { return mTheatreId; }
    void ClearAccidentEffect();
    void BeforeCompleted();
    void RepairCompleted();

    int32_t Id() const { return mId; }
    const CarCfg* Cfg() const { return mCfg; }
    Teacher* AttachTeacher() const;
    Student* AttachStudent() const;
    bool IsAccidentNow() const { return mIsAccidentNow; }
    int32_t AccidentStep() const { return mAccidentPhase; }
    const std::string& FailedAnim() const { return mFailedAnim; }
    const std::vector<std::string>& LifeAnimNames() const { return mLifeAnimNames; }
    bool IsCarReady() const { return mIsCarReady; }
    // Looks at the life task alone; a running pick-up or accident task does not count as a lesson.
    bool IsOnLesson() const { return mLifeTask != nullptr && mLifeTask->Running(); }
    CarClickItem* ClickItem() const;

protected:
    void OnDestroy() override;

private:
    void OnUpdate();
    engine::Routine LifeProcess();
    bool HandleCommand(const std::string& command);
    void PlayScriptSound(const std::string& name);
    void PlayScriptEffect(const std::string& path);
    void ShowSubjectPass(const std::string& phaseText);
    void OnStateCompleted(const std::string& state);
    void OnEndLife();
    void OnCarTaskCompleted(bool isSucc);
    engine::Routine PickUpProcess();
    void CarReady(bool ready);
    void DoShake();
    void OnCarShakeCompleted();
    void UpdateSpeedEffects(float speed);
    ParticlePoolService* PlayLoopEffect(engine::Ref<ParticlePoolService>& slot, const char* path);
    static void StopEffect(engine::Ref<ParticlePoolService>& slot);
    void StopTask(TaskPtr& task);
    int32_t SiblingIndex() const;

    engine::Routine AccidentProcess(int32_t startPhase, std::string failAnim);
    void BeginAccidentStep(const std::string& failAnim);
    void EndAccidentStep();
    void CalTheatreId(const std::vector<int32_t>& ids);
    void OnOpenTheatreView();

    engine::Ref<engine::SceneObject> mCarObj;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<Teacher> mAttachTeacher;
    engine::Ref<Student> mAttachStudent;
    engine::Ref<ParticlePoolService> mSpeedUpPPS;
    engine::Ref<ParticlePoolService> mSpeedDownPPS;
    float mDialogTimer = GOSSIP_INTERVAL;
    int32_t mId = 0;
    const CarCfg* mCfg = nullptr;
    std::string mModelPath;
    TaskPtr mLifeTask;
    std::vector<std::string> mLifeAnimNames;
    bool mIsFailed = false;
    // Index of the current step in ACCIDENT_EFFECTS and ACCIDENT_TIMES. It equals the number of
    // effects once the last step has ended.
    int32_t mAccidentPhase = 0;
    bool mDepartFlag = false;
    std::string mEffectPath;
    engine::Ref<ParticlePoolService> mAttachPPS;
    // Besides being played, this name supplies the failed phase: GetFailedPhase reads the number
    // in it.
    std::string mFailedAnim;
    SoundHandle mAudioSource;
    std::string mSoundName;
    // The accident's smoke. While it is set, a restarted accident reuses it instead of making a
    // second one.
    engine::Ref<engine::SceneObject> mAccidentMark;
    int32_t mCarPhase = 0;
    const CarLifeCfg* mCarLifeCfg = nullptr;
    engine::Ref<engine::Transform> mSubjectPassPoint;
    bool mIsCarReady = false;
    bool mIsTeacherReady = false;
    bool mIsStudentReady = false;
    TaskPtr mPickUpTask;
    engine::Tween mShakeTw;
    // Raised by each running step and lowered by BeforeCompleted, not by the routine when its
    // steps run out, so a tap still means repair after the last step.
    bool mIsAccidentNow = false;
    engine::Ref<CarClickItem> mCarClickItem;
    TaskPtr mAccidentTask;
    // Seconds spent in the current accident step, not in the whole accident; BeginAccidentStep
    // sets it back to zero.
    float mTimer = 0.0f;
    // Holds the previous step's effect during the overlap, while mAccidentPPS holds the current
    // one.
    engine::Ref<ParticlePoolService> mAccidentTempPPS;
    engine::Ref<ParticlePoolService> mAccidentPPS;
    const StoreCfg* mCurStoreCfg = nullptr;
    float mAccidentAllTime = 0.0f;
    // Story chosen for the repair. Zero and below mean that none is chosen yet.
    int32_t mTheatreId = -1;
    // Working list that CalTheatreId rebuilds on each call; it holds the candidates not yet
    // completed.
    std::vector<int32_t> mTheatreIdList;
    bool mUpdateRegistered = false;
};
