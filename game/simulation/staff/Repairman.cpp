// The repairman's birth, his parked figure and the repair sequence.
#include "simulation/staff/Repairman.h"

#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioConst.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/staff/FrameTimeWait.h"
#include "simulation/staff/RepairmanRestState.h"
#include "simulation/staff/RepairmanWorkState.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/UIMainLink.h"

namespace {
// Carries out a repair as one routine, with the car, the flying figure and the sounds kept in step
// by waits. RepairmanWorkState calls StartWork, which runs Work: it takes the figure, lands it at
// the car, hangs the car's model on it for the last clip, then undoes this and leaves a book.
// _effectPos, saved on landing, places both the figure and the book. The staff figure dressed by
// SetModel takes no part and is put far away.
constexpr glm::vec3 kFigureParking{10000.0f, -1.0f, 10000.0f};
constexpr glm::vec3 kStaffFigurePlace{1000.0f, 1000.0f, 1000.0f};

void PlayLoop(const char* clip) {
    AudioManager::Instance()->PlayAudio(clip, AudioManager::SoundType::Normal, 1.0f, 1.0f, true);
}
void StopLoop(const char* clip) { AudioManager::Instance()->StopSound(clip); }
}  // namespace

void Repairman::OnBorn() {
    mStateMachine = std::make_unique<StateMachine>(std::make_unique<RepairmanRestState>(this));
    mStateMachine->AddState(std::make_unique<RepairmanWorkState>(this));
    // Set by hand to agree with the machine's first state, since ChangedState, which otherwise
    // keeps the two together, is not used here.
    mStateType = EStateType::STAFF_REST;
}

void Repairman::SetModel(const std::string& path) {
    // Staff::SetData passes an empty path, which selects the table row's model. With no row
    // either, the path stays empty and the current figure is kept.
    const std::string& wanted = path.empty() && mCfg ? mCfg->ModelPath : path;
    if (wanted.empty()) return;
    Dress(wanted, SORTING_ORDER);
    if (engine::SkeletonFigure* figure = Figure()) figure->transform().SetPosition(kStaffFigurePlace);
    _modelPath = wanted;
}

Car* Repairman::RepairCar() const { return _car.Get(); }
void Repairman::SetCar(Car* car) { _car = car; }

void Repairman::StartWork() {
    // The work state calls this on every stay while a repair is ordered, so a running sequence
    // must not be started over.
    if (IsWorking()) return;
    _workTask = TaskManager::Instance()->CreateTask(this, Work(), true);
}

// Timed by the frame time, not by the game speed: 0.1 s plus the three clips.
engine::Routine Repairman::Work() {
    // TakeFigure already starts ANI_START at the parking place; the figure is moved to the car
    // after LANDING_WAIT. With clips of 2, 3 and 1.5 s the whole sequence lasts about 6.6 s.
    if (!_repairmanObj) TakeFigure();
    PlayLoop(AudioConst::SHADIAO_FLY);
    co_yield WaitFrameTime(LANDING_WAIT);

    Car* car = _car.Get();
    // Copied now because the car may be gone by the time the book is placed. Without a car the
    // position is the origin.
    _effectPos = car ? car->GetCarLocalPosition() : glm::vec3(0.0f);
    _carPos = car ? car->GetCarPosition() : glm::vec3(0.0f);
    if (engine::SceneObject* figure = _repairmanObj.Get())
        figure->transform().SetLocalPosition({_effectPos.x, -1.0f, _effectPos.z});
    co_yield WaitFrameTime(GameUtils::GetAnimTime(_repairmanAni.Get(), ANI_START));

    StopLoop(AudioConst::SHADIAO_FLY);
    // The car and the animator are fetched again after each wait, since either can vanish while
    // the routine is suspended.
    if (Car* c = _car.Get()) c->ClearAccidentEffect();
    if (engine::Animator* ani = _repairmanAni.Get()) ani->Play(ANI_MIDDLE, 0, 0.0f);
    PlayLoop(AudioConst::SHADIAO_XUXU);
    co_yield WaitFrameTime(GameUtils::GetAnimTime(_repairmanAni.Get(), ANI_MIDDLE));

    StopLoop(AudioConst::SHADIAO_XUXU);
    PlayLoop(AudioConst::SHADIAO_FLY);
    CarryCar(_car.Get());
    if (engine::Animator* ani = _repairmanAni.Get()) ani->Play(ANI_END, 0, 0.0f);
    co_yield WaitFrameTime(GameUtils::GetAnimTime(_repairmanAni.Get(), ANI_END));

    car = _car.Get();
    // Must come before GiveFigureBack: the model may still hang under the figure and would go away
    // with it.
    PutCarBack(car);
    if (car) car->RepairCompleted();
    GiveFigureBack();
    StopLoop(AudioConst::SHADIAO_FLY);
    LeaveBook(car);
    if (SchoolCenter* school = GameCtrl::Instance().SCHCenter()) school->SetRepairmanState(false, false);
    // With the car cleared, the work state starts no further sequence until SetCar hands over
    // another one.
    _car = {};
}

