// Cameras by role, so that any code can find the 2D interface camera or the 3D school camera without
// searching the scene. The owner of a camera registers it once; a destroyed camera reads as absent.
#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/core/Singleton.h"
#include "framework/scene/ECameraType.h"

class CameraManager : public Singleton<CameraManager> {
public:
    // Replaces any camera registered for the role before.
    void RegisterCamera(engine::Camera* camera, ECameraType type);
    void UnRegisterCamera(ECameraType type);
    engine::Camera* GetCamera(ECameraType type) const;

private:
    friend class Singleton<CameraManager>;
    CameraManager() = default;

    std::map<ECameraType, engine::Ref<engine::Camera>> mCameraMap;
};
