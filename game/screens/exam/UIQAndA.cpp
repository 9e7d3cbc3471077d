// The theory quiz: the question draw, the start view, the keys, the reveal of an answer, the timer and
// the settlement.
#include "screens/exam/UIQAndA.h"

#include <algorithm>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/ExamGameCfg.h"
#include "data/config/GameConst.h"
#include "data/config/QuestionCfg.h"
#include "engine/text/Format.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/exam/FingerItem.h"
#include "screens/exam/MiniGameClock.h"
#include "screens/exam/MiniGameSettlement.h"
#include "screens/exam/QAAnswerItem.h"
#include "screens/exam/QAKeyBoardItem.h"
#include "screens/main/UIToast.h"

namespace {

// Takes a quiz from its start view through the questions to one settlement. Update first waits out
// a delay, then launches the start animation, whose end opens the first question; from there each
// key release starts a reveal task that moves on to the next question or settles. The flags
// mIsAnswering and mPauseTiming decide whether the clock runs, and mIsEnd closes the quiz to
// further timing and settling. A timeout, the last answer and the close button all lead to
// SettleAccounts, and hiding the panel stops the running tasks and returns the finger.
constexpr float kScreenOpenSeconds = 0.4f;
constexpr float kFingerMoveSeconds = 0.2f;
constexpr float kFingerPressWait = 0.1f;
constexpr float kButtonPulseSeconds = 0.2f;

// The action is left empty: the routine is yielded just for its waiting time, and the caller goes
// on after it.
engine::Routine WaitGameSeconds(float seconds) { return MiniGameSettlement::AfterGameSeconds(seconds, {}); }

// Empty parts are kept so that each option stays at its own position: "A||C" gives "A", "" and
// "C". A text without a bar gives one part, so the result has at least one entry.
std::vector<std::string> SplitOptions(const std::string& joined) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = joined.find('|'); at != std::string::npos; at = joined.find('|', start)) {
        out.push_back(joined.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(joined.substr(start));
    return out;
}

}  // namespace

void UIQAndA::OnInit(const ObjectArray& /*parameters*/) {
    auto rectAt = [this](std::string_view path) {
        engine::SceneObject* obj = GetSceneObjectByName(path);
        return engine::Ref<engine::RectTransform>(obj ? obj->rectTransform() : nullptr);
    };
    mScreen = rectAt("Screen");
    mStartView = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Screen/StartView"));
    mStartBtn = rectAt("Screen/StartView/Btn");
    mFingerStart = rectAt("Screen/StartView/FingerPos/Start");
    mFingerEnd = rectAt("Screen/StartView/FingerPos/End");
    mQuestionView = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Screen/QuestionView"));
    mSubjectTitle = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Screen/QuestionView/SubjectTitle"));
    mQuestion = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Screen/QuestionView/Question"));
    mTimer = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Timer/Value"));
    mPassLabel = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("KeyBoard/PassLabel"));
    mKeyBoard = engine::Ref<engine::CanvasGroup>(GetComponentByName<engine::CanvasGroup>("KeyBoard"));
    for (int i = 0; i < 4; ++i) {
        // The scene names count from 1 and the items from 0, so the answer named 3 gets index 2.
        // An item not found leaves its slot empty, and the lookups then return null.
        const std::string n = std::to_string(i + 1);
        if (auto* answer = GetComponentByName<QAAnswerItem>("Screen/QuestionView/" + n)) {
            answer->SetData(i);
            mAnswers[static_cast<size_t>(i)] = engine::Ref<QAAnswerItem>(answer);
        }
        if (auto* key = GetComponentByName<QAKeyBoardItem>("KeyBoard/" + n)) {
            key->SetData(i);
            key->onDown = [this](QAKeyBoardItem* k) { OnKeyBoardPointerDown(k); };
            key->onUp = [this](QAKeyBoardItem* k) { OnKeyBoardPointerUp(k); };
            mKeys[static_cast<size_t>(i)] = engine::Ref<QAKeyBoardItem>(key);
        }
    }
    if (engine::SceneObject* close = GetSceneObjectByName("CloseBtn"))
        ClickEventTriggerListener::Get(close, "click", false)->onClick = engine::Action::Bind<&UIQAndA::OnClickCloseBtn>(this);
    AddBlackMask(false, kMaskAlpha);
}

