// The opening comic: taking the comic's pages, the page routine with its taps, the skip and the end
// that hands over to the school under the curtain.
#include "screens/main/UIStartCG.h"

#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"
#include "screens/main/MainAfterLoading.h"
#include "screens/main/UILoading.h"
#include "simulation/world/GameCtrl.h"

namespace {
// Init builds the page lists, and showing the panel starts a routine that walks them: play a page,
// rest, accept a tap, hide the page. Taps reach the routine only through two flags, one that opens
// the gate and one that records the tap. The last page and the skip button both lead to one
// ending, which runs once, stops the routine, frees the comic and starts a short countdown. When
// that runs out, the game is entered and the panel destroys itself.
constexpr const char* kComicPath = "Map/UI/opening";
constexpr float kMaskAlpha = 0.01f;
}  // namespace

engine::SceneObject* UIStartCG::Page(size_t index) const {
    // An index past the end gives null, which is also the answer for any index once the comic has
    // been released and the list emptied.
    return index < mOpenPages.size() ? mOpenPages[index].Get() : nullptr;
}

void UIStartCG::OnInit(const ObjectArray&) {
    // The order matters: the page search reads the comic taken here, and finds nothing when it
    // failed to load.
    TakeComic();
    FindPages();
    StartTipsPulse();
    mJumpBtn = GetComponentByName<AtlasImage>("JumpBtn");
    if (AtlasImage* jump = mJumpBtn.Get())
        ClickEventTriggerListener::Get(jump->sceneObject(), "click", false)->onClick =
            engine::Action::Bind<&UIStartCG::OnClickJumpBtn>(this);
    // The mask lies below the comic, whose pictures take no touches.
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIStartCG::OnClickMask>(this));
}

void UIStartCG::TakeComic() {
    engine::SceneObject* comic = SceneObjectManager::Instance().GetObject(kComicPath, "", true, false, 4, 4);
    if (comic == nullptr) return;
    BehaviourExtend::SetRoot(comic, &transform(), true);
    BehaviourExtend::ResetRt(comic->rectTransform(), true);
    // As first child the comic draws behind the tips and the skip button.
    comic->SetSiblingIndex(0);
    mOpening = comic;
}

void UIStartCG::FindPages() {
    engine::SceneObject* comic = mOpening.Get();
    if (comic == nullptr) return;
    const size_t count = comic->childCount();
    // Page names count from 1 and list places from 0: with three children, page1 to page3 land at
    // 0 to 2.
    for (size_t i = 1; i <= count; ++i) {
        engine::SceneObject* page = GetSceneObjectByName(engine::Format("{0}/page{1}", comic->name(), i));
        // A page that is not found still adds an empty entry to both lists, so one index fits a
        // page and its animator.
        mOpenPages.emplace_back(page);
        mOpenAnims.emplace_back(page ? page->GetComponent<engine::Animator>() : nullptr);
        if (page && page->activeSelf()) page->SetActive(false);
    }
}

void UIStartCG::StartTipsPulse() {
    mTips = GetComponentByName<engine::Text>("Tips");
    engine::Text* tips = mTips.Get();
    if (tips == nullptr) return;
    // The pulse loops without end, so it has to be killed when the panel is destroyed.
    TweenExtend::DOFadeEx(tips, 0.5f, 1.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    tips->sceneObject()->SetActive(false);
}

void UIStartCG::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    engine::Log::Info("[start] opening comic");
    mTask = TaskManager::Instance()->CreateTask(this, PageProcess(), true, false);
}

void UIStartCG::OnDestroy() {
    // The panel can go before the countdown has finished, and a callback left registered would
    // then run on a destroyed object.
    if (App::HasInstance()) App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIStartCG::OnUpdate>(this));
    if (mTask) mTask->Stop();
    mTask.reset();
    if (engine::Text* tips = mTips.Get()) TweenExtend::DOKillEx(tips, false);
    if (AtlasImage* jump = mJumpBtn.Get()) TweenExtend::DOKillEx(jump, false);
    BaseUI::OnDestroy();
}

