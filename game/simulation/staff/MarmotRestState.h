// The resting marmot: its standby figure comes up at the standby point, idles in "standby" and shouts
// every MARMOT_STANDBY_CD seconds of frame time; leaving the rest gives the figure back.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "simulation/staff/BaseStaffState.h"

class Marmot;

class MarmotRestState : public BaseStaffState {
public:
    static constexpr float INITIAL_SHOUT_CD = 30.0f;

    explicit MarmotRestState(Marmot* owner);
    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;
    void OnExit(const ObjectArray& args) override;

    engine::SceneObject* StandByGo() const { return _standByGo.Get(); }
    const std::string& CurrentAniName() const { return _currentAniName; }

private:
    void PlayAni(const char* name);
    float NormalizedTime() const;

    engine::Ref<engine::SceneObject> _standByGo;
    engine::Ref<engine::Animator> _animator;
    int32_t _changeState = 1;  // 1 while the entrance is still to come or running
    float _aniCD = INITIAL_SHOUT_CD;
    std::string _currentAniName;
};