void Repairman::TakeFigure() {
    engine::SceneObject* figure = SceneObjectManager::Instance().GetObject(FIGURE_PATH, "", true, false, 4, 4);
    // Both references stay empty then; the sequence still runs, with its figure steps skipped by
    // their null checks.
    if (figure == nullptr) return;
    BehaviourExtend::SetRoot(figure, GameCtrl::Instance().SceneRoot(), true);
    figure->transform().SetLocalPosition(kFigureParking);
    _repairmanObj = figure;
    _repairmanAni = figure->GetComponent<engine::Animator>();
    if (engine::Animator* ani = _repairmanAni.Get()) ani->Play(ANI_START, 0, 0.0f);
}

// A figure without its car root leaves the car where it stands rather than at the top of the scene.
void Repairman::CarryCar(Car* car) {
    if (car == nullptr) return;
    car->SetCarAnimatorEnbale(false);
    engine::SceneObject* model = car->GetCarObj();
    engine::SceneObject* figure = _repairmanObj.Get();
    engine::SceneObject* root = figure ? figure->FindPath(CAR_ROOT_PATH) : nullptr;
    if (model == nullptr) return;
    if (root == nullptr) {
        LogUtil::LogError("the repairman's figure {0} has no {1}: the car is not carried", FIGURE_PATH, CAR_ROOT_PATH);
        return;
    }
    model->transform().SetParent(&root->transform(), true);
    // Zero places the model exactly on the car root, so it follows that node while ANI_END plays.
    model->transform().SetLocalPosition(glm::vec3(0.0f));
}

void Repairman::PutCarBack(Car* car) {
    if (car == nullptr) return;
    // Done even when CarryCar left the model in place, so the model ends up under its own car
    // either way.
    if (engine::SceneObject* model = car->GetCarObj()) BehaviourExtend::SetRoot(model, &car->transform(), true);
}

void Repairman::LeaveBook(Car* car) {
    CarCenter* cars = GameCtrl::Instance().CCenter();
    engine::SceneObject* book = SceneObjectManager::Instance().GetObject(BOOK_PATH, "", true, false, 4, 4);
    if (book == nullptr) return;
    BehaviourExtend::SetRoot(book, cars ? cars->CachedTransform() : nullptr, true);
    // Set after the parent, because a local position counts from it. _effectPos is the car's local
    // position, hence the car centre as parent.
    book->transform().SetLocalPosition(_effectPos);
    book->transform().SetLocalScale(glm::vec3(BOOK_SCALE));
    if (IUIMain* main = UIMainLink::Get()) main->SetInteractiveItem(_effectPos, car ? car->TheatreId() : -1, book);
}

void Repairman::GiveFigureBack() {
    SceneObjectManager::Instance().DestroyObject(_repairmanObj.Get(), true, false);
    // The empty reference makes the next Work take a figure again, and with it start ANI_START.
    _repairmanObj = {};
    _repairmanAni = {};
}

