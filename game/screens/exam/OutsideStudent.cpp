// The walker of the outside school: his birth at one end of the street, his walk, the tap that hands
// him a leaflet, and his marks.
#include "screens/exam/OutsideStudent.h"

#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/TaskType.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/exam/UIOutsideSchool.h"
#include "screens/main/UIToast.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"

namespace {

// Runs one walker from birth to return. Born places him at one end of the street and starts
// StartLife, which moves him towards _targetPos every frame until he arrives and hands himself
// back. A tap pauses that task, plays a short tween sequence and then resumes the walk, with the
// school door as the new target if he accepted. The street limits, the leaflet count and the door
// come from the UIOutsideSchool panel, which Born looks up anew. _lifeTask and _delayTask hold the
// running routines so that they can be stopped before he leaves.
constexpr float kTapScale = 1.1f;
constexpr float kTapScaleSeconds = 0.1f;
constexpr float kTapPauseSeconds = 0.5f;
constexpr float kExpressionSeconds = 0.4f;
constexpr float kDialogDelaySeconds = 1.0f;
constexpr float kFlyerRise = 50.0f;
constexpr float kFlyerSeconds = 1.0f;

void SetActive(engine::SceneObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// Returns `to` itself once it is within one step, so the walker never overshoots. From x = 0 to x
// = 10 with step 3 the result is 3; from x = 9 it is 10. The zero test keeps the division below
// from running on an empty distance.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta / distance * maxStep;
}

}  // namespace

void OutsideStudent::OnAwake() {
    _flyerGO = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Flyer"));
    _dialogGO = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Dialog"));
    _dialogText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Dialog/Text"));
    _expressionImg = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Expression"));
    _collider = engine::Ref<engine::Image>(sceneObject()->GetComponent<engine::Image>());
}

void OutsideStudent::OnDestroy() {
    StopTasks();
    engine::Tweens::Kill(engine::TweenId(SequenceId()));
}

// The instance id makes the tween id his own, so killing his sequence does not touch those of
// other walkers.
std::string OutsideStudent::SequenceId() const {
    return "OS" + std::to_string(GetInstanceID());
}

void OutsideStudent::SetModel(const std::string& modelPath, int32_t id) {
    _id = id;
    _cfg = ConfigManager::Instance().GetStudenCfg(id);
    // The previous figure goes back before the new one is fetched; otherwise a reused walker would
    // carry two.
    if (engine::UISkeletonFigure* old = _armature.Get())
        SceneObjectManager::Instance().DestroyObject(old->sceneObject());
    engine::UISkeletonFigure* figure = GameCtrl::Instance().GetSkelvane_UIX(modelPath);
    _armature = engine::Ref<engine::UISkeletonFigure>(figure);
    if (figure == nullptr) return;
    BehaviourExtend::SetRoot(figure->sceneObject(), &transform(), true);
    figure->sceneObject()->SetSiblingIndex(0);
    figure->transform().SetLocalScale(glm::vec3(kFigureScale));
    // _flipX outlives the figure, so a new one faces the way the walker is already going.
    figure->SetFlipX(_flipX);
    SetAnimation(DB_MOVE);
}

void OutsideStudent::SetAnimation(const std::string& name) {
    if (engine::UISkeletonFigure* figure = _armature.Get()) figure->animation().Play(name);
}

void OutsideStudent::Born() {
    ClickEventTriggerListener::Get(sceneObject(), "", false)->onClick =
        engine::Action::Bind<&OutsideStudent::onClickSelf>(this);
    // The panel must be found before setBornPos, which reads the street limits from it and does
    // nothing without it.
    _osu = engine::Ref<UIOutsideSchool>(UIManager::Instance().TryGetView<UIOutsideSchool>());
    setBornPos();
    SetActive(_flyerGO.Get(), false);
    SetActive(_dialogGO.Get(), false);
    if (AtlasImage* mark = _expressionImg.Get()) SetActive(mark->sceneObject(), false);
    // The config list gives the lowest and highest speed. With a single entry both ends are equal
    // and the speed is fixed; with an empty list the current MOVE_SPEED stays.
    const std::vector<float> speed = GameConst::OUTSIDESTUDENT_SPEED();
    const float low = speed.size() > 0 ? speed[0] : MOVE_SPEED;
    const float high = speed.size() > 1 ? speed[1] : low;
    MOVE_SPEED = engine::Engine::Instance().random().Range(low, high);
    _isClick = false;
    // An accepted tap switched the raycast target off, so a walker taken from the pool needs it on
    // again.
    if (engine::Image* collider = _collider.Get()) collider->SetRaycastTarget(true);
    StopTasks();
    _lifeTask = Task::Make(this, StartLife());
}

