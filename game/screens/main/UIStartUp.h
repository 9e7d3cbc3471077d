// The title screen, the first panel of a run: two animated figures and a pulsing start button over an
// almost invisible full-screen mask. A tap anywhere starts the curtain; half a second later the title
// goes, and a player who has seen the opening comic enters the school under the curtain.
#pragma once

#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/Ref.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class UIStartUp : public BaseUI {
public:
    static constexpr float kEnterLoadingDelay = 0.5f;
    static constexpr float kLoadingHold = 3.0f;

    bool IsClickBlackMask() const { return mIsClickBlackMask; }
    AtlasImage* StartBtn() const { return mStartBtn.Get(); }
    engine::UISkeletonFigure* TitleFigure() const { return mSkelvane.Get(); }
    engine::UISkeletonFigure* BackgroundFigure() const { return mSkelvanebz.Get(); }

    // Run by the curtain at the end of its hold, after the title is gone: the HUD's after-loading for a
    // player who has seen the comic, else the opening comic.
    static void OnLoadingCompleted();

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::UISkeletonFigure* TakeFigure(const char* path, float scale, glm::vec2 anchor, glm::vec2 position);
    void StartButtonPulse();
    void OnClickBlackMask();
    void OnUpdate();

    engine::Ref<engine::UISkeletonFigure> mSkelvane;
    engine::Ref<engine::RectTransform> mSkelvaneRt;
    engine::Ref<engine::UISkeletonFigure> mSkelvanebz;
    engine::Ref<engine::RectTransform> mSkelvaneRtbz;
    engine::Ref<AtlasImage> mStartBtn;
    bool mIsClickBlackMask = false;
    float mEnterLoadingTimer = 0.0f;
};
