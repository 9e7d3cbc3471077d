// The exam panel: prepare, launch of the mini-game, the subjects' sequence, the result and the claim.
#include "screens/exam/UIExam.h"

#include <algorithm>
#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "data/player/TaskType.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LoopItem.h"
#include "framework/app/App.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "guide/GuideManager.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/exam/ExamResultItem.h"
#include "screens/exam/UIClearExamCD.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIRewardBounds.h"
#include "screens/main/UIToast.h"
#include "simulation/world/GameCtrl.h"

// Carries one exam from the prepare to the paid reward. OnShown lets the panel open only when the
// exam is not locked and enough graduates wait. OnClickGotoTest draws a mini-game and launches it
// behind the curtain; StartExam plays the subjects as one tween sequence, whose last callback is
// OnExamCompleted. That rolls the students, grades them and draws the rewards into fields, from
// which OnGetBounds pays once, guarded by mHasUnclaimedResult, before it sets the next lock. The
// bars of the sequence take their texts and sounds from these two arrays by the same index.
const std::array<std::string, UIExam::kTipsCount> UIExam::TIPS_CONTENT_ARR = {
    "正在进行科目一考试...", "正在进行科目二考试...", "正在进行科目三考试...", "正在进行科目四考试...", "考试结束..."};
// The fourth subject reuses the first subject's sound.
const std::array<std::string, UIExam::kTipsCount> UIExam::SOUND_ARR = {"exam_phase1", "exam_phase2", "exam_phase3",
                                                                       "exam_phase1", "exam_completed"};

namespace {
constexpr const char* kClickSound = "click";
// The three values are fractions and p0 turns them into whole per cent: the total chance, the
// teachers' part and the part from TempaltePassProp.
constexpr const char* kPassPropFormat =
    "通过率：<color=#49B341FF><size=24>{0:p0}</size></color>    教练加成：<color=#49B341FF><size=24>{1:p0}</size>"
    "</color>    模考加成：<color=#49B341FF><size=24>{2:p0}</size></color>";
constexpr const char* kTimesFormat =
    "（奖励倍数    A级:<color=#3C8E1FFF>{0:F1}倍</color>  <color=#3C8E1FFF>B级:{1:F1}倍</color>  "
    "<color=#3C8E1FFF>C级:{2:F1}倍</color>  <color=#3C8E1FFF>D级:{3:F1}倍</color>）";
constexpr const char* kPassingRateFormat = "考试通过率：<color=#E99450FF>{0}</color>";
// The index is the grade, 0 for A to 3 for D. The multipliers in EXAM_RESULT_BOUNDS_TIMES are read
// with the same index, so the orders must agree.
constexpr std::array<const char*, 4> kSealPaths = {"Map/UI/LvA", "Map/UI/LvB", "Map/UI/LvC", "Map/UI/LvD"};
// Numbers of passed students, not percentages, for A, B and C; fewer than 4 give D. They must stay
// in falling order because ShowGrade stops at the first one reached.
constexpr std::array<int32_t, 3> kGradeThresholds = {8, 6, 4};
const glm::vec3 kSealPosition{200.0f, -200.0f, 0.0f};
constexpr float kCloseTipsSeconds = 2.0f;
constexpr float kRewardRowPitch = 160.0f;

engine::Random& Rand() { return engine::Engine::Instance().random(); }

// Dereferences without a check, so the player's record must exist before the panel is used.
PlayerProperty& Record() { return *PlayerData::Instance().Info(); }

// A configured list that is too short reads as 0 instead of being read past its end; a missing
// multiplier therefore shows and pays as 0.
float ListAt(const std::vector<float>& list, size_t index) { return index < list.size() ? list[index] : 0.0f; }

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(active);
}

bool IsGuideRunning(int32_t guideId) {
    // HasInstance is asked first, so that Instance is not called when there is no manager.
    return GuideManager::HasInstance() && GuideManager::Instance().WorkingGuideID() == guideId;
}
}  // namespace

void UIExam::OnInit(const ObjectArray& /*parameters*/) {
    BindChildren();
    WriteTimesTips();
    // Needs the bound children and must run before any other reset: later the bars have width 0
    // and their designed layout could no longer be read.
    RecordTipsLayout();
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIExam::OnClickBlackMask>(this));
}

