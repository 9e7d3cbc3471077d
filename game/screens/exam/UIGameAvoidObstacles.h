// The three-lane obstacles game: the player's car dodges waves of barriers and trucks on a scrolling
// road until the time is up; one hit loses. Hiding the panel settles the game (its own copy of the
// mini-games' settlement, in this game's order).
// Deliberate: the road and the obstacles move by a fixed step per frame, and the game's timers count
// frames of the target frame rate, so a game plays the same in a window and headless.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/BaseUI.h"

struct ExamGameCfg;
struct ObstaclesGameCfg;
class ParticlePoolService;

class UIGameAvoidObstacles : public BaseUI {
public:
    static constexpr int kLaneCount = 3;
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kNoticeDelay = 2.0f;
    // The road's step per frame is this × the road speed, in units of the original canvas (one of
    // them is 100 design units).
    static constexpr float kStepPerSpeed = 0.03f;
    static constexpr float kUnitsPerWorldUnit = 100.0f;
    static constexpr float kObstacleScale = 0.6f;
    static constexpr float kRecycleOffset = 400.0f;
    static constexpr const char* kObstaclePath = "UIGameAvoidObstacle/Obstacle";
    static constexpr const char* kCrashEffect = "Map/UI/explode_minigame";

    int32_t CurrentLane() const { return _currentPosIndex; }
    float LifeTime() const { return _lifeTime; }
    float RoadSpeed() const { return _obstacleSpeed; }
    bool IsLose() const { return _isLose; }
    bool IsEnd() const { return _isEnd; }
    const std::vector<engine::Ref<engine::PolygonCollider2D>>& Obstacles() const { return _currentObGO; }
    int32_t WavesSpawned() const { return mWavesSpawned; }
    const ObstaclesGameCfg* Course() const { return mCourse; }
    engine::SceneObject* FinishLine() const { return _finishGO.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void LateUpdate() override;

private:
    void ResetGame();
    void LayOutRoad();
    void PlaceOnLane(int32_t lane);
    void OnLeftDown();
    void OnRightDown();
    void OnClickClose();
    engine::Routine GameRoutine();
    void StepRunning(float dt);
    void SpawnWave();
    void SpawnObstacle(int32_t lane, int32_t value);
    void CheckCollisions();
    void OnHit();
    void ShowFinishLine();
    void ShowEnd();
    void HideSelf();
    void MoveRoad();
    void RecycleTiles();
    void ReleaseCrashEffect();
    void ReturnObstacles();
    void Settle();
    void ShowTimer(float secondsLeft);

    engine::Ref<engine::RectTransform> mRoad;
    std::array<engine::Ref<engine::RectTransform>, 4> mTiles;
    std::array<engine::Ref<engine::RectTransform>, kLaneCount> mLanes;
    std::array<engine::Ref<engine::RectTransform>, kLaneCount> mSpawns;
    engine::Ref<engine::RectTransform> mPlayer;
    engine::Ref<engine::PolygonCollider2D> mPlayerCollider;
    engine::Ref<engine::PolygonCollider2D> mTrigger;
    engine::Ref<engine::SceneObject> mFinishTemplate;
    engine::Ref<engine::Text> mTimer;

    const ExamGameCfg* mCfg = nullptr;
    const ObstaclesGameCfg* mCourse = nullptr;
    std::vector<std::vector<int32_t>> mWaves;
    std::vector<float> _speedChangeLife;
    bool _isRank = false;
    bool mSettlePending = false;
    int32_t _currentPosIndex = 1;
    float _lifeTime = 0.0f;
    float _frequency = 0.0f;
    size_t _diffStage = 0;
    size_t _speedStage = 1;
    float _obstacleSpeed = 0.0f;
    float _startCount = kStartDelay;
    float _delayFinishTime = 0.0f;
    float _finishTime = 0.0f;
    float _delayTime = kNoticeDelay;
    bool _isLose = false;
    bool _isEnd = false;
    bool _isShowFinish = false;
    int32_t mWavesSpawned = 0;
    int32_t _roadIndex = 0;
    int32_t _temp = 0;
    int32_t _lastTemp = 0;
    float mTileHeight = 0.0f;
    std::vector<engine::Ref<engine::PolygonCollider2D>> _currentObGO;
    engine::Ref<ParticlePoolService> _accidentPPS;
    engine::Ref<engine::SceneObject> _finishGO;
    TaskPtr mGameTask;
};
