// Base of every staff member walking the school (teachers, the marmot, the repairman): it shares the
// saved record of its staff type with the player data, reads the table row of that type and level,
// builds its state machine once (in the subclass's OnBorn) and wears a skeletal figure.
#pragma once

#include <memory>
#include <string>

#include "data/config/StaffCfg.h"
#include "data/player/StaffProperty.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Ref.h"
#include "framework/core/EStateType.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/StateMachine.h"

class Staff : public PBehaviour {
public:
    static constexpr const char* DB_IDLE = "idle";
    static constexpr const char* DB_MOVE = "walk";

    // Keeps `sp` (shared, not copied), reads its row, is born once and dresses itself.
    virtual void SetData(std::shared_ptr<StaffProperty> sp);
    virtual void Born();
    virtual void OnBorn() {}
    virtual void SetModel(const std::string& /*path*/) {}
    virtual void SetSkelvaneAnimation(const std::string& animationName);
    virtual void SetSkelvaneFlipX(bool flipX);
    virtual void ChangedState(EStateType stateType, const ObjectArray& args = {});

    int32_t Type() const { return mData ? mData->Type : 0; }
    int32_t Level() const { return mData ? mData->Level : 0; }
    EStateType StateType() const { return mStateType; }
    EStateType MachineState() const { return mStateMachine ? mStateMachine->CurrentType() : EStateType::None; }
    const StaffCfg* Cfg() const { return mCfg; }
    StaffProperty* Data() const { return mData.get(); }
    engine::SkeletonFigure* Figure() const { return mSkelvane.Get(); }
    const std::string& PlayingAnimationName() const { return mPlayingAnimationName; }

protected:
    void LateUpdate() override;
    // Gives the current figure back to its pool and takes "Skelvane/{path}" with that sorting order.
    void Dress(const std::string& path, int32_t sortingOrder);

    EStateType mStateType = EStateType::None;
    std::unique_ptr<StateMachine> mStateMachine;
    engine::Ref<engine::SkeletonFigure> mSkelvane;
    std::string mPlayingAnimationName;
    std::shared_ptr<StaffProperty> mData;
    const StaffCfg* mCfg = nullptr;
    bool mIsBorned = false;
};
