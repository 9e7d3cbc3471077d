// The theory quiz: a fixed number of four-choice questions of one subject against one time limit,
// answered on keys A to D; it ends in the mini-games' settlement with the quiz's values.
// Deliberate: a lost quiz scores more ranking points (100 to 120) than a won one (20 to 29), as the
// game's design has it. The timers and waits count frames of the target frame rate, so a quiz plays
// the same in a window and headless.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/Task.h"
#include "framework/ui/BaseUI.h"

struct ExamGameCfg;
struct QuestionCfg;
class FingerItem;
class QAAnswerItem;
class QAKeyBoardItem;

class UIQAndA : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.01f;
    static constexpr float kStartDelay = 3.0f;
    static constexpr float kRevealStep = 1.0f;
    static constexpr float kRankToastDelay = 2.0f;
    static constexpr float kMissingRowBonus = 0.05f;
    static constexpr const char* kFingerPath = "ViewItem/FingerItem";

    const std::vector<const QuestionCfg*>& Questions() const { return mCurQuestionList; }
    int32_t CurrentIndex() const { return mCurIndex; }
    int32_t RightCount() const { return mRightCount; }
    float LeaveTime() const { return mLeaveTime; }
    bool IsAnswering() const { return mIsAnswering; }
    bool IsEnd() const { return mIsEnd; }
    bool IsRank() const { return mIsRank; }
    bool KeysEnabled() const;
    QAAnswerItem* Answer(int index) const;
    QAKeyBoardItem* Key(int index) const;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void Update() override;

private:
    bool DrawQuestions();
    void ShowStartView();
    engine::Routine StartViewProcess();
    void EnterAnswerPart();
    void RefreshQuestion(int32_t index);
    void OnKeyBoardPointerDown(QAKeyBoardItem* key);
    void OnKeyBoardPointerUp(QAKeyBoardItem* key);
    void OnSelectAnswer(int32_t itemIndex);
    engine::Routine SelectAnswerProcess(int32_t itemIndex);
    void SettleAccounts(bool result, bool isShow);
    void ShowResultView(bool win);
    void BackToExamAfterNotice();
    void BackToExam(bool win);
    void OnClickCloseBtn();
    void SetKeysEnabled(bool enabled);
    void SetAllKeysNormal();
    void StopTasks();
    void GiveBackFinger();

    engine::Ref<engine::RectTransform> mScreen;
    engine::Ref<engine::SceneObject> mStartView;
    engine::Ref<engine::RectTransform> mStartBtn;
    engine::Ref<engine::RectTransform> mFingerStart;
    engine::Ref<engine::RectTransform> mFingerEnd;
    engine::Ref<engine::SceneObject> mQuestionView;
    engine::Ref<engine::Text> mSubjectTitle;
    engine::Ref<engine::Text> mQuestion;
    engine::Ref<engine::Text> mTimer;
    engine::Ref<engine::Text> mPassLabel;
    engine::Ref<engine::CanvasGroup> mKeyBoard;
    std::array<engine::Ref<QAAnswerItem>, 4> mAnswers;
    std::array<engine::Ref<QAKeyBoardItem>, 4> mKeys;

    const ExamGameCfg* mCfg = nullptr;
    bool mIsRank = false;
    int32_t mSubjectIndex = 0;
    std::vector<const QuestionCfg*> mCurQuestionList;
    int32_t mCurIndex = 0;
    int32_t mRightCount = 0;
    float mLeaveTime = 0.0f;
    float mDelayTime = kStartDelay;
    bool mShowStart = false;
    bool mIsAnswering = false;
    bool mPauseTiming = false;
    bool mIsEnd = true;
    bool mLastWin = false;
    engine::Ref<QAKeyBoardItem> mDownKBI;
    TaskPtr mStartTask;
    TaskPtr mSelectAnswerTask;
    TaskPtr mNoticeTask;
    engine::Ref<FingerItem> mFingerItem;
};
