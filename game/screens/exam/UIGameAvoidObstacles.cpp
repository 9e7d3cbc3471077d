// The three-lane obstacles game: lanes, waves, speed stages, collisions, run-out and the settlement
// that runs when the panel hides.
#include "screens/exam/UIGameAvoidObstacles.h"

#include <cmath>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/ExamGameCfg.h"
#include "data/config/ObstaclesGameCfg.h"
#include "engine/resources/Instantiate.h"
#include "engine/serial/Json.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/exam/MiniGameClock.h"
#include "screens/exam/MiniGameSettlement.h"

namespace {

constexpr const char* kClickSound = "click";
constexpr float kRankToastDelay = 1.0f;

// Returns one entry per lane, in lane order. Text that fails to parse or isn't an array gives an
// empty list, and an element that isn't a number becomes 0 so that later lanes keep their index.
// "[1,0,2]" puts something in lanes 0 and 2 and leaves lane 1 open.
std::vector<int32_t> ParseWave(const std::string& text) {
    std::vector<int32_t> lanes;
    engine::Json json;
    if (!engine::ParseJson(text, json) || !json.is_array()) return lanes;
    for (const engine::Json& v : json) lanes.push_back(v.is_number() ? v.get<int32_t>() : 0);
    return lanes;
}

// Passes null through, so a missing scene object ends as an empty Ref that users of the field test
// for.
engine::RectTransform* RectAt(engine::SceneObject* obj) { return obj ? obj->rectTransform() : nullptr; }

}  // namespace

void UIGameAvoidObstacles::OnInit(const ObjectArray& /*parameters*/) {
    mRoad = engine::Ref<engine::RectTransform>(RectAt(GetSceneObjectByName("BG/Road")));
    for (size_t i = 0; i < mTiles.size(); ++i)
        mTiles[i] = engine::Ref<engine::RectTransform>(RectAt(GetSceneObjectByName("BG/Road/Road" + std::to_string(i + 1))));
    engine::SceneObject* lanes = GetSceneObjectByName("BG/Pos");
    engine::SceneObject* spawns = GetSceneObjectByName("BG/ObStartPos");
    // A missing lane or spawn child leaves its slot empty: PlaceOnLane then changes the index
    // without moving the car, and SpawnObstacle puts nothing in that lane.
    for (size_t i = 0; i < static_cast<size_t>(kLaneCount); ++i) {
        if (lanes && i < lanes->childCount()) mLanes[i] = engine::Ref<engine::RectTransform>(RectAt(lanes->GetChild(i)));
        if (spawns && i < spawns->childCount())
            mSpawns[i] = engine::Ref<engine::RectTransform>(RectAt(spawns->GetChild(i)));
    }
    mPlayer = engine::Ref<engine::RectTransform>(RectAt(GetSceneObjectByName("BG/Player")));
    mPlayerCollider = engine::Ref<engine::PolygonCollider2D>(GetComponentByName<engine::PolygonCollider2D>("BG/Player"));
    mTrigger = engine::Ref<engine::PolygonCollider2D>(GetComponentByName<engine::PolygonCollider2D>("BG/Trigger"));
    mFinishTemplate = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/FinishImage"));
    mTimer = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("BG/Timer/Value"));
    // Steering is bound to onDown, so the car changes lane on the press itself; the close button
    // uses onClick.
    if (engine::SceneObject* left = GetSceneObjectByName("BG/LeftButton"))
        ClickEventTriggerListener::Get(left, kClickSound, false)->onDown =
            engine::Action::Bind<&UIGameAvoidObstacles::OnLeftDown>(this);
    if (engine::SceneObject* right = GetSceneObjectByName("BG/RightButton"))
        ClickEventTriggerListener::Get(right, kClickSound, false)->onDown =
            engine::Action::Bind<&UIGameAvoidObstacles::OnRightDown>(this);
    if (engine::SceneObject* close = GetSceneObjectByName("CloseBtn"))
        ClickEventTriggerListener::Get(close, kClickSound, false)->onClick =
            engine::Action::Bind<&UIGameAvoidObstacles::OnClickClose>(this);
}

