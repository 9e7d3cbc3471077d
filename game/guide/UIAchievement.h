// The achievement window: the certificate of the current level, the row of all titles and the tasks
// of the current level. The claim that completes a level brings up a newspaper with the reached
// title; tapping it moves the window on to the next level's tasks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RawImage.h"
#include "framework/core/Task.h"
#include "framework/ui/BaseUI.h"

class AchTaskItem;

class UIAchievement : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr const char* NEWSPAPER_PATH = "Map/UI/newpaper";
    static constexpr const char* CERTIFICATE_DIR = "Textures/Achievement/ZhengShu/";

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    // Called by a task row once the reward dialog of a level-completing claim has closed.
    void ShowPaper(int32_t level);

    // Set while a claim reaches a level (from the ReachedAchievement event to the end of the claim).
    bool IsFinishAch = false;
    int32_t ShownLevel() const { return mCurrentAchId; }
    int32_t ReachedLevel() const { return mReachedLevel; }
    engine::SceneObject* Newspaper() const { return mNewspaper.Get(); }
    engine::LoopListView* TaskList() const { return mTaskList.Get(); }
    engine::LoopListView* TitleList() const { return mTitleList.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void Refresh();
    void RefreshCertificate();
    void ScrollLists();
    engine::LoopItem* FillTitle(engine::LoopListView& list, int index);
    engine::LoopItem* FillTask(engine::LoopListView& list, int index);
    void OnClickClose();
    void OnClickAtlas();
    void OnClickNotice();
    void SetNoticeTappable(bool tappable);
    void SetNoticeTappableOn() { SetNoticeTappable(true); }
    void ReturnNewspaper();
    void StopDelayTask();
    void ResetTaskRows();
    void Bind(engine::SceneObject* obj, engine::Action handler);

    std::vector<int32_t> mLevelIds;
    int32_t mCurrentAchId = 0;
    int32_t mReachedLevel = 0;
    std::shared_ptr<engine::Texture> mCertificate;
    std::string mCertificatePath;
    std::vector<engine::Ref<AchTaskItem>> mTaskRows;
    engine::Ref<engine::RawImage> mZhengShuImage;
    engine::Ref<engine::LoopListView> mTitleList;
    engine::Ref<engine::LoopListView> mTaskList;
    engine::Ref<engine::SceneObject> mNotice;
    engine::Ref<engine::Image> mNoticeImage;
    engine::Ref<engine::SceneObject> mNewspaper;
    engine::Ref<engine::Animator> mNewspaperAnimator;
    TaskPtr mDelayTask;
};
