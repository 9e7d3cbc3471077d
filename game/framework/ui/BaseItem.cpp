// Base of list rows and small widgets.
#include "framework/ui/BaseItem.h"

#include "framework/scene/SceneObjectManager.h"

void BaseItem::Init(const ObjectArray& parameters) {
    if (mHasInited) return;
    mHasInited = true;
    OnInit(parameters);
}

void BaseItem::Show(const ObjectArray& parameters) {
    if (mShown.BeginShow(*sceneObject())) OnShow(parameters);
}

void BaseItem::Hide(const ObjectArray& parameters) {
    if (mShown.BeginHide(*sceneObject())) OnHide(parameters);
}

void BaseItem::OnShow(const ObjectArray&) { sceneObject()->SetActive(true); }

void BaseItem::OnHide(const ObjectArray&) { sceneObject()->SetActive(false); }

// Through the manager, so that a pooled row is given back rather than leaving a dead pool entry; the
// pool is not shrunk, rows come and go often.
void BaseItem::DestroySelf() { SceneObjectManager::Instance().DestroyObject(sceneObject(), false, false); }

bool BaseItem::OnEvent(PEvent, const PEventInfo&) { return sceneObject()->activeInHierarchy(); }
