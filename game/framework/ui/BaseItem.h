// Base of list rows and small widgets: a shown state with show and hide hooks, an initialisation that
// runs once in the row's whole life (pool recycling does not clear it), and the base event answer.
// Rows register and unregister their own bus events; nothing is registered for them.
#pragma once

#include "framework/core/IPEventHandler.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/PBehaviour.h"
#include "framework/ui/ShownState.h"

class BaseItem : public PBehaviour, public IPEventHandler {
public:
    // Unless initialised already: initialised and OnInit.
    void Init(const ObjectArray& parameters = {});
    bool HasInited() const { return mHasInited; }

    // Re-sync with the active flag, then, unless shown: shown and OnShow.
    void Show(const ObjectArray& parameters = {});
    // Re-sync with the active flag, then, if shown: hidden and OnHide.
    void Hide(const ObjectArray& parameters = {});
    bool IsShow() const { return mShown.value(); }

    // A pooled row goes back to its pool; any other row is destroyed.
    void DestroySelf();

    // Whether the row's object is active in the hierarchy.
    bool OnEvent(PEvent evt, const PEventInfo& info) override;

protected:
    virtual void OnInit(const ObjectArray& /*parameters*/) {}
    virtual void OnShow(const ObjectArray& parameters);
    virtual void OnHide(const ObjectArray& parameters);
    void SetIsShow(bool shown) { mShown.Set(shown); }

private:
    bool mHasInited = false;
    ShownState mShown;
};
