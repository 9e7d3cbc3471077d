// One row of the achievement window: a task of the current level with its progress and rewards; a tap
// on a claimable row claims it.
#pragma once

#include <memory>
#include <vector>

#include "data/player/PropNode.h"
#include "data/player/TaskData.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"
#include "screens/manage/PropItem.h"

class AchTaskItem : public BaseItem {
public:
    static constexpr float kIconScale = 0.8f;
    static constexpr float kGlowTurnSeconds = 3.0f;
    static constexpr float kIconSpacing = 8.0f;

    void SetData(const std::shared_ptr<TaskData>& data);
    void ResetData();
    // The claim, from a tap on the row or on a reward icon without info to show.
    void OnClickGet();

    const TaskData* Data() const { return mData.get(); }
    const std::vector<engine::Ref<PropItem>>& RewardIcons() const { return mPropItems; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void ShowProgress(int32_t type, int64_t parameter);
    void BuildNodes(const std::vector<int32_t>& types, const std::vector<int64_t>& numbers,
                    const std::vector<std::string>& ornaments);
    void ShowRewardIcons(bool inProgress, bool claimable);
    void AddGlow(PropItem& icon);
    void OnRewardDialogClosed();

    engine::Ref<engine::Text> mTaskName;
    engine::Ref<engine::Text> mProgressText;
    engine::Ref<engine::Slider> mProgress;
    engine::Ref<engine::Transform> mRewardItemParent;
    engine::Ref<engine::SceneObject> mGetImageItemParent;
    engine::Ref<engine::SceneObject> mFinishGo;
    engine::Ref<engine::SceneObject> mGetImage;
    engine::Ref<engine::SceneObject> mPropBg;
    engine::Ref<AtlasImage> mBG;
    std::shared_ptr<TaskData> mData;
    std::vector<PropNode> mNodes;
    std::vector<engine::Ref<PropItem>> mPropItems;
    std::vector<engine::Ref<engine::SceneObject>> mMadeObjects;  // claimed stamps and glows
};
