// The story button: placement, its one tap and the return to its pool.
#include "screens/main/InteractiveItem.h"

#include <glm/glm.hpp>

#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"

void InteractiveItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    if (auto* listener = ClickEventTriggerListener::Get(sceneObject(), "click", false))
        listener->onClick = engine::Action::Bind<&InteractiveItem::OnClickSelf>(this);
}

// A pool's recycle runs this as well: an action never outlives the button's use.
void InteractiveItem::OnDestroy() {
    _clickSelfAction = nullptr;
    BaseItem::OnDestroy();
}

void InteractiveItem::SetData(const ObjectArray& parameters) {
    Init();
    if (parameters.empty()) return;
    if (const auto* pos = std::any_cast<glm::vec3>(&parameters[0])) {
        glm::vec2 local{0.0f};
        if (UIManager::Instance().TryConvertToLocalPosition(*pos, glm::vec3(0.0f), ECameraType::e3D, local))
            CachedRect()->SetAnchoredPosition(local);
    }
    if (parameters.size() > 1)
        if (const auto* action = std::any_cast<ClickAction>(&parameters[1])) _clickSelfAction = *action;
}

// One use: the action is taken before it runs, so that whatever it opens finds the button gone.
void InteractiveItem::OnClickSelf() {
    ClickAction action = std::move(_clickSelfAction);
    _clickSelfAction = nullptr;
    if (action) action();
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true, false);
}
