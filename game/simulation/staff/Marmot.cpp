// The marmot's birth (its two states and its collecting figure) and its parked staff figure.
#include "simulation/staff/Marmot.h"

#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/staff/MarmotRestState.h"
#include "simulation/staff/MarmotWorkState.h"
#include "simulation/world/GameCtrl.h"

// Sets the marmot up in its rest state with a work state beside it, and takes the collecting
// figure from the object pool unless one is already held. The state getters look up what is
// registered here, so they give null before birth.
void Marmot::OnBorn() {
    mStateMachine = std::make_unique<StateMachine>(std::make_unique<MarmotRestState>(this));
    mStateMachine->AddState(std::make_unique<MarmotWorkState>(this));
    mStateType = EStateType::STAFF_REST;
    if (!_marmotObj) _marmotObj = TakeParkedFigure(MARMOT_FIGURE_PATH);
}

void Marmot::SetModel(const std::string& path) {
    // An empty path falls back to the configured model; if that is missing too, the current look
    // stays.
    const std::string& wanted = path.empty() && mCfg ? mCfg->ModelPath : path;
    if (wanted.empty()) return;
    Dress(wanted, SORTING_ORDER);
    _modelPath = wanted;
}

MarmotRestState* Marmot::RestState() const {
    return mStateMachine ? static_cast<MarmotRestState*>(mStateMachine->GetState(EStateType::STAFF_REST)) : nullptr;
}

MarmotWorkState* Marmot::WorkState() const {
    return mStateMachine ? static_cast<MarmotWorkState*>(mStateMachine->GetState(EStateType::STAFF_WORK)) : nullptr;
}

engine::SceneObject* Marmot::TakeParkedFigure(const char* path) {
    engine::SceneObject* figure = SceneObjectManager::Instance().GetObject(path, "", true, false, 4, 4);
    if (figure == nullptr) return nullptr;
    BehaviourExtend::SetRoot(figure, GameCtrl::Instance().SceneRoot(), true);
    // Placed after SetRoot because the parking position is local to the scene root.
    figure->transform().SetLocalPosition(FIGURE_PARKING);
    return figure;
}
