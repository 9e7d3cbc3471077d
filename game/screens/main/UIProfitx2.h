// The double-profit dialog: each rewarded advertisement starts the double-profit time or, while it
// runs, extends it by PROFIT_X2_ADD_SECOND; the dialog stays open so that ads can be stacked.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/BaseUI.h"

class UIProfitx2 : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr const char* kActivatedToast = "双倍收益激活成功";

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    // The buff runs while its expiry is later than now (the expiry second itself is over).
    static bool IsRunning();
    void Refresh();
    void OnClickBuff();
    void OnAdRewarded();
    void OnClickClose();

    engine::Ref<engine::SceneObject> mGetBuffBtn;
    engine::Ref<engine::SceneObject> mAddBuffBtn;
};
