// A car: dressing, the pick-up and the readiness of its three partners, the lesson's life script, the
// end of a lesson and the per-frame speed, effects and gossip.
#include "simulation/cars/Car.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Ease.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/cars/CarClickItem.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"
#include "simulation/world/UIMainLink.h"

namespace {
// Takes one car from SetData, which loads its model and calls Born, through pick-up and lesson to
// its return to the car center. Car, teacher and student each set a ready flag, and a shake that
// ends with all three set asks the main UI for the set-out prompt. SetOut then starts LifeProcess,
// which works through a list of instant commands and animator states and ends in a completed
// lesson or an accident. OnUpdate runs beside these tasks and passes the game speed to the
// animator, effect and sound.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// The part after the first ":", empty when there is none.
std::string_view Argument(const std::string& command) {
    // The first colon splits, so later ones stay in the argument: "sound:horn" gives "horn" and
    // "a:b:c" gives "b:c". The view points into the command, which has to outlive it.
    const size_t colon = command.find(':');
    return colon == std::string::npos ? std::string_view{} : std::string_view(command).substr(colon + 1);
}
// Reads plain digits, so a sign, a space or a trailing letter fails. On failure out keeps its old
// value, which lets ShowSubjectPass pass a member directly.
bool ParseInt(std::string_view text, int32_t& out) {
    // Nine digits reach at most 999999999, which fits an int32_t, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}
}  // namespace

Teacher* Car::AttachTeacher() const { return mAttachTeacher.Get(); }
Student* Car::AttachStudent() const { return mAttachStudent.Get(); }
CarClickItem* Car::ClickItem() const { return mCarClickItem.Get(); }

// The tasks and the update callback work on this object, so all of them have to end before it
// goes.
void Car::OnDestroy() {
    StopTask(mPickUpTask);
    StopTask(mLifeTask);
    StopTask(mAccidentTask);
    // The flag covers a car destroyed before Born registered it, and HasInstance a shutdown in
    // which the app went first.
    if (mUpdateRegistered && App::HasInstance())
        App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&Car::OnUpdate>(this));
    mUpdateRegistered = false;
}

// Takes the slot by reference and empties it, so stopping a task twice or one never started does
// nothing.
void Car::StopTask(TaskPtr& task) {
    if (task) task->Stop();
    task.reset();
}

void Car::SetData(int32_t id) {
    mId = id;
    mCfg = ConfigManager::Instance().GetCarCfg(id);
    if (mCfg == nullptr) LogUtil::LogError("Car {0}: no row in the Car table; the car has no model", id);
    // Comes before Born, which switches on the animator found here. An id without a row passes an
    // empty path, so the car still lives and updates, but without a model.
    SetModel(mCfg ? mCfg->ModelPath : std::string());
    Born();
}

void Car::SetModel(const std::string& path) {
    // Keeps a model that is already loaded, so setting the same car again does not send it through
    // the object manager.
    if (!mModelPath.empty() && mModelPath == path) return;
    if (!mModelPath.empty()) {
        SceneObjectManager::Instance().DestroyObject(mCarObj.Get(), true, false);
        StopEffect(mSpeedUpPPS);
        StopEffect(mSpeedDownPPS);
        mCarObj = {};
        mAnimator = {};
    }
    mModelPath = path;
    engine::SceneObject* model = path.empty() ? nullptr : SceneObjectManager::Instance().GetObject(path, "", true, false, 4, 4);
    if (model == nullptr) {
        LogUtil::LogError("mModelPath:{0}", path);
        return;
    }
    mCarObj = model;
    mAnimator = model->GetComponent<engine::Animator>();
    BehaviourExtend::SetRoot(model, &transform(), true);
}

