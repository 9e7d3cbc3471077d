// One learner walking through the school: it carries the skeletal figure of its kind and a state
// machine of seven states (born and queueing, walking out, to subject 1, studying, to the car, riding,
// gone). It decides how it walks and what it drops; the centres and the car move it between states.
// Students are pooled by the school centre and reborn from its cache, never destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/CarCfg.h"
#include "data/config/StudentCfg.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Ref.h"
#include "engine/math/Decimal.h"
#include "framework/core/EStateType.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/StateMachine.h"
#include "simulation/students/TargetCarRandomObj.h"

class Car;
class Teacher;

// A walking path handed to a state; it belongs to the centre that passes it.
using PathPoints = const std::vector<glm::vec3>*;

class Student : public PBehaviour {
public:
    static constexpr const char* DB_IDLE = "idle";
    static constexpr const char* DB_MOVE = "walk";
    static constexpr int32_t SORTING_ORDER = 5;
    static constexpr float FIGURE_SCALE = 3.0f;

    void SetData(int32_t id, bool isNotSuit);
    void SetModel(const std::string& path);
    void Born();
    void SetSkelvaneAnimation(const std::string& animationName);
    void SetSkelvaneFlipX(bool flipX);
    void ChangedState(EStateType stateType, const ObjectArray& args = {});
    void GotoSubject(EStateType stateType, PathPoints points);
    void SetReceQueuePoint(const glm::vec3& pos);
    void UnitBinding(Car* car, Teacher* teacher);
    void DoSignInDrop();
    void DoSetOutDrop(bool isByClick);
    void DoPartDrop(int32_t no);
    void RequestDialogPop();

    EStateType StateType() const { return mStateType; }
    int32_t TargetCarId() const { return mTargetCarId; }
    int32_t Id() const { return mId; }
    bool IsNotSuit() const { return mIsNotSuit; }
    const glm::vec3& ReceQueuePos() const { return mReceQueuePos; }
    Car* AttachCar() const;
    Teacher* AttachTeacher() const;
    const StudentCfg* Cfg() const { return mCfg; }
    engine::SkeletonFigure* Figure() const { return mSkelvane.Get(); }
    const std::string& PlayingAnimationName() const { return mPlayingAnimationName; }
    EStateType MachineState() const { return mStateMachine ? mStateMachine->CurrentType() : EStateType::None; }
    bool IsDropPopularity() const { return mIsDropPopularity; }
    const engine::Decimal& PartDropCoin() const { return mPartDropCoin; }
    int32_t PartDropPop() const { return mPartDropPop; }

    bool IsReceQueueCompleted = false;

    // One entry of a student kind's target cars, "[carId, weight]"; false for anything else.
    static bool ReadTargetCar(const std::string& entry, int32_t& carId, int32_t& weight);

protected:
    void LateUpdate() override;

private:
    void ChooseTargetCar();
    bool RefreshCarCfg();

    std::vector<TargetCarRandomObj> mTargetScratch;

    EStateType mStateType = EStateType::None;
    std::unique_ptr<StateMachine> mStateMachine;
    engine::Ref<engine::SkeletonFigure> mSkelvane;
    int32_t mTargetCarId = 0;
    int32_t mId = 0;
    const StudentCfg* mCfg = nullptr;
    bool mIsNotSuit = false;
    std::string mModelPath;
    std::string mPlayingAnimationName;
    glm::vec3 mReceQueuePos{0.0f};
    engine::Ref<Car> mAttachCar;
    engine::Ref<Teacher> mAttachTeacher;
    const CarCfg* mCarCfg = nullptr;
    bool mIsDropPopularity = false;
    engine::Decimal mPartDropCoin;
    int32_t mPartDropPop = 0;
};