void UIExam::BindChildren() {
    auto object = [this](const std::string& path) { return engine::Ref<engine::SceneObject>(GetSceneObjectByName(path)); };
    auto text = [this](const std::string& path) {
        return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path));
    };
    mMain = object("Main");
    mResult = object("Result");
    // Child names count from 1 while the arrays count from 0, so Main/CG/1 becomes mCgs[0].
    for (size_t i = 0; i < kSubjectCount; ++i)
        mCgs[i] = engine::Ref<engine::RawImage>(GetComponentByName<engine::RawImage>(engine::Format("Main/CG/{0}", i + 1)));
    for (size_t i = 0; i < kTipsCount; ++i) {
        engine::SceneObject* bar = GetSceneObjectByName(engine::Format("Main/TipsZone/{0}", i + 1));
        // A missing bar stays an empty reference, and AppendSubject then leaves that step out of
        // the sequence.
        mTipsTrans[i] = engine::Ref<engine::RectTransform>(bar ? bar->rectTransform() : nullptr);
        mTipsContents[i] = text(engine::Format("Main/TipsZone/{0}/Content", i + 1));
    }
    mGotoTestBtn = object("Main/GotoTestBtn");
    mTestingBtn = object("Main/TestingBtn");
    mPassPropText = text("Main/PassProp");
    mCloseTips = text("Main/CloseTips");
    engine::SceneObject* title = GetSceneObjectByName("Result/Title");
    mResultTitle = engine::Ref<engine::Transform>(title ? &title->transform() : nullptr);
    mScrollView = engine::Ref<engine::LoopListView>(GetComponentByName<engine::LoopListView>("Result/BG/ScrollView"));
    // The list starts empty and asks UpdateExamResultItem for its rows; OnExamCompleted sets the
    // real count.
    if (engine::LoopListView* list = mScrollView.Get())
        list->Init(0, [this](engine::LoopListView& l, int index) { return UpdateExamResultItem(l, index); });
    mPassingRate = text("Result/BG/BoundsZone/PassingRate");
    engine::SceneObject* zone = GetSceneObjectByName("Result/BG/BoundsZone/RewardZone");
    mRewardZone = engine::Ref<engine::Transform>(zone ? &zone->transform() : nullptr);
    mTimesTips = text("Result/TimesTips");
    auto bind = [this](const char* path, engine::Action handler) {
        if (engine::SceneObject* obj = GetSceneObjectByName(path))
            ClickEventTriggerListener::Get(obj, kClickSound, false)->onClick = std::move(handler);
    };
    bind("Main/GotoTestBtn", engine::Action::Bind<&UIExam::OnClickGotoTest>(this));
    bind("Result/BG/BoundsZone/GetBtn", engine::Action::Bind<&UIExam::OnClickGetBounds>(this));
    bind("Result/BG/BoundsZone/AdBtn", engine::Action::Bind<&UIExam::OnClickAd>(this));
}

void UIExam::WriteTimesTips() {
    const std::vector<float>& times = GameConst::EXAM_RESULT_BOUNDS_TIMES();
    if (engine::Text* tips = mTimesTips.Get())
        tips->SetText(engine::Format(kTimesFormat, ListAt(times, 0), ListAt(times, 1), ListAt(times, 2), ListAt(times, 3)));
}

void UIExam::RecordTipsLayout() {
    for (size_t i = 0; i < kTipsCount; ++i) {
        if (engine::RectTransform* bar = mTipsTrans[i].Get()) {
            // Width and height position are saved before the reset at the end of the same pass. A
            // bar 400 wide at y -60 is stored as such, then set to width 0 at the origin, and
            // AppendSubject animates back to the stored values.
            mTipsSizeX[i] = bar->sizeDelta().x;
            mTipsYs[i] = bar->anchoredPosition().y;
        }
        ResetTipsBar(i);
    }
}

