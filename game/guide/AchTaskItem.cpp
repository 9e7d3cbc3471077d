// The achievement row: what it shows of its task, and the claim with its reward dialog.
#include "guide/AchTaskItem.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/resources/Instantiate.h"
#include "engine/text/Format.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "guide/TaskMgr.h"
#include "guide/TaskTypes.h"
#include "guide/UIAchievement.h"
#include "screens/main/UIRewardBounds.h"
#include "simulation/world/GameCtrl.h"

// Shows one task and lets the player claim it. SetData clears the old row, looks up the task's
// config, turns its rewards into mNodes and builds icons, stamps and glows from that list. A tap
// on the row or an icon ends in OnClickGet, which claims through the task manager and hands the
// same mNodes to the reward dialog. Afterwards the row is either refreshed in place or, when the
// level was completed, left until the dialog closes.
void AchTaskItem::OnInit(const ObjectArray& /*parameters*/) {
    mTaskName = GetComponentByName<engine::Text>("TaskName");
    mProgressText = GetComponentByName<engine::Text>("ProgressText");
    mProgress = GetComponentByName<engine::Slider>("Progress");
    engine::SceneObject* parent = GetSceneObjectByName("RewardItemParent");
    mRewardItemParent = parent ? &parent->transform() : nullptr;
    mGetImageItemParent = GetSceneObjectByName("GetImageItemParent");
    mFinishGo = GetSceneObjectByName("FinishGo");
    mGetImage = GetSceneObjectByName("GetImage");
    mPropBg = GetSceneObjectByName("PropBg");
    mBG = GetComponentByName<AtlasImage>("BG");
    if (engine::SceneObject* bg = GetSceneObjectByName("BG"))
        ClickEventTriggerListener::Get(bg, "click", false)->onClick = engine::Action::Bind<&AchTaskItem::OnClickGet>(this);
}

void AchTaskItem::SetData(const std::shared_ptr<TaskData>& data) {
    if (!data) return;
    // Must leave mData alone: OnClickGet passes mData itself by reference, so clearing it here
    // would empty data as well.
    ResetData();
    mData = data;
    // The lookup is keyed by the current level as well as the task, so a row can only be filled
    // for a task of that level.
    const AchievementCfg* cfg = ConfigManager::Instance().GetAchievementTaskData(
        PlayerData::Instance().GetPlayerCurrentAchID(), data->TaskID);
    if (!cfg) return;
    if (engine::Text* name = mTaskName.Get()) name->SetText(cfg->TaskDes);
    ShowProgress(cfg->TaskType, cfg->TaskParameter);
    const bool finished = data->IsFinish;
    // A finished task never counts as claimable, so the row is in one of three states: in
    // progress, claimable or finished.
    const bool claimable = data->CanGetReward && !finished;
    if (engine::SceneObject* stamps = mGetImageItemParent.Get()) stamps->SetActive(finished);
    if (engine::SceneObject* mark = mFinishGo.Get()) mark->SetActive(finished);
    // Has to run before ShowRewardIcons, which reads the mNodes filled here.
    BuildNodes(cfg->RewardType, cfg->RewardNumber, cfg->RewardOrnaments);
    if (AtlasImage* bg = mBG.Get()) bg->spriteName(claimable ? "panel_renwudi1" : "panel_renwudi2");
    ShowRewardIcons(!claimable && !finished, claimable);
}

void AchTaskItem::ShowProgress(int32_t type, int64_t parameter) {
    if (!TaskTypes::IsValid(type)) return;
    const int64_t target = TaskTypes::Target(type, parameter);
    if (engine::Text* text = mProgressText.Get()) text->SetText(engine::Format("{0}/{1}", mData->CurrentCount, target));
    if (engine::Slider* slider = mProgress.Get()) {
        const float count = static_cast<float>(mData->CurrentCount.ToDouble());
        // A target of 0 shows a full bar and avoids the division. With a target of 20, a count of
        // 15 gives 0.75 and a count of 30 is capped at 1, while the text still reads 30/20.
        slider->SetValue(target == 0 ? 1.0f : std::min(1.0f, count / static_cast<float>(target)));
    }
}

void AchTaskItem::BuildNodes(const std::vector<int32_t>& types, const std::vector<int64_t>& numbers,
                             const std::vector<std::string>& ornaments) {
    for (size_t i = 0; i < types.size(); ++i) {
        // Types and numbers are paired by index. With two types and one number, the second reward
        // gets the number 0.
        mNodes.push_back(PropNode{EAssetsType::PROP, types[i], i < numbers.size() ? numbers[i] : 0, 0, {}});
    }
    for (const std::string& id : ornaments) mNodes.push_back(PropNode{EAssetsType::ORNAMENT, 0, 0, 0, id});
    engine::SceneObject* stampParent = mGetImageItemParent.Get();
    engine::SceneObject* stamp = mGetImage.Get();
    // The nodes are already complete here, so without the stamp template the reward icons and the
    // dialog still work.
    if (!stampParent || !stamp) return;
    for (size_t i = 0; i < mNodes.size(); ++i) {
        // One stamp is made per reward even while the task is open; SetData shows or hides them
        // all through their parent.
        engine::SceneObject* copy = engine::Instantiate(stamp, stampParent);
        copy->SetActive(true);
        mMadeObjects.emplace_back(copy);
    }
}

