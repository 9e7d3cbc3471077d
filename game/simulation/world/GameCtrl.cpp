// The game controller: the building of the school at start and at the entry into play, the tick of
// the centres, and the directory of the scene's points and centres.
#include "simulation/world/GameCtrl.h"

#include <string_view>

#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "framework/app/App.h"
#include "framework/core/PEventSystem.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/GOPConst.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/util/BehaviourExtend.h"
#include "guide/DialogueCenter.h"
#include "guide/GuideManager.h"
#include "guide/RedDotManager.h"
#include "guide/TaskMgr.h"
#include "screens/main/UIMain.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/guest/GuestCenter.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Subject1Center.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/Map.h"
#include "simulation/world/SimRandom.h"

namespace {
// Loads (when needed), initialises and shows a panel; nothing when its template does not load.
void ShowPanel(std::string_view name, const ObjectArray& params) {
    // Init runs at each call, before Show and also for a panel that was loaded earlier, so a panel
    // opened through here must bear a repeated Init.
    BaseUI* panel = UIManager::Instance().AddView(name);
    if (panel == nullptr) return;
    panel->Init();
    panel->Show(params);
}

}  // namespace

GameCtrl::GameCtrl() = default;
GameCtrl::~GameCtrl() = default;

// The centres go first: they hold handles into the scene, which a test may end before the controller.
// The two that handle events leave the bus here, not in their destructors, which also run at the exit
// of the process, when the bus may be gone already.
void GameCtrl::OnDispose() {
    // The callback is bound from the same method, object and owner as in StartGame, so that it
    // equals the entry registered there. Removing it before the resets keeps the tick from meeting
    // half-released centres.
    if (App::HasInstance()) App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&GameCtrl::OnUpdate>(this, engine::Owner::None()));
    if (PEventSystem::HasInstance()) {
        // This has to precede the resets below: after them get() gives null and the bus could no
        // longer tell whose events to drop.
        PEventSystem::Instance().UnRegisterEvents(mCCenter.get());
        PEventSystem::Instance().UnRegisterEvents(mSCHCenter.get());
    }
    // The six centres go in the reverse order of their building, so a centre built later can still
    // reach the earlier ones while it is destroyed. Its own accessor already answers null then,
    // because reset() empties the pointer before it deletes the object.
    mGstCenter.reset();
    mCCenter.reset();
    mSCHCenter.reset();
    mSub23Center.reset();
    mSub1Center.reset();
    mReceCenter.reset();
    mRedDotCtrl.reset();
    mDialogCenter.reset();
}

void GameCtrl::StartGame() {
    DeclarePools();
    if (!mRedDotCtrl) mRedDotCtrl = std::make_unique<RedDotManager>();
    mRedDotCtrl->ReInitRedDot();
    // Every FindBelowRoot call starts from this root. If it were found later, the drop points,
    // camera, pass points and centre nodes would all come back null.
    FindSceneRoot();
    FindDropPoints();
    RegisterSceneCamera();
    FindPassPoints();
    mMarmotStandbyPoint = engine::Ref<engine::Transform>(FindBelowRoot("AssistPoints/GroundhogStandbyPoint"));
    mDropPiePoint = engine::Ref<engine::Transform>(FindBelowRoot("AssistPoints/DropPiePoint"));
    PlayerData::Instance().Create();
    mDialogCenter = std::make_unique<DialogueCenter>();
    InitMap();
    InitRecepction();
    InitSub1();
    InitSub23();
    TaskMgr::Instance().InitTask();
    // Registered once the title's centres are built. From here the tick runs behind the title
    // screen too, while the school, car and guest centres are still null.
    App::Instance()->RegisterUpdate(UpdateCallback::Bind<&GameCtrl::OnUpdate>(this, engine::Owner::None()));
    ChangedBGM("bgm_main");
    OpenTitleScreen();
}

// The title's tap enters the school (at once, or after the opening comic on a first run).
void GameCtrl::OpenTitleScreen() {
    engine::Log::Info("[start] title screen");
    ShowPanel("UIStartUp", {});
}