void UIExam::ResetTipsBar(size_t index) {
    if (engine::RectTransform* bar = mTipsTrans[index].Get()) {
        // Only the width is cleared; the bar's height stays as designed.
        bar->SetSizeDelta(glm::vec2(0.0f, bar->sizeDelta().y));
        bar->SetAnchoredPosition(glm::vec2(0.0f));
    }
    if (engine::Text* content = mTipsContents[index].Get()) content->SetText("");
}

void UIExam::OnShown(const ObjectArray& parameters) {
    // The panel counts as shown only after both checks below. A refusal returns before
    // BaseUI::OnShown and before anything is prepared.
    SetIsShow(false);
    const RuntimeProperty& runtime = *PlayerData::Instance().RuntimeInfo();
    // The lock is tested before the number of graduates, so a locked exam offers the cool-down
    // dialog even when there are too few graduates.
    if (runtime.IsExamLocking) {
        if (BaseUI* cd = UIManager::Instance().AddView<UIClearExamCD>()) {
            cd->Init();
            cd->Show();
        }
        return;
    }
    if (Record().GraduatesNums() < GameConst::EXAM_TRIGGER_CNT()) {
        UIToast::ShowToast(kNotEnoughToast);
        return;
    }
    SetIsShow(true);
    BaseUI::OnShown(parameters);
    ShowExamPrepare();
    PulseCloseTips();
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::Examination, false, "");
}

