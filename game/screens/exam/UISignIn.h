// The daily sign-in dialog: seven day cells of the current week (the first week's rows for the first
// seven sign-ins, the regular week's after), today's reward once a calendar day, doubled by a watched
// advertisement on the days that allow it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/config/SignInCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/BaseUI.h"
#include "screens/exam/SignInItem.h"

class UISignIn : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr int32_t kSystemId = 13;
    static constexpr size_t kDayCount = 7;

    // Opens the dialog unless the feature is locked or, when not asked for by a tap, today's sign-in is
    // made already; true when it opened.
    static bool CheckAutoPop(bool byClick);

    bool mIsDouble() const { return mDouble; }
    void SetIsDouble(bool isDouble);
    bool IsNewbie() const { return mIsNewbie; }
    const SignInCfg* TodayCfg() const { return mTodayCfg ? &*mTodayCfg : nullptr; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void RefreshView();
    void GetBounds(int32_t times);
    void GrantReward(const SignInCfg& row, int32_t times);
    bool RefuseWhenSigned();
    void OnClickGet();
    void OnClickAd();
    void OnAdRewarded();
    void OnClickDouble();
    void OnClickClose();

    std::array<engine::Ref<SignInItem>, kDayCount> mItems;
    engine::Ref<engine::SceneObject> mAdBtn;
    engine::Ref<engine::SceneObject> mGetBtn;
    engine::Ref<engine::SceneObject> mCantGetBtn;
    engine::Ref<engine::SceneObject> mIsDoubleToggle;
    engine::Ref<engine::SceneObject> mIsDoubleFlag;
    engine::Ref<engine::SceneObject> mDoubleTips;
    std::optional<SignInCfg> mTodayCfg;
    bool mIsNewbie = true;
    bool mDouble = true;
};
