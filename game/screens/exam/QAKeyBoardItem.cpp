// The quiz's answer key: its looks and its touch listener.
#include "screens/exam/QAKeyBoardItem.h"

#include "framework/ui/input/ClickEventTriggerListener.h"

void QAKeyBoardItem::OnInit(const ObjectArray& /*parameters*/) {
    mNormal = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Normal"));
    mDown = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Down"));
    ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(sceneObject(), "click", false);
    // The listener is bound to the item's own methods, which look up the public callbacks at each
    // touch, so the quiz can set or replace those later.
    listener->onDown = engine::Action::Bind<&QAKeyBoardItem::OnPointerDown>(this);
    listener->onUp = engine::Action::Bind<&QAKeyBoardItem::OnPointerUp>(this);
}

void QAKeyBoardItem::SetData(int index) {
    mItemIndex = index;
    Init();
    // Needs the references that OnInit fills; an empty one would be skipped and the key would keep
    // its old look.
    SetNormal();
    Show();
}

// The three looks share two objects: Normal carries "jianpan1" or "jianpan2", and Down replaces it
// while pressed. Each setter switches both objects, so the looks can follow one another in any
// order.
void QAKeyBoardItem::SetNormal() {
    if (AtlasImage* normal = mNormal.Get()) {
        normal->sceneObject()->SetActive(true);
        normal->spriteName("jianpan1");
    }
    if (engine::SceneObject* down = mDown.Get()) down->SetActive(false);
}

void QAKeyBoardItem::SetDown() {
    if (AtlasImage* normal = mNormal.Get()) normal->sceneObject()->SetActive(false);
    if (engine::SceneObject* down = mDown.Get()) down->SetActive(true);
}

void QAKeyBoardItem::SetSelect() {
    if (AtlasImage* normal = mNormal.Get()) {
        normal->sceneObject()->SetActive(true);
        normal->spriteName("jianpan2");
    }
    if (engine::SceneObject* down = mDown.Get()) down->SetActive(false);
}

bool QAKeyBoardItem::IsDown() const {
    const engine::SceneObject* down = mDown.Get();
    return down && down->activeSelf();
}

// The sprite name alone is not enough: after SetSelect and then SetDown the hidden image is still
// named "jianpan2", yet the key counts as pressed, not selected.
bool QAKeyBoardItem::IsSelected() const {
    const AtlasImage* normal = mNormal.Get();
    return normal && normal->sceneObject()->activeSelf() && normal->spriteName() == "jianpan2";
}

// A touch changes no look by itself; the callback's owner decides that through the setters. The
// test matters because calling an empty std::function throws.
void QAKeyBoardItem::OnPointerDown() {
    if (onDown) onDown(this);
}

void QAKeyBoardItem::OnPointerUp() {
    if (onUp) onUp(this);
}