// An integer side of -1 or 0 (the draw includes both): -1 is the street's left end.
void OutsideStudent::setBornPos() {
    const UIOutsideSchool* panel = _osu.Get();
    if (panel == nullptr) return;
    engine::Random& random = engine::Engine::Instance().random();
    const bool left = random.Range(-1, 1) == -1;
    // Index 1 of LimitPosX is the left end and index 0 the right; the two direction fields hold
    // these indices.
    _bornDir = left ? 1 : 0;
    _targetDir = left ? 0 : 1;
    const float bornX = panel->LimitPosX()[left ? 1 : 0];
    _bornPos = {bornX, random.Range(panel->LimitPosY()[1], panel->LimitPosY()[0]), 0.0f};
    setTargetPos(bornX);
    // StartLife tests _nextPos before its first step. A value left from an earlier walk could lie
    // close to the new target and end the walk at once.
    _nextPos = _bornPos;
    transform().SetLocalPosition(_bornPos);
}

void OutsideStudent::setTargetPos(float bornX) {
    const UIOutsideSchool* panel = _osu.Get();
    // The exact comparison of floats holds because setBornPos passes a value copied from the same
    // list.
    const float otherX = bornX == panel->LimitPosX()[1] ? panel->LimitPosX()[0] : panel->LimitPosX()[1];
    engine::Random& random = engine::Engine::Instance().random();
    _targetPos = {otherX, random.Range(panel->LimitPosY()[1], panel->LimitPosY()[0]), 0.0f};
}

void OutsideStudent::setSkelvaneFlipX(bool flip) {
    _flipX = flip;
    if (engine::UISkeletonFigure* figure = _armature.Get()) figure->SetFlipX(flip);
}

// For callers outside the walk: the tasks are stopped first, so that no routine goes on moving a
// walker who is back in the pool.
void OutsideStudent::GiveBack(bool checkPool) {
    StopTasks();
    ReturnObjects(checkPool);
}

// The figure comes from a pool of its own: it goes back there before the walker himself goes.
void OutsideStudent::ReturnObjects(bool checkPool) {
    SceneObjectManager& objects = SceneObjectManager::Instance();
    if (engine::UISkeletonFigure* figure = _armature.Get()) objects.DestroyObject(figure->sceneObject());
    _armature.Reset();
    objects.DestroyObject(sceneObject(), checkPool);
}

void OutsideStudent::StopTasks() {
    if (_lifeTask) _lifeTask->Stop();
    if (_delayTask) _delayTask->Stop();
    _lifeTask.reset();
    _delayTask.reset();
}

engine::Routine OutsideStudent::StartLife() {
    while (true) {
        // The life task ends itself here, so it calls ReturnObjects directly and stops only the
        // delayed dialog. The panel drops him from its list before the object is returned, and
        // co_return must follow at once because he is no longer in use.
        if (glm::distance(_nextPos, _targetPos) < kArriveDistance) {
            if (UIOutsideSchool* panel = _osu.Get()) panel->RemoveStudent(this);
            if (_delayTask) _delayTask->Stop();
            ReturnObjects(false);  // the walk ends here by itself
            co_return;
        }
        const glm::vec3 current = transform().localPosition();
        _nextPos = MoveTowards(current, _targetPos, MOVE_SPEED * engine::Time::deltaTime());
        // A true flip means facing right; a purely vertical step counts as right too. The figure
        // is touched only when the direction changes.
        const bool facingRight = _nextPos.x >= current.x;
        if (facingRight != _flipX) setSkelvaneFlipX(facingRight);
        transform().SetLocalPosition(_nextPos);
        co_yield nullptr;
    }
}

