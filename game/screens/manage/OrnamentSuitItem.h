// One row of the ornament page's suit drop-down: the suit of one level with how many types own it; a
// tap picks, for batch use, every type that owns that level and does not use it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"

class OrnamentPageItem;

class OrnamentSuitItem : public BaseItem {
public:
    void SetData(const std::string& name, int32_t index);
    int32_t Level() const { return mLevel; }
    int32_t OwnCount() const { return mOwnCount; }
    void OnClickSelf();

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    OrnamentPageItem* Page() const;

    engine::Ref<engine::Text> mText;
    int32_t mLevel = 0;
    int32_t mOwnCount = 0;
};
