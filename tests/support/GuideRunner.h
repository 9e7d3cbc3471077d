// Runs a small guide through the real guide manager, so that tests of the pointer listeners see the
// real touch filter: a waiting step blocks every object; with a limit object only that one passes.
#pragma once

#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "guide/GuideData.h"
#include "guide/GuideManager.h"
#include "guide/StrongGuide.h"

namespace guidetest {

inline constexpr int32_t kTestGuideId = 9001;

// A guide of one step waiting for a signal on any screen: it runs until it is cleared.
inline GuideData WaitingGuide(int32_t id = kTestGuideId) {
    GuideData data;
    data.GuideID = id;
    GuideStepData step;
    step.GuidePage = "UIAny";
    step.GuideStyle = EGuideStyle::Wait_Signal;
    step.CompleteSignal = "test:done";
    data.StepData.push_back(step);
    data.OpenCondition.push_back(GuideConditionData{});
    return data;
}

// Starts the waiting guide; with `only` set, that object alone may be touched.
inline void BlockTouches(engine::SceneObject* only = nullptr) {
    GuideManager& guides = GuideManager::Instance();
    if (!guides.IsWorking()) guides.StartGuideNow(WaitingGuide());
    guides.SetLimitRaycastObj(only);
}

// A player past the tutorial, for the tests of the screens that the tutorial would run over: every
// guide is in the save as done (without what completing it unlocks), so no guide starts.
inline void SkipTutorial() {
    PlayerProperty* info = PlayerData::Instance().Info();
    if (info == nullptr) return;
    if (!info->CompletedGuideList) info->CompletedGuideList.emplace();
    for (const auto& [id, guide] : ConfigManager::Instance().GuideDataMap()) info->CompletedGuideList->push_back(id);
}

inline void AllowTouches() {
    GuideManager& guides = GuideManager::Instance();
    guides.ClearAllGuide();
    guides.SetLimitRaycastObj(nullptr);
}

}  // namespace guidetest
