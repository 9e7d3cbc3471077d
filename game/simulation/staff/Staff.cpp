// The staff base: the shared record, the row, the one-time birth, the figure and the state machine.
#include "simulation/staff/Staff.h"

#include "data/config/ConfigManager.h"
#include "engine/core/Layers.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/world/GameCtrl.h"

// Binds a staff member to its shared record, its figure and its state machine. SetData stores the
// record and its row before Born and SetModel, because subclasses read them there. Later calls
// renew record, row and figure but not the machine, which LateUpdate then drives.
void Staff::SetData(std::shared_ptr<StaffProperty> sp) {
    mData = std::move(sp);
    mCfg = mData ? ConfigManager::Instance().GetStaffCfgByTypeAndLevel(mData->Type, mData->Level) : nullptr;
    Born();
    SetModel("");
}

void Staff::Born() {
    if (mIsBorned) return;
    mIsBorned = true;
    OnBorn();
}

void Staff::SetSkelvaneAnimation(const std::string& animationName) {
    engine::SkeletonFigure* figure = mSkelvane.Get();
    // States may ask for the same clip every frame, as the idle teacher does; without this check
    // it would restart each time and stay on its first frame.
    if (figure == nullptr || mPlayingAnimationName == animationName) return;
    figure->animation().Play(animationName, -1);
    mPlayingAnimationName = animationName;
}

void Staff::SetSkelvaneFlipX(bool flipX) {
    if (engine::SkeletonFigure* figure = mSkelvane.Get()) figure->SetFlipX(flipX);
}

void Staff::ChangedState(EStateType stateType, const ObjectArray& args) {
    mStateType = stateType;
    if (mStateMachine) mStateMachine->TranslateState(stateType, args);
}

void Staff::LateUpdate() {
    if (mStateMachine) mStateMachine->Update();
}

void Staff::Dress(const std::string& path, int32_t sortingOrder) {
    if (engine::SkeletonFigure* old = mSkelvane.Get()) SceneObjectManager::Instance().DestroyObject(old->sceneObject(), true, false);
    mSkelvane = {};
    // A new figure plays nothing yet, so the old name must not block its first clip.
    mPlayingAnimationName.clear();
    engine::SkeletonFigure* figure = GameCtrl::Instance().GetSkelvane(path);
    if (figure == nullptr) return;
    BehaviourExtend::SetRoot(figure->sceneObject(), &transform(), true);
    figure->SetSortingLayerName(engine::Layers::LayerToName(sceneObject()->layer()));
    figure->transform().SetLocalScale(glm::vec3(3.0f));
    figure->SetSortingOrder(sortingOrder);
    mSkelvane = figure;
}
