// The batch-use panel of a task's ornament reward: one tile per rewarded ornament id, and one button
// that puts them all in use at once (each with its smoke, through the player data's batch use). It
// neither checks nor changes ownership: every id it is given is shown and used.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/BaseUI.h"

class UIBatchUse : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr int kColumns = 3;

    const std::vector<std::string>& Ids() const { return mIds; }
    // The tiles made for this show, in the order of the ids.
    const std::vector<engine::Ref<engine::SceneObject>>& Copies() const { return mCopies; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void OnClickUse();
    void OnClickClose();
    void AddTile(const std::string& id);
    void PlaceTile(engine::SceneObject& tile, size_t index) const;
    void DestroyCopies();

    engine::Ref<engine::SceneObject> mItem;
    engine::Ref<engine::SceneObject> mItemParent;
    std::vector<std::string> mIds;
    std::vector<engine::Ref<engine::SceneObject>> mCopies;
};