void Car::Born() {
    App::Instance()->RegisterUpdate(UpdateCallback::Bind<&Car::OnUpdate>(this));
    mUpdateRegistered = true;
    SetCarAnimatorEnbale(true);
    // The car's place among its siblings selects its item: the third child has index 2 and asks
    // for item 2.
    if (IUIMain* main = UIMainLink::Get()) mCarClickItem = main->GetAccidentItem(SiblingIndex());
    if (CarClickItem* item = mCarClickItem.Get()) item->SetData(this);
}

int32_t Car::SiblingIndex() const {
    engine::Transform* parent = transform().parent();
    // Gives 0 without a parent, the same answer as for a first child.
    if (parent == nullptr) return 0;
    engine::SceneObject* p = parent->sceneObject();
    for (size_t i = 0; i < p->childCount(); ++i)
        if (p->GetChild(i) == sceneObject()) return static_cast<int32_t>(i);
    return 0;
}

void Car::SetCarAnimatorEnbale(bool enable) {
    if (engine::Animator* anim = mAnimator.Get()) anim->SetEnabled(enable);
}

void Car::UnitBinding(Teacher* teacher, Student* student) {
    mAttachTeacher = teacher;
    mAttachStudent = student;
}

void Car::Go2PickUp() {
    CarReady(false);
    // A drive still running from an earlier call would report the car ready on its own, so it is
    // stopped before the new one starts.
    StopTask(mPickUpTask);
    mPickUpTask = TaskManager::Instance()->CreateTask(this, PickUpProcess(), true);
}

// A model without the state (or without an animator) ends the drive at once, so the lesson goes on.
engine::Routine Car::PickUpProcess() {
    engine::Animator* anim = mAnimator.Get();
    if (anim == nullptr || !anim->Play(PICK_UP_STATE, 0, 0.0f)) {
        LogUtil::LogError("Car {0}: the model {1} cannot play \"{2}\"", mId, mModelPath, PICK_UP_STATE);
        CarReady(true);
        co_return;
    }
    while (true) {
        // Fetched again after each frame, because the model and its animator can go while the
        // routine is suspended; the drive then counts as finished.
        anim = mAnimator.Get();
        if (anim == nullptr || anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) {
            CarReady(true);
            co_return;
        }
        co_yield nullptr;
    }
}

void Car::CarReady(bool ready) {
    mIsCarReady = ready;
    if (!mIsTeacherReady && !mIsStudentReady) return;
    if (mIsTeacherReady)
        if (Teacher* teacher = AttachTeacher()) teacher->ChangedState(EStateType::TCHR_TEACHING);
    if (mIsStudentReady)
        if (Student* student = AttachStudent()) student->ChangedState(EStateType::STD_SUBJECT_23);
    DoShake();
}

// Teacher and car can be ready in either order. If the car was first, the teacher starts teaching
// here; if the teacher was first, CarReady makes the change.
void Car::TeacherReady(bool ready) {
    mIsTeacherReady = ready;
    Teacher* teacher = AttachTeacher();
    if (teacher) teacher->SetSkelvaneAnimation(Staff::DB_IDLE);
    if (mIsTeacherReady && mIsCarReady) {
        if (teacher) teacher->ChangedState(EStateType::TCHR_TEACHING);
        DoShake();
    }
}

// The student's side of the same meeting, independent of the teacher: a student who finds the car
// ready changes state even if the teacher is still on the way.
void Car::StudentReady(bool ready) {
    mIsStudentReady = ready;
    Student* student = AttachStudent();
    if (ready && student) student->SetSkelvaneAnimation(Student::DB_IDLE);
    if (mIsStudentReady && mIsCarReady) {
        if (student) student->ChangedState(EStateType::STD_SUBJECT_23);
        DoShake();
    }
}

