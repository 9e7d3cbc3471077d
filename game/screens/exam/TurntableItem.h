// A slot of the prize wheel: the prize's icon and count, a highlight the running light moves, and the
// won mark that turns the icon into a silhouette. A tap shows the prize's information.
#pragma once

#include <optional>

#include "data/config/TurntableCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class TurntableItem : public BaseItem {
public:
    static constexpr const char* PATH = "ViewItem/TurntableItem";

    void SetSelectState(bool select);
    void SetGotIt(bool got);
    void SetData(const TurntableCfg& row);
    void Clear() { mCfg.reset(); }

    bool IsGotIt() const { return mIsGotIt; }
    const TurntableCfg* Cfg() const { return mCfg ? &*mCfg : nullptr; }
    bool IsSelected() const;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClickSelf();

    engine::Ref<AtlasImage> mSelect;
    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mCount;
    engine::Ref<engine::SceneObject> mGotIt;
    bool mIsGotIt = false;
    std::optional<TurntableCfg> mCfg;
};