engine::Routine UIStartCG::PageProcess() {
    for (size_t i = 0; i < mOpenPages.size(); ++i) {
        StartPage(i);
        while (!PageAnimationEnded(i)) co_yield nullptr;
        // The argument is ten times the rest time cut to a whole number: 0.5 gives 5, while a rest
        // below 0.1 would give 0.
        co_yield TaskManager::Instance()->GetWaitForIntSeconds(static_cast<int>(kPageRestTime * 10));
        if (engine::Text* tips = mTips.Get()) tips->sceneObject()->SetActive(true);
        mIsCanClickMask = true;
        // The flag is still set from the tap that ended the page before; without this reset the
        // second page would be passed over without waiting.
        mIsClickedMask = false;
        while (!mIsClickedMask) co_yield nullptr;
        if (engine::SceneObject* page = Page(i); page && page->activeSelf()) page->SetActive(false);
    }
    // This must stay the last step, as it stops the task that runs this routine and empties the
    // lists the loop reads.
    EndCG();
}

void UIStartCG::StartPage(size_t index) {
    if (engine::SceneObject* page = Page(index)) page->SetActive(true);
    if (engine::Text* tips = mTips.Get()) tips->sceneObject()->SetActive(false);
    mIsCanClickMask = false;
    // Reports and animation names count from 1, so index 0 gives "step1" and "page1".
    const int32_t number = static_cast<int32_t>(index) + 1;
    SDKProcessor::Instance().ReportEvent(QirnEvents::guidance::CG, false, engine::Format("step{0}", number));
    if (engine::Animator* anim = mOpenAnims[index].Get()) anim->Play(engine::Format("page{0}", number), 0, 0.0f);
    if (index > 0) ShowJumpBtn();
}

void UIStartCG::ShowJumpBtn() {
    AtlasImage* jump = mJumpBtn.Get();
    // The active flag doubles as the mark that the button is already out, so later pages do not
    // restart its fade.
    if (jump == nullptr || jump->sceneObject()->activeSelf()) return;
    jump->sceneObject()->SetActive(true);
    // The last two hex digits are the alpha: the button starts fully clear and the tween brings it
    // to 1.
    jump->SetColor(GameUtils::ConverHexToColor("#FFFFFF00"));
    TweenExtend::DOFadeEx(jump, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
}

// A page without an animator, or whose animator plays nothing, counts as ended: it waits for its tap.
bool UIStartCG::PageAnimationEnded(size_t index) const {
    const engine::Animator* anim = mOpenAnims[index].Get();
    if (anim == nullptr) return true;
    const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
    // A normalized time of 1 is the end of the first pass, so 0.8 still waits, while a looping
    // clip at 1.2 counts as ended.
    return info.name.empty() || info.normalizedTime >= 1.0f;
}

void UIStartCG::OnClickMask() {
    // A tap during the animation or the rest is dropped, not kept for later.
    if (mIsCanClickMask) mIsClickedMask = true;
}

void UIStartCG::OnClickJumpBtn() {
    if (mIsEnded) return;
    SDKProcessor::Instance().ReportEvent(QirnEvents::guidance::CG, false, "jump");
    EndCG();
}

void UIStartCG::EndCG() {
    if (mIsEnded) return;
    mIsEnded = true;
    mIsCanClickMask = false;
    // The mask is almost clear until now; turned black, it covers the screen once the comic is
    // gone.
    if (engine::Image* mask = mBlackMaskImg.Get()) mask->SetColor(engine::Color::Black());
    if (PlayerProperty* info = PlayerData::Instance().Info()) info->FinishStartCG = true;
    // The routine indexes the animator list without a range check, so it must stop before the
    // lists are cleared.
    if (mTask) mTask->Stop();
    ReleaseComic();
    mEnterLoadingTimer = kEnterLoadingDelay;
    // Registered before the curtain is looked up, so the game is entered even when there is no
    // curtain. The 0.5 s countdown ends halfway through the curtain's 1 s hold.
    App::Instance()->RegisterUpdate(UpdateCallback::Bind<&UIStartCG::OnUpdate>(this));
    UILoading* curtain = UILoading::Instance();
    if (curtain == nullptr) return;
    curtain->ShowLoading("", kLoadingHold, {}, engine::Action::FromLambda(&MainAfterLoading, curtain));
}

void UIStartCG::ReleaseComic() {
    SceneObjectManager::Instance().DestroyObject(mOpening.Get(), true, false);
    mOpening = nullptr;
    mOpenPages.clear();
    mOpenAnims.clear();
}

void UIStartCG::OnUpdate() {
    mEnterLoadingTimer -= engine::Time::deltaTime();
    if (mEnterLoadingTimer > 0.0f) return;
    App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIStartCG::OnUpdate>(this));
    GameCtrl::Instance().EnterGame();
    // Comes last because no member may be used after the panel has destroyed itself.
    DestroySelf();
}
