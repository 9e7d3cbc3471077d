// The marmot's rest: the entrance, the idling and the shouts of its standby figure.
#include "simulation/staff/MarmotRestState.h"

#include "data/config/GameConst.h"
#include "engine/runtime/Time.h"
#include "framework/scene/SceneObjectManager.h"
#include "simulation/staff/Marmot.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Runs the marmot's standby figure while the actor itself is parked far away. OnEnter takes a
// figure and sets the shout countdown; OnStay plays the entrance while _changeState is 1, then
// alternates idling and shouting; OnExit gives the figure back. _currentAniName holds the clip
// last asked for, so a clip is started on a change and not restarted every frame.
constexpr glm::vec3 kActorParking{10000.0f, 10000.0f, 10000.0f};
constexpr const char* kEntrance = "standby_start";
constexpr const char* kIdle = "standby";
constexpr const char* kShout = "shout";
}  // namespace

MarmotRestState::MarmotRestState(Marmot* owner) : BaseStaffState(owner, EStateType::STAFF_REST) {}

void MarmotRestState::OnEnter(const ObjectArray& args) {
    Owner->transform().SetPosition(kActorParking);
    _aniCD = GameConst::MARMOT_STANDBY_CD();
    if (!_standByGo) {
        _standByGo = Marmot::TakeParkedFigure(Marmot::STANDBY_FIGURE_PATH);
        _animator = _standByGo ? _standByGo->GetComponentInChildren<engine::Animator>() : nullptr;
    }
    // _changeState outlives OnExit: once an entrance has finished, a first argument of 1 brings it
    // back.
    if (!args.empty()) _changeState = ParamAt<int>(args, 0, _changeState);
}

void MarmotRestState::OnStay(const ObjectArray&) {
    engine::SceneObject* figure = _standByGo.Get();
    if (figure == nullptr || !_animator) return;
    if (_currentAniName != kEntrance && _changeState == 1) {
        if (engine::Transform* point = GameCtrl::Instance().MamortStandbyPoint())
            figure->transform().SetLocalPosition(point->position());
        PlayAni(kEntrance);
    }
    if (_currentAniName == kEntrance && NormalizedTime() >= 1.0f) ++_changeState;
    if (_changeState == 1) return;
    _aniCD -= engine::Time::deltaTime();
    if (_aniCD > 0.0f) {
        if (_currentAniName != kIdle) PlayAni(kIdle);
        return;
    }
    // The countdown restarts only when the shout has ended: with a cooldown of 30 and a 2 s shout,
    // shouts begin about 32 s apart.
    if (_aniCD < 0.0f && _currentAniName != kShout) {
        PlayAni(kShout);
    } else if (_currentAniName == kShout && NormalizedTime() >= 1.0f) {
        _aniCD = GameConst::MARMOT_STANDBY_CD();
    }
}

void MarmotRestState::OnExit(const ObjectArray&) {
    SceneObjectManager::Instance().DestroyObject(_standByGo.Get(), true, false);
    _standByGo = {};
    _animator = {};
    // If the old name stayed, OnStay would take that clip as already playing and not start it on
    // the next figure.
    _currentAniName.clear();
}

void MarmotRestState::PlayAni(const char* name) {
    if (engine::Animator* animator = _animator.Get()) animator->Play(name, 0, 0.0f);
    _currentAniName = name;
}

float MarmotRestState::NormalizedTime() const {
    const engine::Animator* animator = _animator.Get();
    return animator ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
}