// The hint fades from clear to full in two seconds and back, without end. An earlier fade is
// killed first, so repeated showings don't run two on one text, and OnHide and OnDestroy have to
// stop it.
void UIExam::PulseCloseTips() {
    engine::Text* tips = mCloseTips.Get();
    if (tips == nullptr) return;
    TweenExtend::DOKillEx(tips);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    TweenExtend::DOFadeEx(tips, 1.0f, kCloseTipsSeconds).SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIExam::ShowExamPrepare() {
    float buff = 0.0f;
    for (const auto& teacher : PlayerData::Instance().RuntimeInfo()->TeacherList()) {
        // A teacher without a row for its type and level adds nothing.
        if (const StaffCfg* cfg = ConfigManager::Instance().GetStaffCfgByTypeAndLevel(teacher->Type, teacher->Level))
            buff += cfg->Buff;
    }
    // Buffs are in percentage points: teachers with 10 and 15 give 0.25.
    mTeacherPassProp = buff / 100.0f;
    const float floor = static_cast<float>(GameConst::EXAM_BASE_PASS_PROP()) / 100.0f;
    // The floor holds for the teachers' part alone. With a base of 20 and buffs of 12 that part is
    // 0.20, and a TempaltePassProp of 0.10 then raises the total to 0.30. The total has no upper
    // limit.
    if (mTeacherPassProp < floor) mTeacherPassProp = floor;
    mPassProp = mTeacherPassProp + Record().TempaltePassProp;
    WritePassProp();
    SetActive(mMain, true);
    SetActive(mResult, false);
    SetActive(mGotoTestBtn, true);
    SetActive(mTestingBtn, false);
    // Black hides the pictures until each subject begins, when AppendSubject's callback sets its
    // picture to white.
    for (const auto& cg : mCgs)
        if (engine::RawImage* image = cg.Get()) image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    for (size_t i = 0; i < kTipsCount; ++i) ResetTipsBar(i);
    // The mask may close the panel from here until StartExam clears the flag.
    mIsCanClickBlackMask = true;
}

// The total comes from mPassProp but the last part straight from the record, so mPassProp must be
// worked out again before this call if the record has changed.
void UIExam::WritePassProp() {
    if (engine::Text* text = mPassPropText.Get())
        text->SetText(engine::Format(kPassPropFormat, mPassProp, mTeacherPassProp, Record().TempaltePassProp));
}

void UIExam::OnClickGotoTest() {
    const int32_t id = DrawGameId();
    // Held in a field for LaunchGame, which the curtain calls without arguments; an id without a
    // row leaves null, and LaunchGame then returns.
    mLaunchedGame = ConfigManager::Instance().GetExamGameCfg(id);
    if (UILoading* curtain = UILoading::Instance())
        curtain->ShowLoading("", kCurtainSeconds, {}, engine::Action::Bind<&UIExam::LaunchGame>(this));
}

// Gives 0 when there is no list of games. The number drawn is used directly as an index, so with 3
// games it runs from 0 to 2.
int32_t UIExam::DrawGameId() const {
    const std::optional<std::vector<int32_t>> ids = ConfigManager::Instance().GetExamGameIds();
    if (!ids || ids->empty()) return 0;
    const int32_t index = Rand().Range(0, static_cast<int32_t>(ids->size()));
    // During this guide the third game is fixed, if the list has one. The random number is drawn
    // beforehand in either case, so the generator moves on equally.
    if (IsGuideRunning(kGuideOfThirdGame) && ids->size() >= 3) return (*ids)[2];
    return (*ids)[static_cast<size_t>(index)];
}

// The mini-game panel is asked of the view manager by the row's class name; a missing one logs there.
void UIExam::LaunchGame() {
    const ExamGameCfg* row = mLaunchedGame;
    if (row == nullptr) return;
    BaseUI* game = UIManager::Instance().AddView(row->ViewName);
    if (game == nullptr) return;
    game->Init();
    game->Show(ObjectArray{row});
    UIGameNotice::ShowGameNotice(true, kNoticeCountDown, row->StartText, "GameIcon$" + row->StartIcon, "", {}, true);
}

void UIExam::StartExam() {
    // From here a tap on the mask no longer destroys the panel, which would take the running exam
    // with it.
    mIsCanClickBlackMask = false;
    // Worked out again because TempaltePassProp may have changed since the prepare was drawn; the
    // teachers' part is kept from then.
    mPassProp = mTeacherPassProp + Record().TempaltePassProp;
    WritePassProp();
    // A sequence still playing would reach its own final callback and complete the exam a second
    // time.
    if (mExamSeq.IsActive() && mExamSeq.IsPlaying()) engine::Tweens::Kill(EXAM_SEQ_ID);
    mExamSeq = engine::Tweens::NewSequence();
    mExamSeq.SetId(EXAM_SEQ_ID);
    SetActive(mTestingBtn, true);
    SetActive(mGotoTestBtn, false);
    // Fixed at the start: RollExaminees later creates this many students.
    mTestingCnt = GameConst::EXAM_TRIGGER_CNT();
    for (size_t i = 0; i < kTipsCount; ++i) AppendSubject(i);
    // Appended last, so the results are rolled only after the final bar has been held.
    mExamSeq.AppendCallback(this, [this] { OnExamCompleted(); });
}

// Adds one bar's steps to the end of mExamSeq: grow while the text types itself, move to its
// place, hold. The calls must therefore come in subject order.
void UIExam::AppendSubject(size_t index) {
    ResetTipsBar(index);
    engine::RectTransform* bar = mTipsTrans[index].Get();
    engine::Text* content = mTipsContents[index].Get();
    // Without its bar or text the whole step is left out and the sequence goes on with the next
    // one.
    if (bar == nullptr || content == nullptr) return;
    auto started = [this, index] {
        // There are more bars than pictures, since the closing line has none; the test keeps the
        // index inside mCgs.
        if (index < kSubjectCount)
            if (engine::RawImage* image = mCgs[index].Get()) image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        AudioManager::Instance()->PlayAudio(SOUND_ARR[index], AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    };
    // The callback hangs on the first tween of the step, so picture and sound come when the
    // subject begins and not while the sequence is being built.
    mExamSeq.Append(TweenExtend::DOSizeDeltaEx(bar, glm::vec2(mTipsSizeX[index], bar->sizeDelta().y), kBarGrowSeconds)
                        .SetEase(engine::Ease::Linear)
                        .OnPlay(this, started));
    // Join types the text alongside the growing bar, whereas the move below is appended after
    // them.
    mExamSeq.Join(TweenExtend::DOTextEx(content, TIPS_CONTENT_ARR[index], kTypeSeconds, true));
    // ResetTipsBar put the bar at the origin, so this slides it from there to its recorded height.
    mExamSeq.Append(TweenExtend::DOAnchorPosEx(bar, glm::vec2(0.0f, mTipsYs[index]), kBarMoveSeconds)
                        .SetEase(engine::Ease::Linear));
    mExamSeq.AppendInterval(kBarHoldSeconds);
}

// The order matters: RollExaminees counts the passes, ShowGrade turns them into a multiplier, and
// DrawRewards fills the nodes that ShowRewardRows lays out.
void UIExam::OnExamCompleted() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::page::view::ExamSettlement, false, "");
    SetActive(mMain, false);
    SetActive(mResult, true);
    PlayTitleEffect();
    // Opens the claim; the first OnGetBounds closes it again.
    mHasUnclaimedResult = true;
    RollExaminees();
    ShowGrade();
    DrawRewards();
    ShowRewardRows();
    if (engine::LoopListView* list = mScrollView.Get()) {
        list->SetItemCount(static_cast<int>(mExamResultList.size()));
        // The visible rows are refreshed too, because an exam with the same number of students
        // would otherwise give the list no change in count to react to.
        list->RefreshAllShownItems();
    }
    PlayerData& player = PlayerData::Instance();
    // Tasks advance when the exam ends, not when the reward is claimed: 10 students with 7 passes
    // add 10 to the first task and 7 to the second.
    player.UpdateAllTaskMap(TaskType::GotoDriveSchool, engine::Decimal(static_cast<int64_t>(mExamResultList.size())));
    player.UpdateAllTaskMap(TaskType::ExamCout, engine::Decimal(static_cast<int64_t>(mPassedCnt)));
}

