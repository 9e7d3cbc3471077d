// The shared icon-with-count cell of one reward or one needed prop; a tap may run a one-shot action
// and open the information panel of its asset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/player/PropNode.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class PropItem : public BaseItem {
public:
    static constexpr const char* SHORT_COLOR = "DD1B1A";

    // Keeps the node, the info flag and the one-shot action, and draws the node's sprite and count.
    // The cell's visibility is left as it is.
    void SetData(const PropNode& node, bool isShowPropInfo, engine::Action action);
    // Draws prop `propId` with `count` and shows the cell; hides it when the prop has no row.
    void SetData(int32_t propId, int64_t count);
    // Draws `sprite` with "count" or, when a target is given, "count/target" (red while short of it).
    void SetData(const std::string& sprite, int64_t count, int64_t targetCount);
    // The recycling-list form: a tap opens the info of (type, propId) when `listItemShowInfo` is set.
    void SetListItemData(const std::string& sprite, int64_t count, EAssetsType type, const std::string& propId,
                         int64_t targetCount, bool listItemShowInfo);
    void OnClickSelf();

    // The sprite name of a reward's icon; empty for an unknown kind or a missing row.
    static std::string SpriteOf(const PropNode& node);

    engine::Text* CountText() const { return mText.Get(); }
    AtlasImage* Icon() const { return mImage.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::Ref<AtlasImage> mImage;
    engine::Ref<engine::Text> mText;
    std::optional<PropNode> mNode;
    bool mIsShowPropInfo = false;
    engine::Action mClickAction;
    bool mListItemShowInfo = false;
    EAssetsType mListType = EAssetsType::PROP;
    std::string mListId;
};
