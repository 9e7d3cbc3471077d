// The income dialog: collects the steady income waiting at the reception, once, or twice over for a
// rewarded advertisement. Opened from the HUD's reception item, or by itself after loading.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIGetIncome : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    // What the advertisement pays, in waiting incomes; the ad button's caption promises the same.
    static constexpr int32_t kAdMultiple = 2;

    bool OnEvent(PEvent evt, const PEventInfo& info) override;
    bool IsAutoOpened() const { return mIsAutoOpen; }

protected:
    // The first parameter, when given: opened by itself after loading (bool).
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void Refresh();
    void OnClickGet();
    void OnClickAd();
    void OnAdRewarded();
    void OnClickClose();

    engine::Ref<engine::Text> mIncomeText;
    engine::Ref<AtlasImage> mCoinIcon;
    bool mIsAutoOpen = false;
};