void OutsideStudent::onClickSelf() {
    if (_isClick) return;
    AudioManager::Instance()->PlayAudio("send_leaflets", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    UIOutsideSchool* panel = _osu.Get();
    // This exit comes before _isClick is set, so the same walker can be tapped again once there
    // are leaflets.
    if (panel == nullptr || panel->LeftCount() <= 0) {
        UIToast::ShowToast("传单次数不足");
        if (panel) panel->ShowFinger();
        return;
    }
    PlayerData& player = PlayerData::Instance();
    player.SetLeafletsTime();
    _isClick = true;
    if (engine::Image* collider = _collider.Get()) collider->SetRaycastTarget(false);
    SetAnimation(DB_IDLE);
    // Only a walker who accepts costs a leaflet, counts for the task and joins the school; a
    // refusal changes none of these.
    if (_isSucceed) {
        flyerEffect();
        player.SetLeafletsCount(-1);
        player.UpdateAllTaskMap(TaskType::Leaflets, engine::Decimal(1));
        if (SchoolCenter* school = GameCtrl::Instance().SCHCenter()) school->AddStudent(_id, false);
    }
    const engine::TweenId id(SequenceId());
    engine::Tweens::Kill(id);
    // The walk stands still while the sequence plays, for 0.1 + 0.1 + 0.5 = 0.7 s. Its final
    // callback, isChangeTargetPos, is what resumes the life task, so the sequence must reach its
    // end.
    if (_lifeTask) _lifeTask->Pause();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.SetId(id);
    seq.Append(TweenExtend::DOScaleEx(&transform(), kTapScale, kTapScaleSeconds));
    seq.Append(TweenExtend::DOScaleEx(&transform(), 1.0f, kTapScaleSeconds));
    seq.AppendInterval(kTapPauseSeconds);
    seq.AppendCallback(this, [this] { isChangeTargetPos(); });
    PEventSystem::Instance().BroadcastEvent(PEvent::NewLeaflets, this);
}

void OutsideStudent::isChangeTargetPos() {
    // The door's local position becomes the target and is compared with the walker's own local
    // position, so both need the same parent space. After a refusal he keeps his old target and
    // walks on to the far end.
    if (_isSucceed) {
        if (const UIOutsideSchool* panel = _osu.Get(); panel && panel->DoorTrans())
            _targetPos = panel->DoorTrans()->localPosition();
    }
    SetAnimation(DB_MOVE);
    playExpression();
    if (_lifeTask) _lifeTask->Unpause();
}

void OutsideStudent::playExpression() {
    AtlasImage* mark = _expressionImg.Get();
    if (mark == nullptr) return;
    mark->spriteName(_isSucceed ? "succeed" : "failed");
    SetActive(mark->sceneObject(), true);
    // Starting from zero lets the mark pop up; the OutBack ease goes a little beyond full size
    // before it settles at 1.
    mark->transform().SetLocalScale(glm::vec3(0.0f));
    TweenExtend::DOScaleEx(&mark->transform(), 1.0f, kExpressionSeconds).SetEase(engine::Ease::OutBack);
    // The task is kept in _delayTask so that StopTasks or the end of the walk can cancel a dialog
    // that has not appeared yet.
    if (!_isSucceed) _delayTask = Task::Make(this, DelayDialog());
}

// One second after the refusal the mark gives way to the spoken line, which is empty when the
// student has no config row. Nothing here hides the dialog again; Born does that for the next
// walk.
engine::Routine OutsideStudent::DelayDialog() {
    co_yield engine::WaitForSeconds{kDialogDelaySeconds};
    if (AtlasImage* mark = _expressionImg.Get()) SetActive(mark->sceneObject(), false);
    SetActive(_dialogGO.Get(), true);
    if (engine::Text* line = _dialogText.Get()) line->SetText(_cfg ? _cfg->FailedDialog : "");
}

void OutsideStudent::flyerEffect() {
    engine::SceneObject* flyer = _flyerGO.Get();
    if (flyer == nullptr) return;
    SetActive(flyer, true);
    // Running tweens on the transform are ended before its position is read, so that the start
    // value is not changed by an old move. The leaflet then rises 50 units in one second and fades
    // over the same time if it has a canvas group.
    TweenExtend::DOKillEx(&flyer->transform());
    const glm::vec3 start = flyer->transform().localPosition();
    TweenExtend::DOLocalMoveYEx(&flyer->transform(), start.y + kFlyerRise, kFlyerSeconds);
    if (auto* group = flyer->GetComponent<engine::CanvasGroup>())
        TweenExtend::DOFadeEx(group, 0.0f, kFlyerSeconds);
}
