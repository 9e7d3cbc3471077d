// Page matching of a guide step against the view on top.
#include "guide/GuideStep.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "framework/ui/BaseUI.h"
#include "guide/GuideText.h"

// Tries the page's alternatives from left to right and stops at the first that fits; without a
// view on top, only an empty one or "UIAny" can.
bool GuideStep::IsUIMatch(const BaseUI* coveredUI) const {
    if (mStepData == nullptr) return false;
    if (mStepData->IsForceOpenPage) return true;
    for (std::string_view alternative : guidetext::Split(mStepData->GuidePage, '|')) {
        if (alternative.empty() || alternative == UI_ANY) return true;
        if (coveredUI == nullptr) continue;
        const size_t slash = alternative.find('/');
        // For "UIMain/Panel/Btn" the view must be named "UIMain" and its child "Panel/Btn" be
        // active.
        if (alternative.substr(0, slash) != coveredUI->sceneObject()->name()) continue;
        if (slash == std::string_view::npos) return true;
        const engine::SceneObject* child = coveredUI->sceneObject()->FindPath(alternative.substr(slash + 1));
        if (child != nullptr && child->activeInHierarchy()) return true;
    }
    return false;
}

// Unlike IsUIMatch, a step without a record counts as a yes.
bool GuideStep::IsUIAny() const {
    return mStepData == nullptr || mStepData->GuidePage.empty() ||
           mStepData->GuidePage.find(UI_ANY) != std::string::npos;
}
