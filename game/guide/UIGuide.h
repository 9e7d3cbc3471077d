// The guide overlay: presents one overlay step (text, finger, mask, pick-up, soliciting). It finds the
// step's targets on the live screen by path, dims the screen, lifts the highlight target above the
// dimming with a sorting canvas of its own, limits touches to it, shows a finger and a hint beside it,
// and reports the tap that completes the step. Its hiding is what ends the step for the running guide.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/BaseUI.h"
#include "guide/GuideHighlightMask.h"
#include "guide/GuideStepData.h"

class Guide;
class GuideStep;

class UIGuide : public BaseUI {
public:
    static constexpr const char* UI_LAYER_NAME = "2DUI";
    static constexpr const char* kFingerEffect = "Map/items/finger";
    static constexpr const char* kStopEventToast = "请跟着指引进行~";
    static constexpr int32_t kStyleControlsOrder = 1000;
    static constexpr int32_t kLiftedOrder = 999;
    static constexpr int32_t kCirclePoints = 24;
    static constexpr float kHintMargin = 16.0f;

    // The record of the step on screen.
    struct GuideShowData {
        int32_t GuideID = 0;
        int32_t GuideMode = 0;
        bool ClickFinished = false;
        engine::Ref<engine::Transform> HighlightTrans;
        engine::Ref<engine::Transform> HitDownTrans;
        GuideStep* Step = nullptr;  // dereferenced only while `Owner` lives
        engine::Ref<Guide> Owner;
        GuideStepData StepData;
        engine::Ref<BaseUI> CoveredUI;
        engine::Ref<engine::Graphic> HitDownCollider;
    };

    void RefreshGuide(int32_t guideId, GuideStep* step, BaseUI* coveredUI, int32_t guideMode, bool isClickFinish);
    void OnGuideClicked(int32_t guideID);
    void CompleteCurrentStep(int32_t guideID);
    void OnGuideActionFinish(int32_t guideID);

    // The target at `path` below `root`: "child/path[:index[:child/path]]", the index 1-based through a
    // recycling list or grid (scrolled to it) or the children. An empty child path is `root` itself.
    engine::Transform* GuideTransformFinder(engine::Transform* root, const std::string& path);
    // The finger's place in the lower right of the screen, for targets named "...Mask".
    glm::vec3 MASK_FINGER_POS();

    const GuideShowData* CurrentRecord() const { return mGuideShowDataList.empty() ? nullptr : &mGuideShowDataList.front(); }
    GuideHighlightMask* HighlightMask() const { return mHighlightMask.Get(); }
    engine::RectTransform* FingerStyle() const { return mFingerStyle.Get(); }
    engine::SceneObject* TextStyle() const { return mTextStyle.Get(); }
    engine::Text* HintText() const { return mHintText.Get(); }
    AtlasImage* MaskImage() const { return mMaskImg.Get(); }
    engine::SceneObject* StopEvent() const { return mStopEvent.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void Update() override;

private:
    bool BuildStep(GuideShowData& record, BaseUI* coveredUI);
    bool FailStep(const char* format, const std::string& what, int32_t guideId);
    engine::Transform* FindHighlight(const GuideShowData& record, engine::Transform* root);
    void ShowDimming(const GuideShowData& record);
    void InitGuideStyle(GuideShowData& record, bool first);
    void LiftTarget(engine::RectTransform& target);
    void ReleaseEarlierCanvas(engine::Canvas* targetCanvas);
    void DisableListScroll(engine::RectTransform& target);
    void LimitTouches(GuideShowData& record);
    void UpdateGuideStyle(GuideShowData& record);
    void SetHintText(const GuideShowData& record);
    glm::vec3 KeepOnScreen(const engine::SceneObject* hint, glm::vec3 pos) const;
    void PlaceFinger(const GuideShowData& record, ECameraType camera);
    glm::vec3 AnchorPoint(engine::Transform& target, ECameraType camera) const;
    bool SearchOutsideStudent(GuideShowData& record, bool build);
    void AddReceiver(engine::SceneObject& obj, int32_t guideId);
    GuideShowData* GetShowData(int32_t guideID);
    engine::Routine DelayDisappear(int32_t guideID);
    void RestoreTarget(GuideShowData& record, engine::Ref<engine::Canvas>& canvas, bool& hadOverride);
    void CheckOverride();
    void OnClickStopEvent();
    void SetActiveIfChanged(engine::SceneObject* obj, bool active);

    std::vector<GuideShowData> mGuideShowDataList;  // at most one: the current step
    engine::Ref<engine::SceneObject> mStopEvent;
    engine::Ref<engine::SceneObject> mViewRoot;
    engine::Ref<AtlasImage> mMaskImg;
    engine::Ref<GuideHighlightMask> mHighlightMask;
    engine::Ref<engine::SceneObject> mStyleControlsRoot;
    engine::Ref<engine::Canvas> mStyleControlRootCanvas;
    engine::Ref<engine::SceneObject> mTextStyle;
    engine::Ref<engine::Text> mHintText;
    engine::Ref<engine::RectTransform> mFingerStyle;
    engine::Ref<ParticlePoolService> mFingerPPS;

    engine::Ref<engine::Canvas> mAttachCanvas;
    int32_t mOriginalCanvasDepth = -1;
    std::string mOriginalCanvasSortingLayer;
    bool mOriginalCanvasOverSorting = false;
    engine::Ref<engine::Canvas> mCheckingCanvas;
    bool mHasOverrideCheck = false;  // the per-frame list holds at most the override check

    engine::Ref<engine::ScrollRect> mCachedScrollView;
    bool mCachedScrollViewEnable = false;
    engine::Ref<engine::LoopListView> mPathListView;
    engine::Ref<engine::Transform> mPathListViewItem;
    engine::Ref<engine::LoopGridView> mPathGridView;
    engine::Ref<engine::Transform> mPathGridViewItem;

    glm::vec3 mFingerFollowPos{0.0f};
    glm::vec3 mFingerFollowWorldPos{0.0f};
    glm::vec3 mFingerFollowScreenPos{0.0f};
    ECameraType mFingerFollowCamera = ECameraType::e2D;

    std::vector<engine::Ref<engine::Transform>> mOutsideStudents;
    bool mIsInitMaskFingerPos = false;
    glm::vec3 mask_finger_pos{0.0f};
};
