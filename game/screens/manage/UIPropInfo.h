// The prop info pop-up: one prop's icon, name, description, effect, how to obtain it and how many the
// player holds; a tap on the dark mask closes it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIPropInfo : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    void OnClickBlackMask();

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    // False when there is no prop to show.
    bool Fill(const ObjectArray& parameters);

    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mName, mDesc, mEffect, mGetWay, mOwn;
};
