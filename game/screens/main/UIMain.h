// The main HUD over the running school: counters and buttons at the top and bottom, the achievement and
// guide-task rows, the hint fingers, and the roots that scene-anchored pop-ups and visitors hang from.
// Opened once per run and kept among the bottom panels; it never hides itself.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/UISkeletonFigure.h"
#include "engine/ui/BezierSpline.h"
#include "engine/ui/SplineWalker.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SequenceFrame.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
// Scene-anchored pop-ups / After loading
#include "engine/routine/Routine.h"
#include "engine/runtime/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/core/Task.h"
#include "framework/scene/PoolLease.h"
#include "screens/main/AssistClickItem.h"
#include "screens/main/CarSubjectItem.h"
#include "screens/main/TeacherStateItem.h"
#include "screens/main/UIMainSceneLink.h"

// Declarations are enough here because the header names these two types only through pointers,
// references and Ref. A source file that reads a field of either one needs its full definition.
// Car, Student and the pop-up enums are not declared here and arrive through the includes above,
// so those cannot be trimmed just because they look unrelated.
struct GuideTaskCfg;
class DropPoint;


// The class is declared in stretches that reopen public and private, yet it is one object: members
// are constructed in declaration order across all stretches, and methods of one stretch use fields
// of another. No destructor is declared, so tweens, tasks, leases and Refs are let go by their own
// destructors, in reverse order of declaration. The opening-sign flag is static and therefore
// outlives any single HUD.
class UIMain : public BaseUI {
public:
    // True once the opening sign was handled this run (or the start-up skipped it for strong guides).
    static inline bool IS_SHOWED_CALENDAR = false;
    // These ids are views of string literals, so they stay valid for the whole run and can be
    // passed on or kept without copying.
    static constexpr std::string_view BOOST_SEQ_ID = "ui.main.boost";
    static constexpr std::string_view SET_OUT_UP_SEQ = "set.out.up.seq";
    // The hint finger every button of the HUD borrows from the effect pool.
    static constexpr std::string_view FINGER_EFFECT = "Map/items/finger";
    static constexpr std::string_view BOOST_EFFECT = "Map/Effect/spin";
    static constexpr std::string_view GUIDE_FIGURE = "xiaojiejie_op";

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

    // Hands out the bare pointer behind the Ref, as the other pointer getters do. The caller
    // receives no Ref of its own, so it should ask again rather than store the result.
    engine::RectTransform* AtlasBtnRect() const { return mAtlasBtnRoot.Get(); }
    bool Profitx2Red() const { return mProfitx2Red; }
    bool IsOpenSetting() const { return mIsOpenSetting; }
    bool IsSetTweening() const { return mIsSetTweening; }
    // Reads 0 until an achievement has been put into mShowAchID, so 0 has to be treated as "none
    // yet" by a caller that asks early.
    int32_t ShowAchID() const { return mShowAchID; }
    // The finger can change between two calls, because ReturnFinger takes the field by non-const
    // reference and is able to alter it. Fetch it when it is needed and test it for null.
    ParticlePoolService* GuideTaskFinger() const { return mFingerPPS.Get(); }
    ParticlePoolService* AchievementFinger() const { return mAchFingerPPS.Get(); }
    ParticlePoolService* RankFinger() const { return mRankFingerPPS.Get(); }

    // Folds or unfolds the guide-task description.
    void OnClickShowTaskBtn();