// Expects the game's config as parameter 0 and, optionally, a ranked flag as parameter 1. State is
// reset and the road laid out before the routine is created, because the routine works on those
// fields.
void UIGameAvoidObstacles::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::GameAvoidObstacles, false, "");
    const ExamGameCfg* cfg = ParamAt<const ExamGameCfg*>(parameters, 0, nullptr);
    mCourse = cfg ? ConfigManager::Instance().GetRandomObstaclesGameCfg() : nullptr;
    // ResetGame divides by the number of speed stages and reads SpeedUp[0], so an empty list can't
    // be played. The pending flag is cleared before Hide, otherwise OnHide would settle a game
    // that never started.
    if (!cfg || !mCourse || mCourse->SpeedUp.empty()) {
        mSettlePending = false;
        Hide();
        return;
    }
    mCfg = cfg;
    if (parameters.size() > 1) _isRank = ParamAt<bool>(parameters, 1, _isRank);
    PlaceOnLane(1);
    ResetGame();
    LayOutRoad();
    // From here a hide of the panel settles the game, and LateUpdate may move the road once the
    // countdown is over.
    mSettlePending = true;
    if (mGameTask) mGameTask->Stop();
    mGameTask = TaskManager::Instance()->CreateTask(this, GameRoutine(), true, false);
}

void UIGameAvoidObstacles::ResetGame() {
    const size_t stages = mCourse->SpeedUp.size();
    _speedChangeLife.assign(stages, 0.0f);
    // Splits the duration into equal stages and stores the start of each. A duration of 30 with 3
    // speeds gives 0, 10 and 20.
    for (size_t k = 0; k < stages; ++k)
        _speedChangeLife[k] = mCourse->Duration / static_cast<float>(stages) * static_cast<float>(k);
    mWaves.clear();
    for (const std::string& wave : mCourse->Difficulty) mWaves.push_back(ParseWave(wave));
    _startCount = kStartDelay;
    _delayTime = kNoticeDelay;
    _lifeTime = 0.0f;
    _frequency = 0.0f;
    _diffStage = 0;
    _finishTime = mCourse->BlankTime;
    _roadIndex = _temp = _lastTemp = 0;
    _isShowFinish = _isLose = _isEnd = false;
    mWavesSpawned = 0;
    ShowTimer(mCourse->Duration);
    _obstacleSpeed = static_cast<float>(mCourse->SpeedUp[0]);
    // Stage 0 is already in force through the line above, so this is the index of the next stage
    // to apply, not the current one.
    _speedStage = 1;
}

// Stacks the tiles upwards from y = 0, using the first tile's height for all four. RecycleTiles
// depends on this order: tile 0 is the lowest and is the first to be moved to the top. Without a
// first tile the height is 0 and recycling is switched off.
void UIGameAvoidObstacles::LayOutRoad() {
    engine::RectTransform* first = mTiles[0].Get();
    mTileHeight = first ? first->rect().height : 0.0f;
    const float x = first ? first->localPosition().x : 0.0f;
    for (size_t i = 0; i < mTiles.size(); ++i) {
        if (engine::RectTransform* tile = mTiles[i].Get())
            tile->SetLocalPosition(glm::vec3(x, mTileHeight * static_cast<float>(i), 0.0f));
    }
    if (engine::RectTransform* road = mRoad.Get()) road->SetAnchoredPosition(glm::vec2(0.0f));
}

// The lane must be within 0 to kLaneCount - 1; it indexes mLanes unchecked, and the two button
// handlers guard the range. The index changes even when the car or the lane marker is missing.
void UIGameAvoidObstacles::PlaceOnLane(int32_t lane) {
    _currentPosIndex = lane;
    engine::RectTransform* target = mLanes[static_cast<size_t>(lane)].Get();
    if (engine::RectTransform* player = mPlayer.Get(); player && target) player->SetPosition(target->position());
}

void UIGameAvoidObstacles::OnLeftDown() {
    // Only the road's edge and a lost game block steering, so the car can already change lane
    // during the start countdown.
    if (_currentPosIndex <= 0 || _isLose) return;
    PlaceOnLane(_currentPosIndex - 1);
}

void UIGameAvoidObstacles::OnRightDown() {
    if (_currentPosIndex >= kLaneCount - 1 || _isLose) return;
    PlaceOnLane(_currentPosIndex + 1);
}

void UIGameAvoidObstacles::OnClickClose() { Hide(); }