void UIQAndA::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Exam, false, "");
    mIsEnd = false;
    mCfg = ParamAt<const ExamGameCfg*>(parameters, 0, nullptr);
    if (!mCfg) {
        mIsEnd = true;
        Hide();
        return;
    }
    // Without a second parameter the flag keeps its value. BackToExam clears it at the end of a
    // quiz, so a ranked game does not mark the next one.
    if (parameters.size() > 1) mIsRank = ParamAt<bool>(parameters, 1, mIsRank);
    mSubjectIndex = mCfg->Subject;
    if (!DrawQuestions()) {
        LogUtil::LogError("UIQAndA: subject {0} has no questions", mSubjectIndex);
        // Marking the quiz as ended keeps Update from running on a panel that has no question to
        // show.
        mIsEnd = true;
        Hide();
        return;
    }
    if (engine::SceneObject* obj = SceneObjectManager::Instance().GetObject(kFingerPath, "", true, false, 4, 4)) {
        // The finger hangs under the start view, so it disappears together with that view when the
        // answering begins.
        BehaviourExtend::SetRoot(obj, mStartView.Get() ? &mStartView.Get()->transform() : nullptr, true);
        if (auto* finger = obj->GetComponent<FingerItem>()) {
            finger->Init();
            mFingerItem = engine::Ref<FingerItem>(finger);
        }
    }
    if (engine::Text* pass = mPassLabel.Get()) pass->SetText(engine::Format("通过加成：考试通过率+{0:p0}", mCfg->PassPropReward));
    mCurIndex = 0;
    mRightCount = 0;
    mDelayTime = kStartDelay;
    mLeaveTime = static_cast<float>(GameConst::QA_TIME());
    if (engine::Text* timer = mTimer.Get()) timer->SetText(std::to_string(GameConst::QA_TIME()));
    mPauseTiming = mIsAnswering = false;
    mShowStart = true;
    mDownKBI = {};
    SetAllKeysNormal();
    // The keys stay off through the delay and the start animation; RefreshQuestion turns them on
    // once a question is there to answer.
    SetKeysEnabled(false);
}

// Distinct questions in the order drawn; a subject with fewer than the quiz's count asks all it has.
bool UIQAndA::DrawQuestions() {
    mCurQuestionList.clear();
    const std::vector<QuestionCfg>* list = ConfigManager::Instance().GetQuestionList(mSubjectIndex);
    if (!list || list->empty()) return false;
    // The target is held between 1 and the number of questions: 8 rows with a count of 10 give 8.
    // The loop below depends on this limit, as it could not find more distinct questions than the
    // list has.
    const size_t wanted = std::min(list->size(), static_cast<size_t>(std::max(GameConst::QA_QUESTION_COUNT(), 1)));
    while (mCurQuestionList.size() < wanted) {
        const int32_t at = MiniGameSettlement::DrawInt(0, static_cast<int32_t>(list->size()));
        const QuestionCfg* q = &(*list)[static_cast<size_t>(at)];
        // Questions are compared by address, so two rows with the same text count as different.
        // The stored pointers lead into the configuration's own list, which must stay in place
        // while the quiz runs.
        if (std::find(mCurQuestionList.begin(), mCurQuestionList.end(), q) == mCurQuestionList.end())
            mCurQuestionList.push_back(q);
    }
    return true;
}

