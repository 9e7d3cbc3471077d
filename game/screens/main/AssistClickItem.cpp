// The invisible tap area: its hit zone and its tap.
#include "screens/main/AssistClickItem.h"

#include "framework/ui/input/ClickEventTriggerListener.h"

// Routes the item's click event to a replaceable handler and keeps the polygon's tap zone matched
// to the rectangle's size.
void AssistClickItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    mPolygonImage = sceneObject()->GetComponent<PolygonImage>();
    if (auto* listener = ClickEventTriggerListener::Get(sceneObject(), "click", false))
        listener->onClick = engine::Action::Bind<&AssistClickItem::OnClickSelf>(this);
}

void AssistClickItem::OnDestroy() {
    mClickHandler = {};
    BaseItem::OnDestroy();
}

void AssistClickItem::SetSize(int32_t width, int32_t height) {
    CachedRect()->SetSizeDelta(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    // The reset has to follow the resize, because the zone takes its corners from the rectangle.
    if (PolygonImage* polygon = mPolygonImage.Get()) polygon->ResetRaycastZone();
}

void AssistClickItem::OnClickSelf() {
    // Without a handler a tap does nothing.
    if (mClickHandler) mClickHandler.InvokeIfAlive();
}