// Runs one game from start to end, one step per frame: countdown, running phase, blank time after
// a crash or a run to the finish line, end notice, hide. OnHide stops it at whatever point it has
// reached.
engine::Routine UIGameAvoidObstacles::GameRoutine() {
    const float dt = MiniGameClock::FrameSeconds();
    // Counted down in whole frames; half a frame's slack keeps float sums from adding one.
    const float slack = dt * 0.5f;
    while (_startCount > slack) {
        _startCount -= dt;
        co_yield nullptr;
    }
    // The loop can leave a remainder of up to half a frame. LateUpdate holds the road while this
    // is above zero, so it has to be set to exactly 0.
    _startCount = 0.0f;
    // Length of the stretch before the end in which StepRunning starts no more waves. With a
    // duration of 30 and a draw of 0.8, the last wave comes before 29.2.
    _delayFinishTime = MiniGameSettlement::DrawFloat(0.7f, 1.0f);
    while (_lifeTime < mCourse->Duration && !_isLose) {
        StepRunning(dt);
        co_yield nullptr;
    }
    if (_isLose) {
        // The road stands still during this wait because _isLose stops LateUpdate; the crash
        // effect stays until ShowEnd releases it.
        for (float wait = mCourse->BlankTime; wait > slack; wait -= dt) co_yield nullptr;
    } else {
        // The road keeps scrolling here and brings the finish line in. StepRunning no longer runs,
        // so obstacles still on the road are not checked and can't turn the win into a loss.
        while (_finishTime > slack) {
            if (!_isShowFinish) ShowFinishLine();
            _finishTime -= dt;
            co_yield nullptr;
        }
    }
    ShowEnd();
    while (_delayTime > slack) {
        _delayTime -= dt;
        co_yield nullptr;
    }
    if (MiniGameSettlement::IsEndNoticeLoaded()) MiniGameSettlement::CloseEndNotice();
    // The panel may have been hidden already, since the end notice was given HideSelf as its
    // callback.
    if (IsShow()) Hide();
}

// Collisions are checked last, after the time has advanced, so a hit in the very frame that
// reaches the duration still loses.
void UIGameAvoidObstacles::StepRunning(float dt) {
    _lifeTime += dt;
    _frequency += dt;
    ShowTimer(mCourse->Duration - _lifeTime);
    if (_lifeTime < mCourse->Duration - _delayFinishTime && _frequency > mCourse->Frequency) SpawnWave();
    // Applies at most one speed stage per frame. After the last stage the index equals the list's
    // size and the speed stays as it is.
    if (_speedStage < _speedChangeLife.size() && _lifeTime >= _speedChangeLife[_speedStage]) {
        _obstacleSpeed = static_cast<float>(mCourse->SpeedUp[_speedStage]);
        ++_speedStage;
    }
    CheckCollisions();
}

void UIGameAvoidObstacles::SpawnWave() {
    // Starts again from the first wave when the list is used up. The test that follows still
    // matters, because with no waves at all index 0 is out of range too.
    if (_diffStage >= mWaves.size()) _diffStage = 0;
    if (_diffStage < mWaves.size()) {
        const std::vector<int32_t>& wave = mWaves[_diffStage];
        for (size_t i = 0; i < wave.size() && i < static_cast<size_t>(kLaneCount); ++i) {
            if (wave[i] > 0) SpawnObstacle(static_cast<int32_t>(i), wave[i]);
        }
    }
    ++_diffStage;
    ++mWavesSpawned;
    // The interval restarts from zero instead of carrying over the excess, so waves come slightly
    // further apart than Frequency.
    _frequency = 0.0f;
}