void UIQAndA::Update() {
    if (mIsEnd) return;
    const float dt = MiniGameClock::FrameSeconds();
    if (mDelayTime > 0.0f) {
        mDelayTime -= dt;
        // The frame that uses up the delay ends here as well, so the start view opens in the frame
        // after it.
        return;
    }
    if (mShowStart) {
        ShowStartView();
        mShowStart = false;
    }
    // The clock stands still during the start animation and while an answer is revealed, so
    // neither costs the player time and a reveal cannot be cut off by a timeout.
    if (mIsAnswering && !mPauseTiming) mLeaveTime -= dt;
    // The cast drops the fraction: 59.9 shows 59, and the last second is spent with 0 on screen.
    if (engine::Text* timer = mTimer.Get()) timer->SetText(std::to_string(static_cast<int32_t>(mLeaveTime)));
    if (mLeaveTime <= 0.0f) SettleAccounts(false, true);
}

void UIQAndA::ShowStartView() {
    if (engine::SceneObject* start = mStartView.Get()) start->SetActive(true);
    if (engine::SceneObject* question = mQuestionView.Get()) question->SetActive(false);
    // An earlier run is stopped first, or two animations would move the same screen and finger,
    // and each would open the question part.
    if (mStartTask) mStartTask->Stop();
    mStartTask = TaskManager::Instance()->CreateTask(this, StartViewProcess(), true, false);
}

