// The accident theatre: the comic pages of a car's accident in a page-turning book, the accident's
// timer as a bar with the popularity each phase costs, the repairman's charges and his recharge, and the
// two ways to repair: with a charge or, without one, by a rewarded advertisement.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/TurningPageVertical.h"

class Car;
struct TheatreCfg;

class UITheatre : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr int32_t kPhaseCount = 3;
    static constexpr const char* kPicturePath = "Textures/Theatre/";

    // "(倒计时    <color=#27BF59FF>mm:ss</color>)" while the recharge runs, else empty.
    static std::string RechargeText(float secondsLeft);

    Car* AccidentCar() const { return mCar.Get(); }
    int32_t CurrentPage() const { return mCurPageIndex; }
    int32_t PageCount() const { return static_cast<int32_t>(mTextures.size()); }
    float FullTime() const { return mFullTime; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;
    void Update() override;

private:
    void Fill();
    void FillPages();
    void FillPhases();
    void PlaceMiddleMarker();
    void RefreshState();
    void RefreshPageButtons();
    void ReleaseTextures();
    void OnClickLastPage();
    void OnClickNextPage();
    void OnClickRepairMan();
    void OnClickQuickRepair();
    void OnQuickRepairRewarded();
    void Repair(bool isAd);
    void OnClickClose();
    void Bind(engine::SceneObject* obj, engine::Action action);

    engine::Ref<TurningPageVertical> mBook;
    engine::Ref<engine::Text> mTitle;
    engine::Ref<engine::SceneObject> mLastPageBtn;
    engine::Ref<engine::SceneObject> mNextPageBtn;
    engine::Ref<engine::RectTransform> mBarBg;
    engine::Ref<AtlasImage> mBar;
    std::array<engine::Ref<engine::RectTransform>, kPhaseCount> mPhases;
    std::array<engine::Ref<engine::SceneObject>, kPhaseCount> mPhaseIcons;
    std::array<engine::Ref<engine::Text>, kPhaseCount> mPhaseTexts;
    engine::Ref<engine::SceneObject> mRepairManBtn;
    engine::Ref<engine::Text> mCountText;
    engine::Ref<engine::Text> mTimerText;
    engine::Ref<engine::SceneObject> mQuickRepairBtn;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<Car> mCar;
    const TheatreCfg* mTheatreCfg = nullptr;
    float mFullTime = 0.0f;
    int32_t mTheatreId = 0;
    std::vector<std::shared_ptr<engine::Texture>> mTextures;
    int32_t mCurPageIndex = 0;
    int32_t mMaxRepairCount = 0;
    int32_t mShownCharges = -1;           // what the texts show now
    int64_t mShownRechargeSecond = -2;
};
