// The achievement window. Deliberate: it hears ReachedAchievement from its first set-up on, also while
// hidden, but refreshes only on show and after the newspaper is tapped, so after a level-completing
// claim the old level's rows stay until then.
#include "guide/UIAchievement.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/core/PEventSystem.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/TextureManager.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "guide/AchTaskItem.h"
#include "guide/AchTitleItem.h"
#include "screens/main/UIToast.h"

// Shows the achievement levels as titles, the tasks of the player's current level and that level's
// certificate picture. OnInit wires the lists, buttons and event once; each Refresh then rereads
// the player data and sets the item counts, and the lists get their rows from FillTitle and
// FillTask. ShowPaper lays an animated newspaper over the window, and tapping the notice returns
// the paper and refreshes. OnHide empties the lists, stops the timer and gives the certificate
// texture back.
void UIAchievement::OnInit(const ObjectArray& /*parameters*/) {
    AddBlackMask(false, kMaskAlpha);
    mZhengShuImage = GetComponentByName<engine::RawImage>("BG/ZhengShuImage");
    mTitleList = GetComponentByName<engine::LoopListView>("BG/AchTitleScroll");
    mTaskList = GetComponentByName<engine::LoopListView>("BG/AchTaskScroll");
    mNotice = GetSceneObjectByName("GetTitleNotice");
    mNoticeImage = GetComponentByName<engine::Image>("GetTitleNotice");
    // Emptied first, so that a repeated set-up does not list the levels twice. The position in
    // this vector is the title's row index.
    mLevelIds.clear();
    for (const auto& [level, rows] : ConfigManager::Instance().AchievementCfgMap()) mLevelIds.push_back(level);
    // Both lists start with no items; Refresh sets the real counts once the window is shown.
    if (engine::LoopListView* titles = mTitleList.Get())
        titles->Init(0, [this](engine::LoopListView& l, int i) { return FillTitle(l, i); });
    if (engine::LoopListView* tasks = mTaskList.Get())
        tasks->Init(0, [this](engine::LoopListView& l, int i) { return FillTask(l, i); });
    Bind(GetSceneObjectByName("CloseButton"), engine::Action::Bind<&UIAchievement::OnClickClose>(this));
    Bind(GetSceneObjectByName("BG/AchAtlasBtn"), engine::Action::Bind<&UIAchievement::OnClickAtlas>(this));
    Bind(mNotice.Get(), engine::Action::Bind<&UIAchievement::OnClickNotice>(this));
    PEventSystem::Instance().RegisterEvent(PEvent::ReachedAchievement, this, engine::Owner(this));
}

void UIAchievement::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    Refresh();
}

bool UIAchievement::OnEvent(PEvent evt, const PEventInfo& info) {
    if (evt != PEvent::ReachedAchievement) return BaseUI::OnEvent(evt, info);
    // Only the level and the flag are recorded here, with 0 when the event carries no level. The
    // rows are left alone.
    mReachedLevel = ParamAt<int32_t>(info.param, 0, 0);
    IsFinishAch = true;
    return true;
}

void UIAchievement::OnHide(const ObjectArray& parameters) {
    if (engine::LoopListView* titles = mTitleList.Get()) titles->SetItemCount(0);
    if (engine::LoopListView* tasks = mTaskList.Get()) tasks->SetItemCount(0);
    // A newspaper timer still running would otherwise make the notice tappable after the window is
    // hidden.
    StopDelayTask();
    // Gives back what RefreshCertificate took. With the handle and path cleared, the next show
    // loads the picture again.
    if (mCertificate) TextureManager::Instance().UnloadTexture2D(mCertificate);
    mCertificate.reset();
    mCertificatePath.clear();
    ResetTaskRows();
    BaseUI::OnHide(parameters);
}

void UIAchievement::OnDestroy() {
    // The event system may be gone before this window at shutdown, hence the test.
    if (PEventSystem::HasInstance()) PEventSystem::Instance().UnRegisterEvents(this);
    BaseUI::OnDestroy();
}