void GameCtrl::EnterGame() {
    // The sign of having entered is the school centre itself, so the guard holds from the moment
    // InitSchoolCenter has stored it, not from the start of this method.
    if (IsGameEntered()) return;
    GuideManager& guides = GuideManager::Instance();
    guides.ClearAllGuide();
    guides.InitLocalGuides();
    // Set before UIMain is shown, so that the screen finds the flag already in place. The flag is
    // static and is not set back to false here.
    if (!guides.mStrongGuideList.empty()) UIMain::IS_SHOWED_CALENDAR = true;  // no opening sign in a tutorial run
    engine::Log::Info("[start] school entered");
    // The main screen comes before the three centres of play, so their constructors can already
    // reach it. In return, its Init and Show meet null from SCHCenter, CCenter and GstCenter,
    // while the reception and subject centres exist.
    ShowPanel("UIMain", {});
    InitSchoolCenter();
    InitCarCenter();
    InitGuestCenter();
    // StartGame has already chosen this track, so the call changes something only if another one
    // was switched on in between.
    ChangedBGM("bgm_main");
}

void GameCtrl::OnUpdate() {
    mGCTimer += engine::Time::deltaTime();
    if (mGCTimer >= GC_INTERVAL) mGCTimer = 0.0f;  // the run time has no collector to ask
    // The null checks are needed because ticking begins at the title, before EnterGame has made
    // the school and guest centres. The car centre is not ticked from here.
    if (mSCHCenter) mSCHCenter->Update();
    if (mReceCenter) mReceCenter->Update();
    if (mSub1Center) mSub1Center->Update();
    if (mSub23Center) mSub23Center->Update();
    // Speech runs on unscaled time, so a changed time scale does not stretch or shorten the
    // bubbles.
    if (mDialogCenter) mDialogCenter->Update(engine::Time::unscaledDeltaTime());
    if (mGstCenter) mGstCenter->Update();
}

DropPoint* GameCtrl::GetDropPoint(int32_t no) const {
    // The lower bound is tested first, so the cast never sees a negative number. With five points,
    // 1 to 5 are in range and 0 and 6 give null. A number in range gives null too when
    // FindDropPoints left its slot empty.
    if (no < 1 || static_cast<size_t>(no) > mDropPoints.size()) return nullptr;
    return mDropPoints[static_cast<size_t>(no - 1)].Get();
}

engine::Transform* GameCtrl::GetSubjectPassPoint(const std::string& name) const {
    auto it = mSubjectPassPointMap.find(name);
    return it == mSubjectPassPointMap.end() ? nullptr : it->second.Get();
}

void GameCtrl::ResDrop(int32_t no, const engine::Decimal& coin, int32_t popularity) {
    DropPoint* point = GetDropPoint(no);
    if (point == nullptr) {
        LogUtil::LogError("drop point {0} does not exist below Scene/DropPoint", no);
        return;
    }
    point->ResDrop(coin, popularity);
}

bool GameCtrl::OnEvent(PEvent, const PEventInfo&) { return true; }

void GameCtrl::ChangedBGM(const std::string& bgm) {
    // The empty check lets the very first request through whatever its name. The name is noted
    // before playing and without regard to the outcome, so a repeated request for the same track
    // does not start it again.
    if (!mCurrentBGM.empty() && mCurrentBGM == bgm) return;
    mCurrentBGM = bgm;
    AudioManager::Instance()->PlayAudio(bgm, AudioManager::SoundType::BGM, 1.0f, 1.0f, false);
}

engine::SkeletonFigure* GameCtrl::GetSkelvane(const std::string& path) {
    auto* figure = SceneObjectManager::Instance().GetObject<engine::SkeletonFigure>(
        engine::Format("Skelvane/{0}", path), engine::Format("DB_{0}", path), true, true, 2, 2);
    // One handle serves both figure methods and holds just the figure taken last; it is replaced
    // even when the template gave nothing.
    mSkelvane = engine::Ref<engine::Component>(figure);
    return figure;
}

engine::UISkeletonFigure* GameCtrl::GetSkelvane_UIX(const std::string& path) {
    // The pool name differs from the scene variant's: for a path "cat" it is DB_UIX_cat here and
    // DB_cat there, so the two figure types do not share a pool.
    auto* figure = SceneObjectManager::Instance().GetObject<engine::UISkeletonFigure>(
        engine::Format("Skelvane(UIX)/{0}", path), engine::Format("DB_UIX_{0}", path), true, true, 2, 2);
    mSkelvane = engine::Ref<engine::Component>(figure);
    return figure;
}