void UIExam::PlayTitleEffect() {
    // An effect left from an earlier result is released first, as the reference holds just one.
    ReleaseTitleEffect();
    ParticlePoolService* effect = SceneObjectManager::Instance().AddEffect(kTitleEffect, mResultTitle.Get(), true, true);
    mResultTitlePPS = engine::Ref<ParticlePoolService>(effect);
    if (effect != nullptr) effect->Play();
}

void UIExam::RollExaminees() {
    const float passProp = mPassProp;
    mPassedCnt = 0.0f;
    mExamResultList.clear();
    for (int32_t i = 1; i <= mTestingCnt; ++i) {
        ExamResult result;
        result.Name = "学生" + std::to_string(i);
        // Each student is rolled separately against the same chance: at 0.35 a roll of 0.20 passes
        // and 0.50 fails. A chance above 1 passes them all.
        result.IsPassed = Rand().Range(0.0f, 1.0f) < passProp;
        if (result.IsPassed) {
            // The upper bound is excluded, so scores run from 360 to 400; the failed phase below
            // likewise runs from 1 to 4.
            result.Score = Rand().Range(360, 401);
            mPassedCnt += 1.0f;
        } else {
            result.FailedPhase = Rand().Range(1, 5);
        }
        mExamResultList.push_back(std::move(result));
    }
    // Passed students come first with the highest score on top, then the failed ones with the
    // latest phase first: 390, 365, phase 4, phase 1. Names were numbered before the sort, so the
    // numbers appear mixed. Equal students may come in either order.
    std::sort(mExamResultList.begin(), mExamResultList.end(), [](const ExamResult& a, const ExamResult& b) {
        if (a.IsPassed != b.IsPassed) return a.IsPassed;
        return a.IsPassed ? a.Score > b.Score : a.FailedPhase > b.FailedPhase;
    });
    // An empty list would divide by zero; 7 passes of 10 give 0.7, shown as 70 per cent.
    const float rate = mExamResultList.empty() ? 0.0f : mPassedCnt / static_cast<float>(mExamResultList.size());
    if (engine::Text* text = mPassingRate.Get()) text->SetText(engine::Format(kPassingRateFormat, engine::FormatNumber(rate, "p0")));
}

void UIExam::ShowGrade() {
    // Starts one past the last threshold, which is the index of grade D, and stays there if no
    // threshold is reached. Six passes miss 8 but reach 6, so the grade is 1: seal B and the
    // second multiplier.
    size_t grade = kGradeThresholds.size();
    for (size_t i = 0; i < kGradeThresholds.size(); ++i) {
        if (mPassedCnt >= static_cast<float>(kGradeThresholds[i])) {
            grade = i;
            break;
        }
    }
    ReleaseSeal();
    engine::SceneObject* seal = SceneObjectManager::Instance().GetObject(kSealPaths[grade], "", true, false, 4, 4);
    if (seal != nullptr) {
        // Falls back to the panel's own transform when the result child is missing. The position
        // is set after this, so that it is local to the new parent.
        BehaviourExtend::SetRoot(seal, mResult.Get() ? &mResult.Get()->transform() : &transform(), true);
        seal->SetActive(true);
        seal->transform().SetLocalPosition(kSealPosition);
    }
    mResultSeal = engine::Ref<engine::SceneObject>(seal);
    mBoundsTimes = ListAt(GameConst::EXAM_RESULT_BOUNDS_TIMES(), grade);
}