// Without a model there is nothing to shake: the door check follows at once.
void Car::DoShake() {
    engine::SceneObject* model = mCarObj.Get();
    if (model == nullptr) {
        OnCarShakeCompleted();
        return;
    }
    // A partner may become ready during a running shake. That shake is killed so that two tweens
    // do not drive the same scale, and the new one reports in its place.
    if (mShakeTw.IsActive() && mShakeTw.IsPlaying()) {
        TweenExtend::DOKillEx(&model->transform(), false);
        mShakeTw = {};
    }
    model->transform().SetLocalScale(glm::vec3(1.0f, 1.0f, 0.9f));
    mShakeTw = TweenExtend::DOScaleZEx(&model->transform(), 1.1f, 1.0f);
    mShakeTw.SetEase(engine::Ease::InOutBack).OnComplete(engine::Action::Bind<&Car::OnCarShakeCompleted>(this));
}

// Flags are read at the end of the shake. With car and teacher ready, the first shake ends here
// without effect; when the student follows, the next one closes the door and asks to set out.
void Car::OnCarShakeCompleted() {
    if (!(mIsCarReady && mIsTeacherReady && mIsStudentReady)) return;
    AudioManager::Instance()->PlayAudio("close_door", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    if (IUIMain* main = UIMainLink::Get()) main->ShowSetOutPop(this);
}

void Car::SetOut(std::vector<std::string> lifeAnimNames, bool isFailed, int32_t accidentPhase) {
    // The script and its outcome are stored before the task is created, since LifeProcess works
    // from these members.
    mLifeAnimNames = std::move(lifeAnimNames);
    mIsFailed = isFailed;
    mAccidentPhase = accidentPhase;
    StopTask(mLifeTask);
    mLifeTask = TaskManager::Instance()->CreateTask(this, LifeProcess(), true);
}

engine::Routine Car::LifeProcess() {
    // A pick-up still running would later call CarReady(true) and shake the car in the middle of
    // its lesson.
    StopTask(mPickUpTask);
    mDepartFlag = true;
    while (!mLifeAnimNames.empty()) {
        // A copy, because the front entry is erased below and the list is a member that may change
        // while the routine waits.
        const std::string command = mLifeAnimNames.front();
        if (!HandleCommand(command)) {
            engine::Animator* anim = mAnimator.Get();
            if (anim != nullptr && anim->Play(command, 0, 0.0f)) {
                // Gives the animator a frame to enter the new state; read at once, the time could
                // still be that of the finished state before it, and the wait would end
                // immediately.
                co_yield nullptr;
                while ((anim = mAnimator.Get()) != nullptr && anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
                    co_yield nullptr;
            } else {
                LogUtil::LogError("Car {0}: the model {1} has no state \"{2}\"; the state is skipped", mId,
                                  mModelPath, command);
            }
            // Also runs for a state the model lacks, so a skipped "_end" state still lets the next
            // car depart.
            OnStateCompleted(command);
        }
        if (!mLifeAnimNames.empty()) mLifeAnimNames.erase(mLifeAnimNames.begin());
    }
    mLifeAnimNames.clear();
    OnEndLife();
}

// The commands that take no time; false for an animator state.
bool Car::HandleCommand(const std::string& command) {
    int32_t number = 0;
    if (command.starts_with("drop:")) {
        if (ParseInt(Argument(command), number))
            if (Student* student = AttachStudent()) student->DoPartDrop(number);
        return true;
    }
    if (command.starts_with("sound:")) {
        PlayScriptSound(std::string(Argument(command)));
        return true;
    }
    if (command.starts_with("effect:")) {
        // An empty path stops here, because PlayScriptEffect would end the running effect before
        // adding a new one.
        if (command.find(':') + 1 < command.size()) PlayScriptEffect(std::string(Argument(command)));
        return true;
    }
    if (command.starts_with("sub_pass:")) {
        ShowSubjectPass(std::string(Argument(command)));
        return true;
    }
    return false;
}

void Car::PlayScriptSound(const std::string& name) {
    // Kept so that OnUpdate can tell whether the source still plays this clip.
    mSoundName = name;
    if (name.empty()) return;
    mAudioSource = AudioManager::Instance()->PlayAudio(name, AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
}

void Car::PlayScriptEffect(const std::string& path) {
    mEffectPath = path;
    if (ParticlePoolService* previous = mAttachPPS.Get())
        if (previous->IsPlaying()) previous->StopAndDestroy();
    // Without a model the effect hangs on the car itself.
    engine::Transform* root = mCarObj ? &mCarObj->transform() : &transform();
    ParticlePoolService* effect = SceneObjectManager::Instance().AddEffect("Map/" + path, root, false, true);
    mAttachPPS = effect;
    if (effect == nullptr) return;
    // Set before Play, so the limit is in place from the start of the run.
    effect->SetMaxTime(SCRIPT_EFFECT_MAX_TIME);
    effect->Play();
}

void Car::ShowSubjectPass(const std::string& phaseText) {
    // "5" sets the phase to 5; text that is no number leaves both the phase and its row as they
    // were.
    if (!ParseInt(phaseText, mCarPhase)) return;
    mCarLifeCfg = ConfigManager::Instance().GetCarLifeCfg(mCarPhase);
    if (mCarLifeCfg == nullptr || mCarLifeCfg->EndFloorTween.empty()) return;
    IUIMain* main = UIMainLink::Get();
    if (main == nullptr) return;
    engine::Transform* point = mCarLifeCfg->EndFloorPoint.empty()
                                   ? nullptr
                                   : GameCtrl::Instance().GetSubjectPassPoint(mCarLifeCfg->EndFloorPoint);
    mSubjectPassPoint = point;
    // Without a named or existing point the item appears at the car's own position.
    main->ShowSubjectPassItem(point ? point->position() : GetCarPosition(), mCarLifeCfg->EndFloorTween);
}

void Car::OnStateCompleted(const std::string& state) {
    const bool failed = EndsWith(state, "_FAIL");
    // Releases the next departure once per life: the first state ending in "_end" or "_FAIL" does
    // it, and the cleared flag makes later ones pass.
    if (mDepartFlag && (failed || EndsWith(state, "_end"))) {
        mDepartFlag = false;
        if (CarCenter* center = GameCtrl::Instance().CCenter()) center->IsCanDepart = true;
    }
    // Kept for OnEndLife, which gives the failed state to the accident.
    if (failed) mFailedAnim = state;
}

// A life without failure completes the lesson here. A failed one keeps teacher and student
// attached and goes on as an accident.
void Car::OnEndLife() {
    if (!mIsFailed) {
        OnCarTaskCompleted(true);
        return;
    }
    mAccidentPhase = 0;
    StartAccident(0, mFailedAnim);
}

void Car::OnCarTaskCompleted(bool isSucc) {
    if (CarClickItem* item = mCarClickItem.Get())
        if (item->IsShow()) item->Hide();
    GameCtrl& ctrl = GameCtrl::Instance();
    int32_t graduateKind = 0;
    if (Student* student = AttachStudent()) {
        // Read before the student is sent off and the ref emptied, since the graduate entry below
        // needs the kind.
        graduateKind = student->Id();
        // The student leaves the queue before changing state, so the queue does not hold one who
        // is already leaving school.
        if (ctrl.Sub23Center()) ctrl.Sub23Center()->ExitQueue(student);
        student->ChangedState(EStateType::STD_OUT_SCHOOL);
        mAttachStudent = {};
    }
    if (Teacher* teacher = AttachTeacher()) {
        if (ctrl.SCHCenter()) ctrl.SCHCenter()->RecycleTeacher(teacher);
        mAttachTeacher = {};
    }
    // Success alone is not enough: a car without a student leaves the kind at 0 and adds no
    // graduate.
    if (isSucc && graduateKind != 0) PlayerData::Instance().AddGraduatesStudents({graduateKind});
    // Last, when both partners are detached, so the car goes back to the center without old refs.
    if (ctrl.CCenter()) ctrl.CCenter()->RecycleCar(this);
}

void Car::OnUpdate() {
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    // Normal speed while no runtime data exists.
    const float speed = runtime ? runtime->GameSpeed : 1.0f;
    if (engine::Animator* anim = mAnimator.Get()) anim->SetSpeed(speed);
    if (ParticlePoolService* effect = mAttachPPS.Get())
        if (effect->IsPlaying()) effect->SetPlaySpeed(speed);
    // A pooled source may have been handed to another sound once the script's clip ended.
    if (engine::AudioSource* source = mAudioSource.Get()) {
        if (source->isPlaying() && source->clip() && source->clip()->name() == mSoundName) source->SetPitch(speed);
    }
    UpdateSpeedEffects(speed);
    if (!mIsAccidentNow && mAttachStudent && mAttachTeacher) {
        // Counts frame time without the game speed, so gossip does not come faster when the game
        // does. The timer stands still during an accident or while a partner is missing.
        mDialogTimer -= engine::Time::deltaTime();
        if (mDialogTimer <= 0.0f) RequestDialogPop(false);
    }
    if (CarClickItem* item = mCarClickItem.Get()) item->OnUpdate();
}

// A boost wins over the magneto effect: with both flags set and speed 2 the speed-up effect plays
// and the other stops. At speed 1 the boost flag is not enough, and the magneto check decides.
void Car::UpdateSpeedEffects(float speed) {
    if (!mCarObj) return;
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    if (runtime == nullptr) return;
    if (speed > 1.0f && runtime->IsBoosting) {
        if (!mIsAccidentNow) PlayLoopEffect(mSpeedUpPPS, "Map/Effect/speedup");
        StopEffect(mSpeedDownPPS);
        return;
    }
    StopEffect(mSpeedUpPPS);
    if (runtime->IsMagnetoEffecting && !mIsAccidentNow) {
        PlayLoopEffect(mSpeedDownPPS, "Map/Effect/speeddown");
    } else {
        StopEffect(mSpeedDownPPS);
    }
}

// The slot keeps its effect after a stop, so the next start plays the same object again instead of
// adding another. Needs a model, which UpdateSpeedEffects checks before calling.
ParticlePoolService* Car::PlayLoopEffect(engine::Ref<ParticlePoolService>& slot, const char* path) {
    ParticlePoolService* effect = slot.Get();
    if (effect == nullptr) {
        effect = SceneObjectManager::Instance().AddEffect(path, &mCarObj->transform(), true, true);
        slot = effect;
    }
    if (effect && !effect->IsPlaying()) effect->Play();
    return effect;
}

void Car::StopEffect(engine::Ref<ParticlePoolService>& slot) {
    if (ParticlePoolService* effect = slot.Get())
        if (effect->IsPlaying()) effect->Stop();
}

void Car::RequestDialogPop(bool isForceReq) {
    engine::SceneObject* model = mCarObj.Get();
    if (model == nullptr || mCfg == nullptr || mCfg->Gossips.empty()) return;
    // Restarted before the UI is asked, so a refused request also waits a full interval instead of
    // asking again in the next frame.
    mDialogTimer = GOSSIP_INTERVAL;
    IUIMain* main = UIMainLink::Get();
    // The UI has to accept before a line is drawn, so a refused request uses no random number.
    if (main == nullptr || !main->RequestShowDialog(&model->transform(), EDialogType::CAR, isForceReq)) return;
    const int32_t line = SimRandom::Instance().Range(0, static_cast<int32_t>(mCfg->Gossips.size()));
    main->SetDialogContent(&model->transform(), EDialogType::CAR, mCfg->Gossips[static_cast<size_t>(line)]);
}

// Gives the origin without a model, which a caller cannot tell from a car that stands there.
glm::vec3 Car::GetCarPosition() const { return mCarObj ? mCarObj->transform().position() : glm::vec3(0.0f); }
glm::vec3 Car::GetCarLocalPosition() const {
    return mCarObj ? mCarObj->transform().localPosition() : glm::vec3(0.0f);
}