void UIGameAvoidObstacles::SpawnObstacle(int32_t lane, int32_t value) {
    engine::RectTransform* road = mRoad.Get();
    engine::RectTransform* spawn = mSpawns[static_cast<size_t>(lane)].Get();
    engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(kObstaclePath, "", true, false, 4, 4);
    if (!obj || !road || !spawn) return;
    // As a child of the road the obstacle scrolls with it and needs no movement of its own.
    obj->transform().SetParent(road, false);
    obj->transform().SetLocalScale(glm::vec3(kObstacleScale));
    if (auto* image = obj->GetComponent<AtlasImage>()) {
        // A value of 1 gives one of the numbered "zhanai" sprites drawn at random; 2 or more gives
        // "kache". SpawnWave has already skipped 0 and below.
        image->spriteName(value < 2 ? "zhanai" + std::to_string(MiniGameSettlement::DrawInt(1, 4)) : std::string("kache"));
        image->SetNativeSize();
    }
    // The spawn point is set in world space after parenting, so obstacles enter at the same place
    // however far the road has scrolled.
    obj->transform().SetPosition(spawn->position());
    auto* collider = obj->GetComponent<engine::PolygonCollider2D>();
    if (!collider) collider = obj->AddComponent<engine::PolygonCollider2D>();
    const glm::vec2 half = obj->rectTransform() ? obj->rectTransform()->rect().size() * 0.5f : glm::vec2(0.0f);
    // The outline is rebuilt on each spawn because SetNativeSize has just changed the rect to fit
    // the sprite. A 100 by 60 rect gives corners at ±50 and ±30 around the centre.
    collider->SetPoints({{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
    _currentObGO.emplace_back(collider);
}

// Walks by index, erasing as it goes: an obstacle that reaches the trigger leaves the list at once.
void UIGameAvoidObstacles::CheckCollisions() {
    engine::PolygonCollider2D* trigger = mTrigger.Get();
    engine::PolygonCollider2D* player = mPlayerCollider.Get();
    for (size_t i = 0; i < _currentObGO.size();) {
        engine::PolygonCollider2D* obstacle = _currentObGO[i].Get();
        // Dead references are dropped here as well. The trigger is tested before the player, so an
        // obstacle touching both is removed without counting as a hit.
        if (!obstacle || (trigger && obstacle->BoundsOverlap(*trigger))) {
            if (obstacle) SceneObjectManager::Instance().DestroyObject(obstacle->sceneObject(), true);
            _currentObGO.erase(_currentObGO.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays put, since the erase has moved the next obstacle into this slot.
            continue;
        }
        if (player && obstacle->BoundsOverlap(*player)) OnHit();
        ++i;
    }
}

void UIGameAvoidObstacles::OnHit() {
    // Several obstacles can overlap the car in one pass; only the first hit counts and plays the
    // effect.
    if (_isLose) return;
    _isLose = true;
    if (!_accidentPPS.Get() && mPlayer.Get())
        _accidentPPS = engine::Ref<ParticlePoolService>(
            SceneObjectManager::Instance().AddEffect(kCrashEffect, mPlayer.Get(), false, false));
    if (ParticlePoolService* crash = _accidentPPS.Get()) crash->Play();
}

void UIGameAvoidObstacles::ShowFinishLine() {
    // Set before the checks below, so a missing part means no finish line instead of another
    // attempt in each frame.
    _isShowFinish = true;
    engine::SceneObject* source = mFinishTemplate.Get();
    engine::RectTransform* road = mRoad.Get();
    engine::RectTransform* spawn = mSpawns[1].Get();
    if (!source || !road || !spawn) return;
    // The copy hangs on the road to scroll in with it, starting from the middle lane's spawn
    // point. OnHide destroys it.
    engine::SceneObject* copy = engine::Instantiate(source, road->sceneObject());
    copy->transform().SetPosition(spawn->position());
    copy->SetActive(true);
    _finishGO = engine::Ref<engine::SceneObject>(copy);
}

void UIGameAvoidObstacles::ShowEnd() {
    ReleaseCrashEffect();
    // Stops the road in LateUpdate while the end notice is up.
    _isEnd = true;
    const bool win = !_isLose;
    MiniGameSettlement::ShowEndNotice(mCfg, win ? MiniGameSettlement::kWinStamp : MiniGameSettlement::kLoseStamp,
                                      engine::Action::Bind<&UIGameAvoidObstacles::HideSelf>(this), win);
}

void UIGameAvoidObstacles::HideSelf() { Hide(); }

void UIGameAvoidObstacles::LateUpdate() {
    // The road moves only between the end of the countdown and a crash or the end notice, which
    // includes the run to the finish line.
    if (!mSettlePending || _startCount > 0.0f || _isLose || _isEnd) return;
    MoveRoad();
}

void UIGameAvoidObstacles::MoveRoad() {
    engine::RectTransform* road = mRoad.Get();
    if (!road) return;
    glm::vec3 at = road->localPosition();
    // One frame's step is 0.03 × speed × 100, so a speed of 2 moves the road down 6 units.
    at.y -= kStepPerSpeed * _obstacleSpeed * kUnitsPerWorldUnit;
    road->SetLocalPosition(at);
    RecycleTiles();
}

// Keeps the road endless by moving the lowest tile above the highest whenever the scroll passes
// another tile height. It moves one tile per call, so a frame's step has to stay below the tile
// height.
void UIGameAvoidObstacles::RecycleTiles() {
    engine::RectTransform* road = mRoad.Get();
    if (!road || mTileHeight <= 0.0f) return;
    // With a height of 1000, y = 0 gives 0.4 and y = -1399 gives -0.999, both truncated to 0. At y
    // = -1400 the result is 1 and tile 0 moves from 0 to 4000, above tile 3.
    _temp = static_cast<int32_t>(std::fabs((road->localPosition().y + kRecycleOffset) / mTileHeight));
    if (_temp == _lastTemp) return;
    const size_t next = static_cast<size_t>(_roadIndex) % mTiles.size();
    // The tile before the next one in the ring is the current top; adding the size first keeps the
    // unsigned subtraction from wrapping at index 0.
    const size_t before = (next + mTiles.size() - 1) % mTiles.size();
    engine::RectTransform* tile = mTiles[next].Get();
    engine::RectTransform* below = mTiles[before].Get();
    if (tile && below) {
        glm::vec3 at = below->localPosition();
        at.y += mTileHeight;
        tile->SetLocalPosition(at);
    }
    _lastTemp = _temp;
    _roadIndex = static_cast<int32_t>((next + 1) % mTiles.size());
}

void UIGameAvoidObstacles::ReleaseCrashEffect() {
    if (ParticlePoolService* crash = _accidentPPS.Get()) crash->StopAndDestroy();
    // Emptying the reference makes a second call harmless and lets OnHit create a new effect in
    // the next game.
    _accidentPPS = {};
}

void UIGameAvoidObstacles::ReturnObstacles() {
    for (const auto& ref : _currentObGO) {
        if (engine::PolygonCollider2D* obstacle = ref.Get())
            SceneObjectManager::Instance().DestroyObject(obstacle->sceneObject(), true);
    }
    _currentObGO.clear();
}

// The common exit for a finished game, the close button and a failed start. The routine is stopped
// before the obstacles go back, and settlement comes last, when the panel's own objects have been
// released.
void UIGameAvoidObstacles::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    if (engine::SceneObject* finish = _finishGO.Get()) engine::Object::Destroy(finish);
    _finishGO = {};
    ReleaseCrashEffect();
    if (mGameTask) mGameTask->Stop();
    mGameTask.reset();
    ReturnObstacles();
    if (mSettlePending) Settle();
}

void UIGameAvoidObstacles::Settle() {
    // Cleared first, so another hide during settlement can't settle the game twice.
    mSettlePending = false;
    // Closing the panel before the time is up counts as a loss, even without a crash. Closing it
    // during the run to the finish line counts as a win.
    const bool win = mCourse && _lifeTime >= mCourse->Duration && !_isLose;
    MiniGameSettlement::AddRankScore(win ? MiniGameSettlement::DrawInt(150, 201) : MiniGameSettlement::DrawInt(20, 30),
                                     win);
    if (win) MiniGameSettlement::CountWonGame();
    MiniGameSettlement::ShowResultToast(win);
    if (_isRank) MiniGameSettlement::ReturnToRank(mCfg, win, kRankToastDelay, engine::Owner(this));
    MiniGameSettlement::RefreshRankPanel();
    // Cleared only after ReturnToRank has been decided. OnShown keeps the old value when its
    // second parameter is absent, so a leftover true would make the next game ranked.
    _isRank = false;
    if (win) MiniGameSettlement::CreditPassProp(mCfg);
    MiniGameSettlement::ResumeExam();
}

void UIGameAvoidObstacles::ShowTimer(float secondsLeft) {
    // Rounds up, so 29.98 shows 30 and the display reaches 0 only when the time has run out. A
    // small overshoot such as -0.01 also shows 0.
    if (engine::Text* timer = mTimer.Get()) timer->SetText(std::to_string(static_cast<int32_t>(std::ceil(secondsLeft))));
}