void UIExam::DrawRewards() {
    const int32_t count = GameConst::EXAM_TRIGGER_CNT();
    const std::vector<int32_t>& graduates = Record().GraduatesStudents;
    mBoundsPopularity = 0;
    // Takes the first graduates up to the number an exam needs, or fewer if the record holds
    // fewer; the claim removes by that same number.
    for (int32_t i = 0; i < count && static_cast<size_t>(i) < graduates.size(); ++i) {
        const StudentCfg* cfg = ConfigManager::Instance().GetStudenCfg(graduates[static_cast<size_t>(i)]);
        // A student without a row, or without both a lower and an upper bound, brings no
        // popularity.
        if (cfg == nullptr || cfg->GraduationReward.size() < 2) continue;
        // The 1 makes up for the excluded upper bound: a reward of 2 to 5 can give 2, 3, 4 or 5.
        mBoundsPopularity += Rand().Range(cfg->GraduationReward[0], cfg->GraduationReward[1] + 1);
    }
    const std::vector<float>& limits = GameConst::EXAM_RESULT_COIN_LIMITS();
    const float factor = Rand().Range(ListAt(limits, 0), ListAt(limits, 1));
    // With a MinIncome of 100 and a drawn factor of 0.5 this is 50 times kCoinMinutes; the
    // fraction is cut in the next step.
    const float coins = static_cast<float>(Record().MinIncome) * static_cast<float>(kCoinMinutes) * factor;
    mBoundsCoin = static_cast<int64_t>(coins);
    // These are the amounts before the grade's multiplier, which is applied only at the claim.
    // Prop 1 is coins and prop 2 popularity.
    mRewardNodes = {PropNode{EAssetsType::PROP, 1, mBoundsCoin, 0, ""},
                    PropNode{EAssetsType::PROP, 2, mBoundsPopularity, 0, ""}};
}

// The engine has no layout group: the reward rows stand side by side, centred.
void UIExam::ShowRewardRows() {
    engine::Transform* zone = mRewardZone.Get();
    if (zone == nullptr) return;
    GameCtrl::Instance().GetPropItems(zone, mRewardItems, mRewardNodes, true, engine::Action{});
    // Two rows start at -80, which puts them at -80 and 80. The unsigned size minus 1 needs at
    // least one node; DrawRewards has just set two.
    const float first = -0.5f * kRewardRowPitch * static_cast<float>(mRewardNodes.size() - 1);
    for (size_t i = 0; i < mRewardNodes.size() && i < mRewardItems.size(); ++i)
        if (PropItem* row = mRewardItems[i].Get())
            row->CachedRect()->SetAnchoredPosition(glm::vec2(first + kRewardRowPitch * static_cast<float>(i), 0.0f));
}

engine::LoopItem* UIExam::UpdateExamResultItem(engine::LoopListView& list, int index) {
    // An index outside the results gives the list no row.
    if (index < 0 || static_cast<size_t>(index) >= mExamResultList.size()) return nullptr;
    engine::LoopItem* item = list.NewItem();
    if (item == nullptr) return nullptr;
    ExamResultItem* row = item->sceneObject()->GetComponent<ExamResultItem>();
    // Added only when the item has none yet, so a reused item keeps its component and just gets
    // new data.
    if (row == nullptr) row = item->sceneObject()->AddComponent<ExamResultItem>();
    row->Init();
    row->SetData(mExamResultList[static_cast<size_t>(index)]);
    return item;
}

void UIExam::OnClickGetBounds() { OnGetBounds(0); }