engine::Routine UIQAndA::StartViewProcess() {
    engine::RectTransform* screen = mScreen.Get();
    // The screen starts with no height, so that the tween below can unfold it.
    if (screen) screen->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
    FingerItem* finger = mFingerItem.Get();
    engine::RectTransform* fingerRect = finger ? finger->sceneObject()->rectTransform() : nullptr;
    if (finger) {
        finger->RestoreFinger();
        finger->SetCircleVisiable(false);
        if (fingerRect && mFingerStart.Get()) fingerRect->SetAnchoredPosition(mFingerStart.Get()->anchoredPosition());
    }
    if (screen) TweenExtend::DOScaleYEx(screen, 1.0f, kScreenOpenSeconds).SetEase(engine::Ease::InCirc);
    co_yield WaitGameSeconds(kScreenOpenSeconds);
    if (fingerRect && mFingerEnd.Get())
        TweenExtend::DOAnchorPosEx(fingerRect, mFingerEnd.Get()->anchoredPosition(), kFingerMoveSeconds)
            .SetEase(engine::Ease::Linear);
    co_yield WaitGameSeconds(kFingerMoveSeconds);
    // The finger is looked up again after the waits, since it may have been given back in the
    // meantime.
    if (FingerItem* f = mFingerItem.Get()) f->DOAllTween();
    co_yield WaitGameSeconds(kFingerPressWait);
    if (engine::RectTransform* btn = mStartBtn.Get())
        TweenExtend::DOScaleEx(btn, 1.2f, kButtonPulseSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(2, engine::LoopType::Yoyo);
    // The pulse plays twice, out and back, at 0.2 seconds each way, hence a wait of 0.4. With the
    // earlier 0.4, 0.2 and 0.1 the animation takes 1.1 seconds.
    co_yield WaitGameSeconds(kButtonPulseSeconds * 2.0f);
    EnterAnswerPart();
}

void UIQAndA::EnterAnswerPart() {
    mIsAnswering = true;
    if (engine::SceneObject* start = mStartView.Get()) start->SetActive(false);
    // The full scale is set outright, so the question view does not depend on the opening tween
    // having reached its last value.
    if (engine::RectTransform* screen = mScreen.Get()) screen->SetLocalScale(glm::vec3(1.0f));
    RefreshQuestion(mCurIndex);
}

void UIQAndA::RefreshQuestion(int32_t index) {
    if (engine::SceneObject* view = mQuestionView.Get()) view->SetActive(true);
    mCurIndex = index;
    // The index is used unchecked: callers pass 0 after a successful draw, or the next index after
    // comparing it with the list's size.
    const QuestionCfg* q = mCurQuestionList[static_cast<size_t>(index)];
    if (engine::Text* title = mSubjectTitle.Get())
        title->SetText(engine::Format("{0}({1})", ConfigManager::ConvertSubjectName(mSubjectIndex), q->No));
    if (engine::Text* question = mQuestion.Get())
        question->SetText(engine::Format("<color=#FFFFFF00>两格</color>{0}", q->Question));
    const std::vector<std::string> options = SplitOptions(q->AnswerOptions);
    for (size_t k = 0; k < mAnswers.size(); ++k) {
        // A question with fewer options than answer items clears the rest, or they would still
        // show the text of the question before.
        if (QAAnswerItem* item = mAnswers[k].Get()) item->SetAnswer(k < options.size() ? options[k] : std::string());
    }
    SetAllKeysNormal();
    SetKeysEnabled(true);
}

void UIQAndA::OnKeyBoardPointerDown(QAKeyBoardItem* key) {
    mDownKBI = engine::Ref<QAKeyBoardItem>(key);
    key->SetDown();
}

void UIQAndA::OnKeyBoardPointerUp(QAKeyBoardItem* key) {
    QAKeyBoardItem* down = mDownKBI.Get();
    // An answer counts when press and release come from the same key. If another key reports the
    // release, the pressed one goes back to normal and nothing is chosen; a release without a
    // press has no effect.
    if (down == key) {
        key->SetSelect();
        OnSelectAnswer(key->ItemIndex());
    } else if (down) {
        down->SetNormal();
    }
    mDownKBI = {};
}

void UIQAndA::OnSelectAnswer(int32_t itemIndex) {
    if (mSelectAnswerTask) mSelectAnswerTask->Stop();
    mSelectAnswerTask = TaskManager::Instance()->CreateTask(this, SelectAnswerProcess(itemIndex), true, false);
}

engine::Routine UIQAndA::SelectAnswerProcess(int32_t itemIndex) {
    // The keys are turned off before the first wait, so no second answer can restart this task or
    // change the question during the reveal.
    SetKeysEnabled(false);
    if (QAKeyBoardItem* key = Key(itemIndex)) key->SetSelect();
    if (QAAnswerItem* answer = Answer(itemIndex)) answer->SetWait();
    mPauseTiming = true;
    co_yield WaitGameSeconds(kRevealStep);
    const QuestionCfg* q = mCurQuestionList[static_cast<size_t>(mCurIndex)];
    // The row counts answers from 1 and the items from 0: an Answer of 3 marks item 2, and the key
    // with index 2 is right because 2 + 1 is 3. The right answer is marked whatever was chosen,
    // and a wrong choice is marked as well.
    if (QAAnswerItem* right = Answer(q->Answer - 1)) right->SetTrue();
    if (itemIndex + 1 == q->Answer) {
        UIToast::ShowToast("回答正确");
        AudioManager::Instance()->PlayAudio("qa_right", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
        ++mRightCount;
    } else {
        UIToast::ShowToast("回答错误");
        AudioManager::Instance()->PlayAudio("qa_wrong", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
        if (QAAnswerItem* chosen = Answer(itemIndex)) chosen->SetFalse();
    }
    co_yield WaitGameSeconds(kRevealStep);
    mPauseTiming = false;
    // With 5 questions, index 3 goes on to 4, and index 4 settles because 5 is not below 5.
    if (mCurIndex + 1 < static_cast<int32_t>(mCurQuestionList.size())) {
        RefreshQuestion(mCurIndex + 1);
    } else {
        SettleAccounts(true, true);
    }
}

void UIQAndA::SettleAccounts(bool result, bool isShow) {
    // This guard lets the first of several endings count, so rewards and rank score are given once
    // per quiz.
    if (mIsEnd) return;
    mIsEnd = true;
    // A result of true means that every question was answered; the pass count then decides. With 3
    // needed, 3 right answers still lose if the time runs out first.
    const bool win = result && mRightCount >= GameConst::QA_PASS_COUNT();
    int32_t score = 0;
    if (win) {
        MiniGameSettlement::CreditPassProp(mCfg, kMissingRowBonus);
        score = MiniGameSettlement::DrawInt(20, 30);
    } else {
        score = MiniGameSettlement::DrawInt(100, 121);
    }
    MiniGameSettlement::AddRankScore(score, win);
    if (win) MiniGameSettlement::CountWonGame();
    mPauseTiming = true;
    if (isShow) {
        ShowResultView(win);
    } else {
        BackToExam(win);
    }
}

void UIQAndA::ShowResultView(bool win) {
    // The outcome is kept in a field because the notice's action takes no argument, and
    // BackToExamAfterNotice reads it from there.
    mLastWin = win;
    MiniGameSettlement::ShowEndNotice(mCfg, win ? MiniGameSettlement::kWinStamp : MiniGameSettlement::kLoseStamp,
                                      engine::Action::Bind<&UIQAndA::BackToExamAfterNotice>(this), win);
    mNoticeTask = TaskManager::Instance()->CreateTask(
        this, MiniGameSettlement::AfterGameSeconds(MiniGameSettlement::kNoticeSeconds, [] {
            // The notice may have been closed before this time is up, so it is closed here only if
            // it is still loaded.
            if (MiniGameSettlement::IsEndNoticeLoaded()) MiniGameSettlement::CloseEndNotice();
        }),
        true, false);
}

void UIQAndA::BackToExamAfterNotice() { BackToExam(mLastWin); }

void UIQAndA::BackToExam(bool win) {
    MiniGameSettlement::ResumeExam();
    Hide();
    MiniGameSettlement::ShowResultToast(win);
    if (mIsRank) {
        MiniGameSettlement::ReturnToRank(mCfg, win, kRankToastDelay, engine::Owner(this));
        MiniGameSettlement::RefreshRankPanel();
    }
    // The flag is cleared after the rank steps that test it.
    mIsRank = false;
}

void UIQAndA::OnClickCloseBtn() {
    // Once the quiz is settled the button does nothing, so the end notice alone leads back to the
    // exam. Before that, closing counts as a loss and goes back without a notice.
    if (mIsEnd) return;
    SettleAccounts(false, false);
    Hide();
}

void UIQAndA::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // The screen is folded to zero height again, so the next opening does not flash the old view
    // during the start delay.
    if (engine::RectTransform* screen = mScreen.Get()) screen->SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
    if (engine::SceneObject* question = mQuestionView.Get()) question->SetActive(false);
    // The tasks stop before the finger goes back, because the start animation still moves it.
    StopTasks();
    GiveBackFinger();
}

void UIQAndA::StopTasks() {
    if (mStartTask) mStartTask->Stop();
    if (mSelectAnswerTask) mSelectAnswerTask->Stop();
    mStartTask.reset();
    mSelectAnswerTask.reset();
}

void UIQAndA::GiveBackFinger() {
    // The finger is asked first whether it was already given back, so that it is not returned
    // twice.
    if (FingerItem* finger = mFingerItem.Get(); finger && !finger->IsGivenBack()) finger->GiveBack();
    mFingerItem = {};
}

void UIQAndA::SetKeysEnabled(bool enabled) {
    // One switch on the group blocks or admits touches for all the keys together.
    if (engine::CanvasGroup* keys = mKeyBoard.Get()) keys->blocksRaycasts = enabled;
}

bool UIQAndA::KeysEnabled() const {
    const engine::CanvasGroup* keys = mKeyBoard.Get();
    return keys && keys->blocksRaycasts;
}

void UIQAndA::SetAllKeysNormal() {
    for (const auto& ref : mKeys) {
        if (QAKeyBoardItem* key = ref.Get()) key->SetNormal();
    }
}

QAAnswerItem* UIQAndA::Answer(int index) const {
    // An index outside 0 to 3 gives null, which the callers test for. A row whose Answer is 0 asks
    // for -1 and so marks nothing.
    return index >= 0 && index < 4 ? mAnswers[static_cast<size_t>(index)].Get() : nullptr;
}

QAKeyBoardItem* UIQAndA::Key(int index) const {
    return index >= 0 && index < 4 ? mKeys[static_cast<size_t>(index)].Get() : nullptr;
}
