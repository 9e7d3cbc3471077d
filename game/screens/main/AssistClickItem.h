// An invisible tap area over something in the school (the stranger, the drop pie): its polygon hit
// zone covers its rectangle, and a tap runs the handler its caller gave it. The caller owns it.
#pragma once

#include <cstdint>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/PolygonImage.h"

class AssistClickItem : public BaseItem {
public:
    // The rectangle's size, and the hit zone reset to its four corners.
    void SetSize(int32_t width, int32_t height);
    void SetClickHandler(engine::Action handler) { mClickHandler = handler; }
    PolygonImage* Polygon() const { return mPolygonImage.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    // A pool's recycle runs this as well: the next user starts without the last one's handler.
    void OnDestroy() override;

private:
    void OnClickSelf();

    engine::Ref<PolygonImage> mPolygonImage;
    engine::Action mClickHandler;
};