namespace {
// The id text as a whole decimal number; false (nothing shown) for a text that is not one.
bool ParseId(const std::string& text, int32_t& id) {
    int32_t value = 0;
    if (text.empty()) return false;
    for (char c : text) {
        // The limit is tested before the multiplication, so the largest value reached is
        // 100,000,000 * 10 + 9 = 1,000,000,009, which fits an int32_t. Signs and blanks are
        // refused, leading zeros pass ("007" gives 7), and id stays untouched on failure.
        if (c < '0' || c > '9' || value > 100'000'000) return false;
        value = value * 10 + (c - '0');
    }
    id = value;
    return true;
}
}  // namespace

void GameCtrl::ShowPropInfo(const PropNode* pn) {
    if (pn == nullptr) return;
    switch (pn->AssetsType) {
        case EAssetsType::PROP: ShowPanel("UIPropInfo", {pn->ID}); break;
        case EAssetsType::STAFF: ShowPanel("UIStaffMsg", {pn->ID}); break;
        // The number becomes text so that both overloads hand UIItemMsg the same shape: a bool,
        // true for a car and false for an ornament, then a string.
        case EAssetsType::CAR: ShowPanel("UIItemMsg", {true, std::to_string(pn->ID)}); break;
        case EAssetsType::ORNAMENT: ShowPanel("UIItemMsg", {false, pn->OrnamentId}); break;
    }
}

void GameCtrl::ShowPropInfo(EAssetsType type, const std::string& id) {
    int32_t number = 0;
    switch (type) {
        case EAssetsType::PROP:
            // "12" opens the panel for 12, while "12a" or an empty text opens nothing. Car and
            // ornament ids are passed on as text without this check.
            if (ParseId(id, number)) ShowPanel("UIPropInfo", {number});
            break;
        case EAssetsType::STAFF:
            if (ParseId(id, number)) ShowPanel("UIStaffMsg", {number});
            break;
        case EAssetsType::CAR: ShowPanel("UIItemMsg", {true, id}); break;
        case EAssetsType::ORNAMENT: ShowPanel("UIItemMsg", {false, id}); break;
    }
}

DropPoint* GameCtrl::GetRangeDropPointWithMoney() {
    if (mDropPoints.empty()) return nullptr;
    mRangePoint.clear();
    for (size_t i = 0; i < mDropPoints.size(); ++i) {
        DropPoint* point = mDropPoints[i].Get();
        // A point counts as filled when its scene object has a child; its summed amounts are not
        // asked. The member list is a working buffer that keeps its capacity between calls.
        if (point && point->sceneObject()->childCount() > 0) mRangePoint.push_back(static_cast<int32_t>(i));
    }
    if (mRangePoint.empty()) return nullptr;
    // The result indexes the list directly, so the upper end must be exclusive. With points 2 and
    // 5 filled the list is {1, 4}; a pick of 1 leads to index 4, which is point number 5.
    const int32_t pick = SimRandom::Instance().Range(0, static_cast<int32_t>(mRangePoint.size()));
    return mDropPoints[static_cast<size_t>(mRangePoint[static_cast<size_t>(pick)])].Get();
}

Map* GameCtrl::SceneMap() const { return mSceneMap.Get(); }

// Pooled whether or not the template declares a pool, so that a cell's DestroySelf gives it back.
engine::SceneObject* GameCtrl::TakePropItemObject(engine::Transform* root) {
    engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(PROP_ITEM_PATH, "", true, true, 4, 4);
    if (obj != nullptr) BehaviourExtend::SetRoot(obj, root, false);
    return obj;
}

void GameCtrl::DeclarePools() {
    auto& pools = SceneObjectManager::Instance();
    pools.SetObjectPool("Map/items/popularity", GOPConst::DROP_POINT_POPULARITY, 4, 4);
    pools.SetObjectPool("Map/items/money", GOPConst::DROP_POINT_MONEY, 4, 4);
    pools.SetObjectPool("Map/items/touying", GOPConst::DROP_POINT_TOUYING, 4, 4);
    pools.SetObjectPool("Map/UI/television", "", 4, 4);
}