void UIAchievement::Refresh() {
    IsFinishAch = false;
    mCurrentAchId = PlayerData::Instance().GetPlayerCurrentAchID();
    if (engine::SceneObject* notice = mNotice.Get(); notice && notice->activeSelf()) notice->SetActive(false);
    // The rows are reset while their references are still known; the list is emptied only
    // afterwards, and FillTask collects the rows anew.
    ResetTaskRows();
    mTaskRows.clear();
    RefreshCertificate();
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    if (engine::LoopListView* titles = mTitleList.Get()) titles->SetItemCount(static_cast<int>(mLevelIds.size()));
    if (engine::LoopListView* list = mTaskList.Get()) list->SetItemCount(tasks ? static_cast<int>(tasks->size()) : 0);
    // Scrolling comes last because the target indices refer to the item counts just set.
    ScrollLists();
}

// A missing texture leaves the previous picture.
void UIAchievement::RefreshCertificate() {
    const std::string path = std::to_string(mCurrentAchId);
    // Going from level 3 to level 4 changes the path from "3" to "4", so the old texture is
    // released before the new one is asked for. On an unchanged level the loaded one is kept.
    if (mCertificate && mCertificatePath != path) {
        TextureManager::Instance().UnloadTexture2D(mCertificate);
        mCertificate.reset();
    }
    // A failed load leaves the handle empty, so the next Refresh tries again.
    if (!mCertificate) {
        mCertificate = TextureManager::Instance().GetTexture2D(CERTIFICATE_DIR + path);
        mCertificatePath = path;
    }
    engine::RawImage* image = mZhengShuImage.Get();
    if (!image) return;
    if (mCertificate) image->SetTexture(mCertificate);
    // Until a certificate has loaded there is nothing to show (an empty picture draws white).
    if (image->enabled() != (image->texture() != nullptr)) image->SetEnabled(image->texture() != nullptr);
}

// The titles start two before the current level; the tasks one before the first claimable task.
void UIAchievement::ScrollLists() {
    // Level 5 gives index 2, which is the row of level 3 when the levels run from 1 without gaps.
    if (engine::LoopListView* titles = mTitleList.Get()) titles->MoveToItemIndex(mCurrentAchId - 3);
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    int firstClaimable = -1;
    for (size_t i = 0; tasks && i < tasks->size() && firstClaimable < 0; ++i) {
        const auto& task = (*tasks)[i];
        // A task with both flags set counts as finished and is passed over.
        if (task && task->CanGetReward && !task->IsFinish) firstClaimable = static_cast<int>(i);
    }
    // A first claimable task at index 4 scrolls to 3, so the row before it stays in view. With
    // none claimable the list starts at its top.
    if (engine::LoopListView* list = mTaskList.Get()) list->MoveToItemIndex(firstClaimable < 0 ? 0 : firstClaimable - 1);
}

engine::LoopItem* UIAchievement::FillTitle(engine::LoopListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(mLevelIds.size())) return nullptr;
    engine::LoopItem* row = list.NewItem("AchTitleItem");
    // A row without the cell component is still returned, only unfilled.
    if (AchTitleItem* cell = row ? row->sceneObject()->GetComponent<AchTitleItem>() : nullptr) {
        cell->Init();
        cell->SetData(mLevelIds[index]);
    }
    return row;
}

engine::LoopItem* UIAchievement::FillTask(engine::LoopListView& list, int index) {
    const auto* tasks = PlayerData::Instance().PlayerAchTasks();
    if (!tasks || index < 0 || index >= static_cast<int>(tasks->size())) return nullptr;
    engine::LoopItem* row = list.NewItem("AchTaskItem");
    if (AchTaskItem* item = row ? row->sceneObject()->GetComponent<AchTaskItem>() : nullptr) {
        item->Init();
        item->SetData((*tasks)[index]);
        const engine::Ref<AchTaskItem> ref(item);
        // The list can hand out the same row object again for another index, so each row is
        // remembered once.
        if (std::find(mTaskRows.begin(), mTaskRows.end(), ref) == mTaskRows.end()) mTaskRows.push_back(ref);
    }
    return row;
}

