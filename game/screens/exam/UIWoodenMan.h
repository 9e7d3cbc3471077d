// Red light, green light: five cars race to the end line while the girl sings with her back turned;
// at red she turns and every car still moving is shot. The player holds the screen to accelerate.
// Deliberate: a lost game scores more ranking points (100 to 120) than a won one (20 to 29), as the
// game's design has it. Cars move by fixed steps per frame and the timers count frames of the target
// frame rate, so a game plays the same in a window and headless.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
#include "screens/exam/WoodenManGameNode.h"

struct ExamGameCfg;
class ModelView;
class ParticlePoolService;
class WoodenManItem;

class UIWoodenMan : public BaseUI {
public:
    static constexpr int TOTAL_CAR_CNT = 5;
    static constexpr std::array<int, TOTAL_CAR_CNT> CAR_POS_X_ARRAY{0, -1, 1, -2, 2};
    static constexpr float kSlotWidth = 120.0f;
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kReadyWait = 0.2f;
    static constexpr float kRankToastDelay = 2.0f;
    static constexpr const char* kCarPath = "ViewItem/WoodenManItem";
    static constexpr const char* kRayPath = "Map/Effect/RAY";
    static constexpr const char* kGirlPath = "Map/chara/littlegirl";
    static constexpr const char* kSong = "woodenman_singsong";

    UIWoodenMan();
    ~UIWoodenMan() override;

    EWoodenManGameStatus Status() const { return mGameNode.GameStatus; }
    bool IsGameOver() const { return mIsGameOver; }
    float GameTime() const { return mGameTime; }
    WoodenManItem* Car(int i) const;
    WoodenManItem* PlayerCar() const { return Car(0); }
    ModelView* Viewer() const { return mModelView.get(); }
    const std::string& LightSprite(int i) const;
    float RoundTime() const { return mRoundTime; }
    float FaceTime() const { return mFaceTime; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void SetUpGirl();
    void SetUpCars();
    void OnUpdate();
    bool TickCars();
    void ShootMovingCars();
    engine::Routine LightRoutine();
    void SetLights(const char* sprite);
    void SetLight(int index, const char* sprite);
    void TurnHead(float y, float seconds, float delay);
    void SetSinging(bool on);
    void KillCar(WoodenManItem* car);
    void OnRayCompleted(engine::Ref<WoodenManItem> car);
    void OnFingerDown();
    void OnFingerUp();
    void SettleAccounts(bool result, bool isShowResult);
    void BackToExamAfterNotice();
    void BackToExam(bool result);
    void OnClickCloseBtn();
    void ReleaseFingerHint();
    void StopLightRoutine();

    engine::Ref<engine::RawImage> mNPCFigure;
    engine::Ref<engine::Text> mTimer;
    engine::Ref<engine::RectTransform> mStartLine;
    engine::Ref<engine::RectTransform> mEndLine;
    engine::Ref<engine::RectTransform> mGameZone;
    engine::Ref<engine::RectTransform> mPlayerCarInfo;
    engine::Ref<engine::Slider> mSpeedSlider;
    engine::Ref<engine::Text> mSpeedText;
    std::array<engine::Ref<AtlasImage>, 3> mLights;

    const ExamGameCfg* mCfg = nullptr;
    bool mIsRank = false;
    float mStartDelayTime = kStartDelay;
    float mGameTime = 0.0f;
    bool mIsGameOver = true;
    bool mIsFingerDown = false;
    bool mLastWin = false;
    bool mUpdateRegistered = false;
    float mRoundTime = 0.0f;
    float mFaceTime = 0.0f;
    std::vector<engine::Ref<WoodenManItem>> mItemList;
    WoodenManGameNode mGameNode;
    std::unique_ptr<ModelView> mModelView;
    engine::Ref<engine::Transform> mNPCHead;
    engine::Ref<ParticlePoolService> mNPCSingingPPS;
    engine::Ref<ParticlePoolService> mFingerPPS;
    TaskPtr mGameStatusTask;
    TaskPtr mNoticeTask;
};
