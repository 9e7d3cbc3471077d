// One answer option of the theory quiz: its letter and text, and the marks of a chosen, right or wrong
// option.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class QAAnswerItem : public BaseItem {
public:
    static constexpr const char* kPlainColor = "#3F3F3FFF";

    int ItemIndex() const { return mItemIndex; }
    void SetData(int index);
    void SetAnswer(const std::string& content);
    void SetWait();
    void SetTrue();
    void SetFalse();

    const std::string& BgSprite() const;
    bool IsMarked() const;
    std::string Content() const;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void Mark(const char* bgSprite, const char* flagSprite);

    int mItemIndex = 0;
    engine::Ref<AtlasImage> mBG;
    engine::Ref<AtlasImage> mFlag;
    engine::Ref<engine::Text> mContent;
};
