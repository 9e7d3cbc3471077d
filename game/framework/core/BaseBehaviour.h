// A component that handles bus events and has a once-per-life Init. Destroy and pool recycling clear
// the Init flag and unregister the component from every event.
#pragma once

#include "framework/core/IPEventHandler.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/PBehaviour.h"

class BaseBehaviour : public PBehaviour, public IPEventHandler {
public:
    void Init(const ObjectArray& parameters = {}) {
        if (mHasInited) return;
        mHasInited = true;
        OnInit(parameters);
    }
    bool HasInited() const { return mHasInited; }

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    virtual void UnRegisterEvents();

protected:
    virtual void OnInit(const ObjectArray& /*parameters*/) {}
    virtual void OnRecycle() { UnRegisterEvents(); }
    void OnDestroy() override;

private:
    bool mHasInited = false;
};