void AchTaskItem::ShowRewardIcons(bool inProgress, bool claimable) {
    if (!GameCtrl::HasInstance()) return;
    GameCtrl::Instance().GetPropItems<PropItem>(mRewardItemParent.Get(), mPropItems, mNodes, inProgress,
                                                engine::Action::Bind<&AchTaskItem::OnClickGet>(this));
    float x = 0.0f;
    for (const auto& ref : mPropItems) {
        PropItem* icon = ref.Get();
        // Hidden icons are passed over before x moves on, so they leave no gap in the row.
        if (!icon || !icon->sceneObject()->activeSelf()) continue;
        icon->transform().SetLocalScale({kIconScale, kIconScale, kIconScale});
        if (engine::RectTransform* rt = icon->sceneObject()->rectTransform()) {
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchorMin({0.0f, 1.0f});
            rt->SetAnchorMax({0.0f, 1.0f});
            rt->SetAnchoredPosition({x, 0.0f});  // side by side from the parent's corner
            // The width is scaled to match the icon's drawn size: an icon 100 wide moves the next
            // one by 100 * 0.8 + 8 = 88.
            x += rt->sizeDelta().x * kIconScale + kIconSpacing;
        }
        if (claimable) AddGlow(*icon);
    }
}

// A copy of the glow template behind the icon, whose first child turns for ever.
void AchTaskItem::AddGlow(PropItem& icon) {
    engine::SceneObject* glowTemplate = mPropBg.Get();
    if (!glowTemplate) return;
    engine::SceneObject* glow = engine::Instantiate(glowTemplate, icon.sceneObject());
    glow->SetActive(true);
    // First among the siblings, so that the icon's other children are drawn over it.
    glow->SetSiblingIndex(0);
    if (engine::RectTransform* rt = glow->rectTransform()) rt->SetAnchoredPosition({0.0f, 3.0f});
    glow->transform().SetLocalScale({1.6f, 1.5f, 1.6f});
    if (glow->childCount() > 0) {
        // FastBeyond360 makes this a full turn; the shortest way to -360 degrees would be no turn
        // at all. Linear easing with incremental loops keeps the speed even from one turn to the
        // next.
        TweenExtend::DOLocalRotateEx(&glow->GetChild(0)->transform(), {0.0f, 0.0f, -360.0f}, kGlowTurnSeconds,
                                     engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    // Recorded so that ResetData can stop the endless tween and destroy the copy.
    mMadeObjects.emplace_back(glow);
}

// Empties the row of everything SetData built, but keeps mData and the references from OnInit. It
// can be called repeatedly, as the lists are empty after the first time.
void AchTaskItem::ResetData() {
    for (const auto& ref : mPropItems) {
        if (PropItem* icon = ref.Get()) SceneObjectManager::Instance().DestroyObject(icon->sceneObject(), false);
    }
    mPropItems.clear();
    mNodes.clear();
    for (const auto& ref : mMadeObjects) {
        if (engine::SceneObject* obj = ref.Get()) {
            // The tween loops without end, so it is stopped before its target is destroyed. Stamps
            // go through the same step, as both kinds share this list.
            if (obj->childCount() > 0) TweenExtend::DOKillEx(&obj->GetChild(0)->transform());
            engine::Object::Destroy(obj);
        }
    }
    mMadeObjects.clear();
}

void AchTaskItem::OnClickGet() {
    // Taps on an open or already claimed task end here, so a second tap after a claim pays
    // nothing.
    if (!mData || mData->IsFinish || !mData->CanGetReward) return;
    AchievementTask* task = TaskMgr::Instance().GetAchievementTask(mData->TaskID);
    if (!task) return;
    auto* window = UIManager::Instance().TryGetView<UIAchievement>();
    task->GetReward();
    // Read only after GetReward, so that a change the claim makes to the flag is seen. It is put
    // back to false at the end for the next claim.
    const bool reached = window && window->IsFinishAch;
    if (reached) {
        // The row is not refreshed in this case: the current level may have moved on, and SetData
        // would look this task up under the new one.
        UIRewardBounds::ShowRewards(mNodes, engine::Action::Bind<&AchTaskItem::OnRewardDialogClosed>(this));
    } else {
        // The dialog gets mNodes before SetData clears and rebuilds the list.
        UIRewardBounds::ShowRewards(mNodes);
        SetData(mData);
    }
    if (window) window->IsFinishAch = false;
}

// The last level stays current once reached; otherwise the reached one is just before the current.
void AchTaskItem::OnRewardDialogClosed() {
    PlayerData& player = PlayerData::Instance();
    const int32_t current = player.GetPlayerCurrentAchID();
    // If level 3 was just reached and 4 is current, 4 is not reached yet and the paper is for 3.
    // If the last level is 5, it is still current and reached, so the paper is for 5.
    const int32_t level = player.IsReachAchievement(current) ? current : current - 1;
    if (auto* window = UIManager::Instance().TryGetView<UIAchievement>()) window->ShowPaper(level);
}
