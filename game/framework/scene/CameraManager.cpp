// The camera-by-role table.
#include "framework/scene/CameraManager.h"

// Maps each role to one camera reference; registering overwrites, removing an absent role does
// nothing, and lookup gives null when none is left.
void CameraManager::RegisterCamera(engine::Camera* camera, ECameraType type) {
    mCameraMap[type] = camera;
}

void CameraManager::UnRegisterCamera(ECameraType type) {
    mCameraMap.erase(type);
}

engine::Camera* CameraManager::GetCamera(ECameraType type) const {
    auto it = mCameraMap.find(type);
    return it == mCameraMap.end() ? nullptr : it->second.Get();
}