// "Scene" below the application object; a scene that keeps it at its top level is taken as well.
void GameCtrl::FindSceneRoot() {
    engine::SceneObject* scene = nullptr;
    if (App::HasInstance()) scene = App::Instance()->sceneObject()->FindPath("Scene");
    if (scene == nullptr) scene = engine::Engine::Instance().FindRootObject("Scene");
    mSceneRoot = engine::Ref<engine::Transform>(scene ? &scene->transform() : nullptr);
}

engine::Transform* GameCtrl::FindBelowRoot(const char* path) const {
    engine::Transform* root = mSceneRoot.Get();
    // Without a root each lookup yields null instead of failing, and StartGame then goes on with
    // empty points and centres built on a null node.
    engine::SceneObject* node = root ? root->sceneObject()->FindPath(path) : nullptr;
    return node ? &node->transform() : nullptr;
}

void GameCtrl::FindDropPoints() {
    mDropPoints.clear();
    engine::Transform* parent = FindBelowRoot("DropPoint");
    if (parent == nullptr) return;
    const size_t count = parent->sceneObject()->childCount();
    // Sized up front so that slot i stands for number i + 1 even if a point is missing. With
    // children named 1, 2 and 4, the count is 3: slots 0 and 1 are filled, "3" is logged and
    // leaves slot 2 null, and "4" is not looked up.
    mDropPoints.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string name = std::to_string(i + 1);
        engine::SceneObject* child = parent->sceneObject()->FindPath(name);
        DropPoint* point = child ? child->GetComponent<DropPoint>() : nullptr;
        if (point == nullptr) {
            LogUtil::LogError("Scene/DropPoint/{0} is missing or carries no DropPoint", name);
            continue;
        }
        point->Init(static_cast<int32_t>(i + 1));
        mDropPoints[i] = engine::Ref<DropPoint>(point);
    }
}

void GameCtrl::RegisterSceneCamera() {
    engine::Transform* node = FindBelowRoot("Camera");
    auto* camera = node ? node->sceneObject()->GetComponent<engine::Camera>() : nullptr;
    if (camera) CameraManager::Instance().RegisterCamera(camera, ECameraType::e3D);
}

void GameCtrl::FindPassPoints() {
    engine::Transform* parent = FindBelowRoot("SubjectPassPoint");
    if (parent == nullptr) return;
    engine::SceneObject* obj = parent->sceneObject();
    for (size_t i = 0; i < obj->childCount(); ++i) {
        engine::SceneObject* child = obj->GetChild(i);
        // Keyed by the child's name, so of two children with the same name the later one stays.
        // The map is not cleared first.
        mSubjectPassPointMap[child->name()] = engine::Ref<engine::Transform>(&child->transform());
    }
}

void GameCtrl::InitMap() {
    auto* map = SceneObjectManager::Instance().GetObject<Map>("Map/Map", "", true, false, 4, 4);
    if (map == nullptr) return;
    BehaviourExtend::SetRoot(map, FindBelowRoot("MapRoot"), true);
    // Stored before Init, so code that runs during the map's Init already gets it from SceneMap().
    mSceneMap = engine::Ref<Map>(map);
    map->Init();
}

void GameCtrl::InitRecepction() { mReceCenter = std::make_unique<ReceptionCenter>(FindBelowRoot("ReceptionCenter")); }
void GameCtrl::InitSub1() { mSub1Center = std::make_unique<Subject1Center>(FindBelowRoot("Subject1Center")); }
void GameCtrl::InitSub23() { mSub23Center = std::make_unique<Subject23Center>(FindBelowRoot("Subject23Center")); }

// The controller knows the centre only once its constructor has returned.
void GameCtrl::InitSchoolCenter() {
    mSCHCenter = std::make_unique<SchoolCenter>(FindBelowRoot("MapRoot/SchoolCenter"));
}
// Built after the school centre, so SCHCenter() already answers while this constructor runs; the
// guest centre, built last, can reach both.
void GameCtrl::InitCarCenter() { mCCenter = std::make_unique<CarCenter>(FindBelowRoot("CarCenter")); }
void GameCtrl::InitGuestCenter() { mGstCenter = std::make_unique<GuestCenter>(FindBelowRoot("GuestCenter")); }
