// The store level-up panel: the current and the next store level side by side with their pictures and
// texts, the popularity and coins the step needs, and the button that raises the level once both are met.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/texture/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/BaseUI.h"

// Keeps the state of a panel that puts two store levels beside each other, driven by the four
// BaseUI hooks it overrides. Scene parts are held as Ref handles, the two pictures as shared
// textures and the two config rows as plain pointers, so this forward declaration is enough for
// the row type. Levels, rows and textures are members, so code that runs when the panel hides or
// is destroyed can still reach them.
struct StoreCfg;

class UIStoreLevelUp : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr const char* kFingerPath = "Map/items/finger";
    static constexpr const char* kPicturePath = "Textures/OutsideSchool/";

    ParticlePoolService* Finger() const { return mFinger.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void Fill();
    void FillNext(int32_t level);
    void ShowFingerOnce();
    void RemoveFinger();
    void ReleaseTextures();
    void OnClickLevelUp();
    void OnClickClose();
    static void RefreshOutsideSchool();
    static void SetText(const engine::Ref<engine::Text>& label, const std::string& value);
    // Static, so it cannot store the texture in a member; the caller has to keep the returned
    // pointer if ReleaseTextures is to find it later.
    static std::shared_ptr<engine::Texture> LoadPicture(const engine::Ref<engine::RawImage>& image, int32_t level);

    engine::Ref<engine::SceneObject> mCurrentBox;
    engine::Ref<engine::SceneObject> mNextBox;
    engine::Ref<engine::SceneObject> mLevelUpBtn;
    engine::Ref<engine::SceneObject> mFullText;
    engine::Ref<engine::Text> mPopularityText;
    engine::Ref<engine::SceneObject> mPopularityImage;
    engine::Ref<engine::RawImage> mCurrentPicture;
    engine::Ref<engine::RawImage> mNextPicture;
    engine::Ref<engine::Text> mCurrentText1;
    engine::Ref<engine::Text> mCurrentText2;
    engine::Ref<engine::Text> mNextText1;
    engine::Ref<engine::Text> mNextText2;
    engine::Ref<engine::Text> mCostText;
    engine::Ref<engine::SceneObject> mCloseBtn;
    int32_t mCurrentLevel = 1;
    // Starts below mCurrentLevel (0 against 1), so until a real maximum is set the pair reads as
    // no higher level to reach.
    int32_t mMaxLevel = 0;
    std::shared_ptr<engine::Texture> mCurrentTexture;
    std::shared_ptr<engine::Texture> mNextTexture;
    // Null until a row is assigned, as is mNextCfg.
    const StoreCfg* mCurrentCfg = nullptr;
    const StoreCfg* mNextCfg = nullptr;
    engine::Ref<ParticlePoolService> mFinger;
};
