// Shows one 3D model inside the flat interface: the model stands in front of a camera of its own on
// the layer "Exhibition", which no other camera draws, far from the school, and that camera draws into
// a render texture shown by a raw image. All viewers share one root that survives scene changes; each
// viewer's camera stands 200 units further along x than the one before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

class ModelView {
public:
    enum class ViewMode { ViewPortMode = 0, RenderBufferMode = 1 };

    static constexpr const char* kLayerName = "Exhibition";
    static constexpr int kDefaultTextureSize = 1024;
    static constexpr float kSpacing = 200.0f;

    ModelView(engine::RawImage* ri, bool isOrthographic, ViewMode viewMode, int rtWidth = kDefaultTextureSize,
              int rtHeight = kDefaultTextureSize);
    ModelView(const ModelView&) = delete;
    ModelView& operator=(const ModelView&) = delete;

    static engine::SceneObject* ModelViewRoot();
    static int32_t InstanceCount() { return sInstanceCount; }
    // Forgets the count and the root (the process-wide state reset).
    static void Reset();

    void SetScreenRect(const engine::Rect& screenRect);
    void SetCameraIsOrthographic(bool isOrthographic, float cameraSize, float fieldOfViewValue);
    void SetModel(const std::string& path, float modelScale, float modelHeight, float modelDistance, float rotY);
    void SetModelHeight(float height);
    void SetModelRotate(float x, float y, float z);
    void SetModelRotate(const glm::vec3& rot) { SetModelRotate(rot.x, rot.y, rot.z); }
    void Show();
    void Hide();
    void Free();

    engine::SceneObject* Model() const { return mModelObj.Get(); }
    engine::Camera* ViewCamera() const { return mViewCamera.Get(); }
    const std::shared_ptr<engine::RenderTexture>& RenderTarget() const { return mRenderTarget; }
    int32_t InstanceId() const { return mCurrInstaceID; }
    const engine::Rect& ViewRect() const { return mViewRect; }

private:
    void CleanModel();

    int32_t mCurrInstaceID = 0;
    ViewMode mViewMode;
    std::shared_ptr<engine::RenderTexture> mRenderTarget;
    engine::Ref<engine::SceneObject> mCameraObject;
    engine::Ref<engine::Camera> mViewCamera;
    engine::Ref<engine::SceneObject> mModelObj;
    std::string mModelPath;
    engine::Rect mViewRect;
    float mModelDistance = 0.0f;
    float mModelHeight = 0.0f;
    int mRTWidth;
    int mRTHeight;
    float mModelDefaultRotY = 180.0f;

    static inline int32_t sInstanceCount = 0;
};
