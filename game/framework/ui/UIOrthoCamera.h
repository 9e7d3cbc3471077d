// Fits an orthographic scene camera to the safe area's aspect once the view manager has measured the
// screen: cameras that start earlier wait in a list until StartWork, later ones fit at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class UIOrthoCamera : public engine::Component {
public:
    static constexpr float BASE_SCREEN_WIDTH = 750.0f;
    static constexpr float BASE_SCREEN_HEIGHT = 1334.0f;
    // Orthographic size at the design aspect.
    static constexpr float COMMON_SIZE = 24.054f;
    // COMMON_SIZE * 750 / 1334: half the view's width in world units at every aspect.
    static constexpr float kHalfWidth = 13.523614f;

    // Starts the fitting (once for the run) and fits every camera that was waiting, in start order.
    static void StartWork();
    static bool IsStartWork() { return mIsStartWork; }
    // Back to the start of a run (the process-wide state reset calls it).
    static void Reset();
    // The cameras that started before the fitting; the list is never emptied.
    static const std::vector<engine::Ref<UIOrthoCamera>>& WaitingCameras() { return mUIOrthoCameraList; }

    engine::Camera* FittedCamera() const { return mCam.Get(); }

protected:
    void Start() override;

private:
    void Fit();

    engine::Ref<engine::Camera> mCam;
    engine::Ref<engine::Transform> mTrans;
    static inline std::vector<engine::Ref<UIOrthoCamera>> mUIOrthoCameraList;
    static inline bool mIsStartWork = false;
};