// Replaces any paper still up and starts the clip from its beginning. The notice is switched on
// even when no paper object could be had, so the player can still tap it away.
void UIAchievement::ShowPaper(int32_t level) {
    engine::SceneObject* notice = mNotice.Get();
    if (!notice) return;
    notice->SetActive(true);
    ReturnNewspaper();
    engine::SceneObject* paper = SceneObjectManager::Instance().GetObject(NEWSPAPER_PATH, "", true, false, 4, 4);
    if (paper) {
        BehaviourExtend::SetRoot(paper, &notice->transform(), true);
        // Level 3 picks the sprite "title_text3".
        if (auto* title = GameUtils::GetComponentByName<AtlasImage>("bg/main/title", &paper->transform()))
            title->spriteName("title_text" + std::to_string(level));
        mNewspaper = paper;
        mNewspaperAnimator = paper->GetComponent<engine::Animator>();
        if (engine::Animator* animator = mNewspaperAnimator.Get()) animator->Play("newpaper", -1, 0.0f);
    }
    AudioManager::Instance()->PlayAudio("achievement_paper", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    // The timer of an earlier paper would otherwise make the notice tappable in the middle of this
    // clip.
    StopDelayTask();
    const float wait = GameUtils::GetAnimTime(mNewspaperAnimator.Get(), "newpaper");
    // The notice starts to take taps when the clip's length has passed, so the animation is seen
    // before it can be dismissed.
    mDelayTask = TaskManager::Instance()->CreateTask(wait, engine::Action::Bind<&UIAchievement::SetNoticeTappableOn>(this));
}

void UIAchievement::OnClickNotice() {
    if (engine::SceneObject* notice = mNotice.Get()) notice->SetActive(false);
    // Switched off again, so that the next paper also begins untappable.
    SetNoticeTappable(false);
    ReturnNewspaper();
    PlayerData& player = PlayerData::Instance();
    const int32_t current = player.GetPlayerCurrentAchID();
    // Compares a level number with the count of levels, which relies on levels numbered from 1
    // without gaps. With ten levels, only level 10, itself reached, gives the final message.
    const bool allDone = current == static_cast<int32_t>(mLevelIds.size()) && player.IsReachAchievement(current);
    UIToast::ShowToast(allDone ? "恭喜已达成所有成就" : "称号达成，切换下一组任务");
    // This is where the rows and certificate move on to the player's new level.
    Refresh();
}

void UIAchievement::SetNoticeTappable(bool tappable) {
    if (engine::Image* image = mNoticeImage.Get()) image->SetRaycastTarget(tappable);
}

void UIAchievement::ReturnNewspaper() {
    // The paper came from the scene object manager and goes back through it. The reference is null
    // if the object has been destroyed meanwhile, and then only the references are reset.
    if (engine::SceneObject* paper = mNewspaper.Get()) SceneObjectManager::Instance().DestroyObject(paper, true);
    mNewspaper.Reset();
    mNewspaperAnimator.Reset();
}

void UIAchievement::StopDelayTask() {
    if (mDelayTask) mDelayTask->Stop();
    mDelayTask.reset();
}

void UIAchievement::ResetTaskRows() {
    for (const auto& ref : mTaskRows) {
        // A row may have been destroyed since it was filled; its reference is then null and is
        // skipped.
        if (AchTaskItem* row = ref.Get()) row->ResetData();
    }
}

void UIAchievement::OnClickClose() { Hide(); }

void UIAchievement::OnClickAtlas() {
    BaseUI* book = UIManager::Instance().AddView("UIBookcase");
    if (!book) return;
    book->Init();
    book->Show({int32_t{2}});
}

void UIAchievement::Bind(engine::SceneObject* obj, engine::Action handler) {
    // A missing object is skipped, so the rest of the window still gets its handlers. Assigning
    // onClick replaces an earlier handler, so binding again does not make one tap count twice.
    if (obj) ClickEventTriggerListener::Get(obj, "click", false)->onClick = std::move(handler);
}
