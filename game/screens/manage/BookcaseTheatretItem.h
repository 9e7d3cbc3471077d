// A story cell of the collection book: the story's picture, its name once collected ("???" and a lock
// before); a tap replays a collected story and only toasts for one not collected yet.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

struct TheatreCfg;

class BookcaseTheatretItem : public BaseItem {
public:
    void SetData(int32_t theatreId);
    int32_t TheatreId() const { return mTheatreId; }
    bool IsCollected() const { return mIsCollected; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClick();

    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mName;
    engine::Ref<engine::SceneObject> mLock;
    int32_t mTheatreId = -1;
    const TheatreCfg* mCfg = nullptr;
    bool mIsCollected = false;
};