    // Back to the start of a run (the process-wide state reset calls it).
    static void ResetStatics() { IS_SHOWED_CALENDAR = false; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    // Update receives no time step, while the finger, visitor and pie steps take dt as a
    // parameter. Passing the same value to all of them within a frame keeps their timers in step
    // with one another.
    void Update() override;

private:
    // The control fields have no initialisers of their own, so binding has to come before any
    // refresh, click handler or per-frame step that uses them. The work is split by screen area,
    // and each area's method looks below the root it is given.
    void BindControls();
    void BindCenter(engine::Transform* root);
    void BindBottom(engine::Transform* root);
    void BindAboveCenter(engine::Transform* root);
    void BindTop(engine::Transform* root);
    void BindClicks();
    void RegisterEvents();
    void StartLoopingTweens();
    void SetUpScreenEffects();
    void SetUpBoostEffect();
    void SetUpGuideFigure();
    void FitScreenEffects();
    void StartExamGleam();

    // Event handlers
    void RefreshGraduates();
    void RefreshLeaflets();
    void RefreshDeliveryRedDot();
    void RefreshReceptionItem();
    void OnCompleteGuideTask();
    void OnSystemUnlocked(const ObjectArray& parameters);
    void OnDoGuideTask();

    // Button-state refreshes
    void RefreshButtonState(int32_t featureId);
    void RefreshAllButtonStates();
    void RefreshOutsideSchoolLock();
    void RefreshGuideTaskButton();
    void RefreshSignInButton();
    void CheckRankButton();

    // Per-frame steps
    void UpdateBoostGauge();
    void UpdateDoubleProfit();
    void UpdateNotSuitSlider();
    void UpdateDeliveryTimer();
    void UpdateExamLock();
    // The only step in this group that takes dt. The countdown steps around it compare whole
    // seconds or read current state instead, so they need no elapsed time.
    void UpdateGuideTaskFinger(float dt);
    void UpdateAchievementFinger();
    void UpdateSaveNotice();
    // Takes shown by reference so the remembered second can be updated along with the answer; each
    // countdown needs its own field for this. Those fields start at INT64_MIN, which no countdown
    // reaches, so even a first value of 0 counts as new. With a starting value of 0, a countdown
    // that opens at 0 would look as if it had already been written.
    static bool ShowsNewSecond(int64_t& shown, int64_t seconds);
    // part / whole for a gauge; 0 when the whole (a tuning value or a count) is not above 0.
    static float Share(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

    // Buttons
    void OnClickExam();
    void OnClickLockExam();
    void OnClickPropaganda();
    void OnClickDelivery();
    void OnClickSchoolManager();
    void OnClickGuideTask();
    void OnClickReception();
    void OnClickSetToggle();
    void OnClickSetting();
    void OnClickRank();
    void OnClickAtlas();
    void OnClickSignIn();
    void OnClickAchievement();
    void OnClickProfitx2();
    // Opens a panel by name (AddView, Init, Show); nothing when it does not load.
    static BaseUI* OpenView(std::string_view name);

    // Guide task and achievement rows
    void WriteTaskDescription();
    // Builds the text without changing the HUD, which leaves the writing to a separate step. The
    // parameter is a reference, so mGuideTaskCfg must be checked for null before it is
    // dereferenced for this call.
    std::string TaskDescriptionText(const GuideTaskCfg& cfg) const;
    void RefreshGuideIcons();
    void PlayGuideFigure();
    bool GuideRewardReady() const;
    void RefreshAchievementTitle();
    void DecideAchievementFinger();

    // Settings fold
    void FoldSettingZone();
    void UnfoldSettingZone();

    // Fingers
    ParticlePoolService* PlaceFinger(engine::SceneObject* button);
    // Takes the field itself, not a copy, so that the caller's Ref can be cleared together with
    // the return. SetFingerVisible takes a const Ref because hiding a finger keeps it borrowed.
    // Both are static and depend on no HUD state beyond the Ref passed in.
    static void ReturnFinger(engine::Ref<ParticlePoolService>& finger);
    static void SetFingerVisible(const engine::Ref<ParticlePoolService>& finger, bool visible);
    static bool IsGuideWorking();

    // Center
    engine::Ref<engine::RectTransform> mPickUpRoot;
    engine::Ref<engine::RectTransform> mAccidentItemRoot;
    engine::Ref<engine::RectTransform> mInteractiveItemRoot;
    engine::Ref<engine::SceneObject> mReceptionGO;
    engine::Ref<engine::Text> mReceptionText;
    engine::Ref<engine::RectTransform> mTeacherStateRt;
    engine::Ref<engine::SceneObject> mTeacherArrowBG;
    engine::Ref<AtlasImage> mTeacherStateArrow;
    engine::Ref<engine::RectTransform> mTeacherStateRoot;
    engine::Ref<engine::SceneObject> mTeacherStateBtn;
    engine::Ref<engine::RectTransform> mCarSubjectPassRoot;
    engine::Ref<engine::RectTransform> mAssistClickRoot;
    engine::Ref<engine::RectTransform> mAchievementRoot;
    engine::Ref<engine::Slider> mAchiSlider;
    engine::Ref<AtlasImage> mAchBG;
    engine::Ref<AtlasImage> mAchHunmanImage;
    engine::Ref<engine::Text> mAchName;
    engine::Ref<engine::SceneObject> mAchBtn;
    engine::Ref<engine::SceneObject> mAch;
    engine::Ref<engine::SceneObject> mAchRedDot;
    engine::Ref<engine::SceneObject> mAtlasBtn;
    engine::Ref<engine::RectTransform> mAtlasBtnRoot;
    engine::Ref<engine::SceneObject> mSignInBtn;
    engine::Ref<engine::RectTransform> mSignInLight;

    // Bottom
    engine::Ref<engine::SceneObject> mPassedCntBtn;
    engine::Ref<engine::SceneObject> mPassedBtnFlash;
    engine::Ref<engine::SceneObject> mPassedBtnFlashGO;
    engine::Ref<engine::Slider> mPassedCntSlider;
    engine::Ref<engine::Text> mPassedCntLabel;
    engine::Ref<engine::SceneObject> mLockExamBtn;
    engine::Ref<engine::Text> mLockExamTimer;
    engine::Ref<engine::SceneObject> mPropagandaBtn;
    engine::Ref<engine::Slider> mPropagandaSlider;
    engine::Ref<engine::Text> mPropagandaLabel;
    engine::Ref<engine::SceneObject> mPropagandaLockObj;
    engine::Ref<engine::SceneObject> mBoostBtn;
    // Despite the name this is an AtlasImage and not a Slider, and the same holds for
    // mSetOutSlider and mNotSuitSlider. They have to be driven through the image, unlike
    // mAchiSlider, mPassedCntSlider and mPropagandaSlider, which are real Slider controls.
    engine::Ref<AtlasImage> mBoostSlider;
    engine::Ref<engine::RectTransform> mBoostPointer;
    engine::Ref<engine::SceneObject> mDeliveryBtn;
    engine::Ref<engine::SceneObject> mDeliveryBtnRedDot;
    engine::Ref<engine::Text> mDeliveryTimerLabel;
    engine::Ref<engine::SceneObject> mSchoolManagerBtn;
    engine::Ref<engine::SceneObject> mDriveSchoolRankBtn;
    engine::Ref<engine::SceneObject> mDriveSchoolRankRedDot;
    engine::Ref<engine::SceneObject> mGuideTaskBtn;
    engine::Ref<engine::SceneObject> mGuideGO;
    engine::Ref<SequenceFrame> mGuideSequenceFrame;
    engine::Ref<engine::SceneObject> mGuideOkIcon;
    engine::Ref<engine::SceneObject> mGuideGTIcon;
    engine::Ref<engine::SceneObject> mShowTaskBtn;
    engine::Ref<engine::SceneObject> mTaskDesGO;
    engine::Ref<engine::Text> mTaskDesText;
    engine::Ref<engine::Text> mTaskProgressText;
    engine::Ref<engine::SceneObject> mProfitx2Btn;
    engine::Ref<engine::Text> mProfitx2Timer;
    engine::Ref<AtlasImage> mProfitxIcon;
    engine::Ref<engine::SceneObject> mProfitxDoubleIcon;

    // Above centre
    engine::Ref<AtlasImage> mSetOutPop;
    engine::Ref<AtlasImage> mSetOutCarIcon;
    engine::Ref<AtlasImage> mSetOutSlider;
    engine::Ref<engine::RectTransform> mSetOutUpRT;
    engine::Ref<engine::CanvasGroup> mSetOutUpCG;
    engine::Ref<engine::RectTransform> mNotSuitStudentBtn;
    engine::Ref<AtlasImage> mNotSuitStudentPop;
    engine::Ref<AtlasImage> mNotSuitCarIcon;
    engine::Ref<AtlasImage> mNotSuitSlider;
    engine::Ref<AtlasImage> mDialogPop_STD;
    engine::Ref<AtlasImage> mDialogPop_TCHR;
    engine::Ref<AtlasImage> mDialogPop_CAR;
    engine::Ref<AtlasImage> mDialogPop_BM;
    engine::Ref<engine::Text> mDialogPopContent_STD;
    engine::Ref<engine::Text> mDialogPopContent_TCHR;
    engine::Ref<engine::Text> mDialogPopContent_CAR;
    engine::Ref<engine::Text> mDialogPopContent_BM;
    engine::Ref<AtlasImage> mScreenEffect;
    engine::Ref<AtlasImage> mScreenEffectMK;

    // Top
    engine::Ref<AtlasImage> mSetToggleBtn;
    engine::Ref<engine::RectTransform> mSettingZoneRt;
    engine::Ref<engine::CanvasGroup> mSettingZoneCG;
    std::vector<engine::Ref<engine::RectTransform>> mSettingZoneChilds;
    engine::Ref<engine::SceneObject> mSettingBtn;

    // State
    engine::Ref<engine::UISkeletonFigure> mFigureDB;
    engine::Ref<ParticlePoolService> mFingerPPS;
    float mFingerCD = 0.0f;
    engine::Ref<ParticlePoolService> mAchFingerPPS;
    engine::Ref<ParticlePoolService> mRankFingerPPS;
    engine::Ref<ParticlePoolService> mPickUpFingerPPS;
    float mPickUpFingerCD = 0.0f;
    engine::Ref<ParticlePoolService> mBoostPPS;
    glm::vec2 mSetZoneSizeDelta{0.0f};
    // Keyed by instance id rather than by index, so an entry stays tied to its object even if the
    // order of mSettingZoneChilds changes. Use find for lookups: operator[] with an unrecorded id
    // would insert an entry and give back a position that was never stored.
    std::map<engine::InstanceId, glm::vec2> mSetChildPosMap;
    // Kept apart from mIsOpenSetting because a fold has two independent facts: which state it is
    // in, and whether it is still moving. Code that reacts to the settings zone should look at
    // both.
    bool mIsSetTweening = false;
    bool mIsOpenSetting = false;
    // A plain pointer that is null until a task is set. The HUD never deletes it, so the config
    // record has to live at least as long as it is referenced here.
    const GuideTaskCfg* mGuideTaskCfg = nullptr;
    int32_t mShowAchID = 0;
    bool mIsShowFinger = false;
    engine::Ref<BaseUI> mAchUI;
    bool mProfitx2Red = true;
    // Declared with the general state, although its getter and the code that concerns it stand in
    // the teacher-panel stretch below. The same goes for mIsBoostBtnDown.
    bool mIsTeacherStateCanClick = true;
    // This is a level and not an event: it keeps its value from frame to frame. Every way in which
    // a press can end has to clear it, including a cancelled input, or the button would go on
    // counting as held.
    bool mIsBoostBtnDown = false;
    // The seconds each countdown text shows (none yet: the lowest value).
    int64_t mShownProfitSeconds = INT64_MIN;
    // Whether the player was last told that progress is saved (nothing is said while it is).
    bool mToldProgressSaved = true;
    int64_t mShownDeliverySeconds = INT64_MIN;
    int64_t mShownExamSeconds = INT64_MIN;

    // ---- Hold-to-boost, teacher panel, visitors and drop pie ----
public:
    bool IsBoostBtnDown() const { return mIsBoostBtnDown; }
    // Whole seconds held during guides since the HUD was created (never reset).
    int32_t GuideBoostCounter() const { return mGuideBoostCounter; }
    // Returns a reference to the live string, so its text changes when the next signal is stored.
    // Copy it to compare an earlier signal with a later one.
    const std::string& LastGuideSignal() const { return mLastGuideSignal; }
    bool IsTeacherStateShowing() const { return mIsTeacherStateShowing; }
    bool IsTeacherStateCanClick() const { return mIsTeacherStateCanClick; }
    size_t TeacherRowCount() const { return mTeacherStateItemList.size(); }
    // An index past the end gives null instead of reading outside the list. With 3 rows, index 2
    // gives the last row and index 3 gives null; an empty list gives null for every index. A
    // negative int passed in turns into a huge size_t and so gives null too.
    TeacherStateItem* TeacherRow(size_t index) const {
        return index < mTeacherStateItemList.size() ? mTeacherStateItemList[index].Get() : nullptr;
    }
    bool IsAngelShowing() const { return mAngel.isShowing; }
    bool IsMagnetoKingShowing() const { return mMagnetoKing.isShowing; }
    bool IsDropingPie() const { return mIsDropingPie; }
    // The pie's object and its click item sit in two separate Refs, so one being set does not
    // prove the other is. Check each before use.
    engine::SceneObject* PieObject() const { return mPieObj.Get(); }
    AssistClickItem* PieClickItem() const { return mPieClickItem.Get(); }
    // Ends the lying pie (its time ran out, or the pie dialog paid); nothing when none lies.
    void EndDropPie();

private:
    // One timed visitor's controls (below "AboveCenter/Angel" or "AboveCenter/MagnetoKing") and state.
    struct Visitor {
        // One struct holds everything for a single visitor, so binding, tips, entry and exit can
        // be written once and be handed either mAngel or mMagnetoKing. State added here
        // automatically exists separately for both.
        engine::Ref<engine::RectTransform> startPos;
        engine::Ref<engine::RectTransform> endPos;
        std::vector<engine::Ref<engine::BezierSpline>> paths;
        engine::Ref<engine::SplineWalker> moving;
        engine::Ref<engine::RectTransform> movingRt;
        engine::Ref<engine::Slider> clickSlider;
        engine::Ref<engine::RectTransform> tipsRt;
        engine::Ref<engine::Text> tipsContent;
        // The same field carries a time and a marker, so test for the -1 before adding to it or
        // comparing it with a limit. It starts at 0, which means a fresh visitor counts as
        // waiting, not as visiting.
        float cdTime = 0.0f;  // -1 while visiting
        float effectTime = 0.0f;
        // Answers IsAngelShowing and IsMagnetoKingShowing directly. It is stored separately from
        // the -1 in cdTime, so the two must be changed with each other in mind.
        bool isShowing = false;
        float tipsShowTime = 0.0f;
        engine::Ref<engine::UISkeletonFigure> uac;
        engine::Ref<engine::BezierSpline> bs;
        TaskPtr task;
        engine::Tween tw;
        int32_t clickCount = 0;
        bool canClick = false;
    };

    // Hold-to-boost
    void BindBoostButton();
    void OnBoostBtnDown();
    void OnBoostBtnEnter();
    void OnBoostBtnUp();
    void OnBoostPointerCompleted();
    void OnCancelScreenInput();
    void OpenFullBoost();
    void SendGuideSignal(const std::string& signal);

    // Teacher panel
    void BindTeacherState();
    void OnClickTeacherArrow();
    void OnClickTeacherState();
    void OpenTeacherState();
    void CloseTeacherState();
    void TeacherStateUpdate();
    // Takes a signed index and is not const, unlike the public TeacherRow, so it is free to change
    // the panel. Code that only wants to look at a row should use TeacherRow.
    TeacherStateItem* TeacherRowAt(int32_t index);

    // Angel and magneto king
    void BindVisitor(Visitor& v, engine::Transform* root, std::string_view prefix);
    void BindVisitorTaps();
    void UpdateMagnetoKing(float dt);
    void UpdateAngel(float dt);
    // Static, so it can touch only the visitor it is given; the tips of one visitor cannot disturb
    // the other's.
    static void UpdateVisitorTips(Visitor& v, float dt);
    void ShowMagnetoKing();
    void ShowAngel();
    // isKing is passed next to the struct because the struct itself holds nothing that says which
    // visitor it is. The two arguments must agree: mMagnetoKing goes with true and mAngel with
    // false.
    void ShowVisitor(Visitor& v, bool isKing);
    void TakeVisitorFigure(Visitor& v, bool isKing);
    static void SetVisitorTips(Visitor& v, const std::string& tips);
    // Only the angel has a forced stop; HideMagnetoKing takes just the tips.
    void HideAngel(const std::string& tips, bool isForceStop);
    void HideMagnetoKing(const std::string& tips);
    void StartVisitorExit(Visitor& v, const std::string& tips, bool isKing);
    void OnClickAngel();
    void OnClickMagnetoKing();
    bool TakeVisitorTap(Visitor& v, int32_t max, const glm::vec3& restPos);
    void PayAngelTap();
    // Static with a Ref passed by value, so the routine carries its own handle on the HUD across
    // its waits instead of a bare this. Changing the parameter to a reference could leave it
    // dangling once the starting call has returned. CreatePieProcess and CalendarProcess follow
    // the same pattern.
    static engine::Routine VisitorEnterProcess(engine::Ref<UIMain> hud, bool isKing);
    static engine::Routine VisitorExitProcess(engine::Ref<UIMain> hud, bool isKing);

    // Drop pie
    void DropPieUpdate(float dt);
    void ShowDropPie();
    void OnClickDropPie();
    static engine::Routine CreatePieProcess(engine::Ref<UIMain> hud);

    engine::Sequence mBoostSeq;
    float mGuideBoostTimer = 0.0f;
    // Because this only grows, a guide that wants the length of one hold has to compare two
    // readings: 4 before and 7 after means 3 whole seconds.
    int32_t mGuideBoostCounter = 0;
    std::string mLastGuideSignal;
    bool mIsTeacherStateShowing = false;
    std::vector<engine::Ref<TeacherStateItem>> mTeacherStateItemList;
    // A point in time and not a countdown, so the age of the last refresh is the current time
    // minus this value. It is a double because a float gets coarse as a run goes on: from 131072
    // seconds, about 36 hours, neighbouring float values lie 1/64 second apart.
    double mRefreshTeacherStateTimer = 0.0;  // real seconds since start-up of the last refresh
    Visitor mAngel;
    Visitor mMagnetoKing;
    float mLastAngelX = 0.0f;
    float mDropPieCDTime = 0.0f;
    float mDropPieEffectTime = 0.0f;
    bool mIsDropingPie = false;
    // Handle for the pie's routine, kept so that the HUD can still reach the work after the call
    // that started it has returned.
    TaskPtr mCreatePieTask;
    engine::Ref<engine::SceneObject> mPieObj;
    engine::Ref<ParticlePoolService> mPieQMarkPPS;
    engine::Ref<AssistClickItem> mPieClickItem;

    // ---- Scene-anchored pop-ups / After loading (the school's pop-ups and the after-loading chain) ----
public:
    // Scene-anchored pop-ups: what the school and other screens ask of the HUD.
    // The HUD as the school sees it (attached to UIMainLink while the HUD exists).
    IUIMain* SceneLink() { return &mSceneLink; }
    engine::RectTransform* GetPickUpItem(int32_t no);
    void ShowSetOutPop(Car* car);
    void ShowNotSuitStudent(Student* student);
    void HideNotSuitStudent();
    CarClickItem* GetAccidentItem(int32_t index);
    void ShowSubjectPassItem(const glm::vec3& carPos, const std::string& spriteName);
    AssistClickItem* GetAssistClickItem();
    // The position comes together with a camera type, since coordinates alone do not say which
    // camera they are meant for. The handler is taken by value, so the caller's own copy need not
    // outlive the call.
    AssistClickItem* GetAssistClickItem(engine::Action handler, const glm::vec3& pos, ECameraType ct, int32_t width,
                                        int32_t height);
    // The same theatreId and effGo pair also appears in OpenStory and OnStoryCollected. effGo is a
    // bare pointer in all three signatures, so the parameters alone do not keep that object alive
    // while a story is being watched.
    void SetInteractiveItem(const glm::vec3& pos, int32_t theatreId, engine::SceneObject* effGo);
    // Run by the picture movie when the story of a story button has been watched.
    void OnStoryCollected(int32_t theatreId, engine::SceneObject* effGo);
    void SetDialogPopActive(EDialogType dialogType, bool bActive);
    void SetDialogPopContent(EDialogType dialogType, const std::string& content);
    void SetDialogPopPos(EDialogType dialogType, const glm::vec2& pos);
    void SetReceptionPos();
    // The last step of the HUD's update.
    void UpdatePickUpFinger(float dt);
    // from and amount are references and are only sure to be valid during the call, so whatever is
    // needed when the effect lands must be copied. onLanded is taken by value and can therefore be
    // kept; test it first, because calling an empty std::function throws.
    void ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                          const engine::Decimal& amount, std::function<void()> onLanded);
    // The request is tied to a target as well as a type, which lets later calls name whose dialog
    // they mean. The bool lets the caller learn the outcome before it goes on to set any text.
    bool RequestShowDialog(engine::Transform* target, EDialogType type, bool isForce);
    void SetDialogContent(engine::Transform* target, EDialogType type, const std::string& text);
    // The type comes first here, whereas the two methods above take the target first. The
    // parameter types differ, so the compiler rejects swapped arguments.
    void CancelDialog(EDialogType type, engine::Transform* target);

    Car* WaitSetOutCar() const;
    Student* AngryStudent() const;
    CarSubjectItem* LastCarSubjectItem() const { return mCarSubjectItem.Get(); }
    ParticlePoolService* PickUpFinger() const { return mPickUpFingerPPS.Get(); }
    float PickUpFingerCD() const { return mPickUpFingerCD; }
    // Gives a reference to the live tween and not a snapshot, so what it reports follows the HUD's
    // current tween.
    const engine::Tween& StoryDuangTween() const { return mStoryDuangTw; }

    // After loading: once, when the start-up's last curtain has held.
    void AfterLoading();
    // The opening sign's day number: whole 24-hour spans on the wall clock from the first start, plus 1.
    static int32_t CalendarDayNumber(int64_t birthUnix, const engine::DateTime& now);

private:
    void OnCarSetOut(bool isByClick);
    void OnClickSetOutPop();
    void ResetSetOutUp();
    void OnClickNotSuitStudent();
    void BindScenePopClicks();
    void OpenStory(int32_t theatreId, engine::SceneObject* effGo);
    void PulseStoryButton();
    void FlyToCounter(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from, ECameraType camera,
                      const engine::Decimal& amount, bool isReceiveExtraProfit, std::function<void()> onLanded);
    // Maps a dialog type to its image and text among the four mDialogPop pairs, and hands both
    // back through the reference parameters. Use them only after checking the result. A new dialog
    // type needs a pair of fields and a case in this mapping.
    bool DialogPopOf(EDialogType type, AtlasImage*& pop, engine::Text*& content) const;
    void PlacePickUpFinger(DropPoint* point);
    void ForgetPickUpFinger();

    // With the day rule of CalendarDayNumber, a visit 23 hours after the first start is still day
    // 1 and one after 47 hours is day 2. Midnight plays no part in it.
    void ShowCalendar();
    static engine::Routine CalendarProcess(engine::Ref<UIMain> hud);
    void CheckPopView();

    // SceneLink hands out the address of this member, so that pointer dies with the HUD and must
    // be detached before then. It receives this while the HUD is still being constructed: the
    // fields declared below it do not exist yet, so the link's constructor may store the pointer
    // but must not use those fields.
    UIMainSceneLink mSceneLink{this};
    // Keys are item numbers and not positions, so gaps between them are fine. Reading with
    // operator[] would add an empty Ref for an unknown number; find does not. The same applies to
    // mAccidentItemMap.
    std::map<int32_t, engine::Ref<engine::RectTransform>> mPickUpItemMap;
    std::map<int32_t, engine::Ref<CarClickItem>> mAccidentItemMap;
    engine::Ref<Car> mWaitSetOutCar;
    // Stored beside mAngryStudent as a separate flag, so showing and hiding have to keep the two
    // in agreement.
    bool mIsShowAngryStudent = false;
    engine::Ref<Student> mAngryStudent;
    engine::Ref<CarSubjectItem> mCarSubjectItem;
    float mSetOutUpY = 0.0f;
    engine::Sequence mSetOutUpSeq;
    // Starts false so that binding the pop-up clicks can be limited to one time; binding twice
    // could make a single tap run its handler twice.
    bool mScenePopClicksBound = false;
    engine::Ref<engine::RectTransform> mReceptionRect;
    engine::Tween mStoryDuangTw;
    // Goes with mPickUpFingerPPS, which is what PickUpFinger hands out, and with mPoint, the drop
    // point concerned. Change the three together, or the getter could go on offering a finger
    // whose lease has already ended.
    PoolLease<ParticlePoolService> mPickUpFingerLease;
    engine::Ref<DropPoint> mPoint;
    TaskPtr mCalendarTask;
};
