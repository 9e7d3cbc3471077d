// Fits orthographic scene cameras to the safe area's aspect.
#include "framework/ui/UIOrthoCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/StateReset.h"
#include "framework/ui/UIManager.h"

namespace {
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UIOrthoCamera::Reset);
}  // namespace

void UIOrthoCamera::Reset() {
    mUIOrthoCameraList.clear();
    mIsStartWork = false;
}

void UIOrthoCamera::StartWork() {
    mIsStartWork = true;
    // By index: a fit adds nothing to the list, and destroyed cameras are passed over.
    for (size_t i = 0; i < mUIOrthoCameraList.size(); ++i) {
        if (UIOrthoCamera* waiting = mUIOrthoCameraList[i].Get()) waiting->Fit();
    }
}

void UIOrthoCamera::Start() {
    if (mIsStartWork) {
        Fit();
        return;
    }
    mUIOrthoCameraList.emplace_back(this);
}

void UIOrthoCamera::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    mCam = camera;
    mTrans = &transform();
    if (!camera) return;
    camera->SetOrthographic(true);
    const UIManager& views = UIManager::Instance();
    if (views.SCREEN_SIZE() != glm::vec2(0.0f)) {
        const glm::vec2 safe = views.SCREEN_SAFE_SIZE();
        camera->SetOrthographicSize(kHalfWidth / (safe.x / safe.y));
        return;
    }
    // No canvas was found: the raw screen aspect, and only for screens narrower than the threshold.
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (aspect < UIManager::kKeepHeightAspect) camera->SetOrthographicSize(kHalfWidth / aspect);
}
