// The view test asks the registry without loading anything.
#include "guide/GC_UIShow.h"

#include "engine/core/SceneObject.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"

// Keeps the view name from the parameter once, then each test looks that view up and passes while
// its own active flag is set; a view not loaded fails.
void GC_UIShow::OnInit() {
    if (mConditionData.TriggerParam.empty()) return;
    mShowUI = mConditionData.TriggerParam;
    mCheckAll = false;
}

bool GC_UIShow::IsConditionSatisfyImp() const {
    if (mOwnerGuide == nullptr || mCheckAll || !UIManager::HasInstance()) return false;
    const BaseUI* view = UIManager::Instance().TryGetView(mShowUI);
    return view != nullptr && view->sceneObject()->activeSelf();
}
