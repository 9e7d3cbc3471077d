// The exam: the pass rate of the coach bonus and the mock-exam bonus, a mini-game drawn at random, then
// a timed run through the four subjects, a roll of every examinee against the pass rate, a grade by the
// number of passes and a reward paid with the grade's multiplier (plus 2 after a rewarded advertisement).
// Deliberate: the grade thresholds are absolute counts (8, 6, 4 passes) whatever the batch size, the pass
// rate has no upper bound, and the claimed reward's popularity product is truncated in single precision.
// A result is paid once: an advertisement's reward that arrives after the plain claim pays nothing more.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/player/PropNode.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/BaseUI.h"
#include "screens/exam/ExamResult.h"
#include "screens/manage/PropItem.h"

struct ExamGameCfg;

class UIExam : public BaseUI {
public:
    static constexpr size_t kSubjectCount = 4;
    static constexpr size_t kTipsCount = 5;
    static constexpr const char* EXAM_SEQ_ID = "ui_exam_seq";
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kBarGrowSeconds = 0.2f;
    static constexpr float kTypeSeconds = 0.25f;
    static constexpr float kBarMoveSeconds = 0.2f;
    static constexpr float kBarHoldSeconds = 1.0f;
    static constexpr float kCurtainSeconds = 2.0f;
    static constexpr int32_t kNoticeCountDown = 3;
    static constexpr int32_t kCoinMinutes = 40;
    static constexpr int32_t kAdExtraTimes = 2;
    static constexpr int32_t kGuideOfThirdGame = 6;
    static constexpr const char* kNotEnoughToast = "待考人数不足，再接再厉！";
    static constexpr const char* kTitleEffect = "Map/UI/title2";
    static const std::array<std::string, kTipsCount> TIPS_CONTENT_ARR;
    static const std::array<std::string, kTipsCount> SOUND_ARR;

    void ShowExamPrepare();
    // The end of every mini-game: the timed run through the subjects, then the result.
    void StartExam();

    float TeacherPassProp() const { return mTeacherPassProp; }
    float PassProp() const { return mPassProp; }
    bool IsCanClickBlackMask() const { return mIsCanClickBlackMask; }
    int32_t TestingCnt() const { return mTestingCnt; }
    const std::vector<ExamResult>& ExamResultList() const { return mExamResultList; }
    float PassedCnt() const { return mPassedCnt; }
    float BoundsTimes() const { return mBoundsTimes; }
    int32_t BoundsPopularity() const { return mBoundsPopularity; }
    int64_t BoundsCoin() const { return mBoundsCoin; }
    const std::vector<engine::Ref<PropItem>>& RewardItems() const { return mRewardItems; }
    engine::SceneObject* ResultSeal() const { return mResultSeal.Get(); }
    // The mini-game the start button launched last, or null.
    const ExamGameCfg* LaunchedGame() const { return mLaunchedGame; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void BindChildren();
    void RecordTipsLayout();
    void WriteTimesTips();
    void WritePassProp();
    void ResetTipsBar(size_t index);
    void PulseCloseTips();
    void AppendSubject(size_t index);
    void OnClickGotoTest();
    int32_t DrawGameId() const;
    void LaunchGame();
    void OnExamCompleted();
    void PlayTitleEffect();
    void RollExaminees();
    void ShowGrade();
    void DrawRewards();
    void ShowRewardRows();
    void OnClickGetBounds();
    void OnClickAd();
    void OnAdRewarded();
    void OnGetBounds(int32_t times);
    void OnClickBlackMask();
    void ReleaseTitleEffect();
    void ReleaseSeal();
    void ReleaseRewardRows();
    engine::LoopItem* UpdateExamResultItem(engine::LoopListView& list, int index);

    float mTeacherPassProp = 0.0f;
    float mPassProp = 0.0f;
    bool mIsCanClickBlackMask = true;
    int32_t mTestingCnt = 0;
    std::vector<ExamResult> mExamResultList;
    float mPassedCnt = 0.0f;
    float mBoundsTimes = 0.0f;
    int32_t mBoundsPopularity = 0;
    int64_t mBoundsCoin = 0;
    std::vector<PropNode> mRewardNodes;
    std::vector<engine::Ref<PropItem>> mRewardItems;
    engine::Ref<engine::SceneObject> mResultSeal;
    engine::Ref<ParticlePoolService> mResultTitlePPS;
    const ExamGameCfg* mLaunchedGame = nullptr;
    bool mHasUnclaimedResult = false;

    std::array<engine::Ref<engine::RawImage>, kSubjectCount> mCgs;
    std::array<engine::Ref<engine::RectTransform>, kTipsCount> mTipsTrans;
    std::array<engine::Ref<engine::Text>, kTipsCount> mTipsContents;
    std::array<float, kTipsCount> mTipsSizeX{};
    std::array<float, kTipsCount> mTipsYs{};

    engine::Ref<engine::SceneObject> mMain;
    engine::Ref<engine::SceneObject> mResult;
    engine::Ref<engine::SceneObject> mGotoTestBtn;
    engine::Ref<engine::SceneObject> mTestingBtn;
    engine::Ref<engine::Text> mPassPropText;
    engine::Ref<engine::Text> mCloseTips;
    engine::Ref<engine::Transform> mResultTitle;
    engine::Ref<engine::LoopListView> mScrollView;
    engine::Ref<engine::Text> mPassingRate;
    engine::Ref<engine::Transform> mRewardZone;
    engine::Ref<engine::Text> mTimesTips;
    engine::Sequence mExamSeq;
};