void UIExam::OnClickAd() {
    SDKProcessor& sdk = SDKProcessor::Instance();
    sdk.ReportEvent(QirnEvents::AD::AD_click::AD_ExamTrebleReceive, false, "");
    sdk.ShowRewardAd(ERewardAdType::COMMON, engine::Action::Bind<&UIExam::OnAdRewarded>(this), engine::Action{});
}

// The ad adds kAdExtraTimes to the grade's multiplier; it does not multiply it.
void UIExam::OnAdRewarded() {
    SDKProcessor::Instance().ReportEvent(QirnEvents::AD::AD_show::AD_ExamTrebleReceive, false, "");
    OnGetBounds(kAdExtraTimes);
}

void UIExam::OnGetBounds(int32_t times) {
    // A second tap, or an ad reward arriving after a plain claim, ends here and pays nothing.
    if (!mHasUnclaimedResult) return;
    mHasUnclaimedResult = false;
    PlayerProperty& record = Record();
    // The extra chance is used up by the claim, and the lock written next also runs from the
    // claim, not from the end of the exam.
    record.TempaltePassProp = 0.0f;
    record.ExamOpenUnitTime = App::Instance()->NowUnixTime() + GameConst::EXAM_LOCK_TIME();
    SDKProcessor::Instance().ReportEvent(QirnEvents::click::examReward::clickExamReward, false, "");
    // A multiplier of 1.5 with 2 extra gives 3.5: 1000 coins become 3500, and a popularity of 25
    // becomes 87, as 87.5 is cut.
    const float k = mBoundsTimes + static_cast<float>(times);
    const auto coins = static_cast<int64_t>(k * static_cast<float>(mBoundsCoin));
    const auto popularity = static_cast<int32_t>(k * static_cast<float>(mBoundsPopularity));
    PlayerData& player = PlayerData::Instance();
    player.ChangedPopularity(popularity, true, false);
    player.ChangedCoin(engine::Decimal(coins), true, true);
    // Removes the graduates only now, so DrawRewards could still read them at the end of the exam.
    player.RemoveGraduatesStudents(GameConst::EXAM_TRIGGER_CNT());
    UIRewardBounds::ShowRewards({PropNode{EAssetsType::PROP, 1, coins, 0, ""},
                                 PropNode{EAssetsType::PROP, 2, popularity, 0, ""}});
    Hide();
}

void UIExam::OnClickBlackMask() {
    // Destroys the panel instead of hiding it, so the cleanup goes through OnDestroy; once
    // StartExam has run, the tap does nothing.
    if (mIsCanClickBlackMask) DestroySelf();
}

void UIExam::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    // The effect, the seal and the reward rows came from shared managers and go back through them;
    // the next result obtains its own.
    ReleaseTitleEffect();
    ReleaseSeal();
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    ReleaseRewardRows();
}

// The mask destroys the panel in the prepare without a hide: the endless close hint and a running
// sequence go with it.
void UIExam::OnDestroy() {
    if (engine::Text* tips = mCloseTips.Get()) TweenExtend::DOKillEx(tips);
    // Its callbacks use this panel, so the sequence must not outlive it; the base class follows
    // once the tweens are stopped.
    if (mExamSeq.IsActive()) engine::Tweens::Kill(EXAM_SEQ_ID);
    BaseUI::OnDestroy();
}

void UIExam::ReleaseTitleEffect() {
    if (ParticlePoolService* effect = mResultTitlePPS.Get()) effect->StopAndDestroy();
    // Emptied so that a repeated release does nothing: PlayTitleEffect and OnHide both call this.
    mResultTitlePPS = {};
}

void UIExam::ReleaseSeal() {
    if (engine::SceneObject* seal = mResultSeal.Get()) SceneObjectManager::Instance().DestroyObject(seal, true, false);
    // ShowGrade and OnHide both release the seal, and the emptied reference makes the later call
    // harmless.
    mResultSeal = {};
}

void UIExam::ReleaseRewardRows() {
    for (const auto& row : mRewardItems)
        if (PropItem* item = row.Get()) SceneObjectManager::Instance().DestroyObject(item->sceneObject(), true, false);
    // Cleared so that the next result's rows are not matched with items already given back.
    mRewardItems.clear();
}
