// The model viewer: its shared root, its camera on the exhibition layer and its render texture.
#include "screens/exam/ModelView.h"

#include "engine/core/Layers.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"
#include "framework/scene/SceneObjectManager.h"

namespace {

// Builds a private stage for one model: a camera under a shared root, a render texture for it to
// draw into, and the model as a child of the camera. The constructor sets up camera and texture,
// SetModel swaps the pooled model, and Free takes everything down. The instance counter places
// each new camera and, like the root, is shared by all viewers. This constant exists for its
// initialiser, which registers Reset with the engine's state reset.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&ModelView::Reset);

// A static inside the function is built on first use, so it does not depend on the order in which
// other files initialise their globals.
engine::Ref<engine::SceneObject>& RootRef() {
    static engine::Ref<engine::SceneObject> root;
    return root;
}

int ExhibitionLayer() { return engine::Layers::NameToLayer(ModelView::kLayerName); }

}  // namespace

engine::SceneObject* ModelView::ModelViewRoot() {
    // The root is made on demand and again whenever the reference has become empty, so callers
    // should ask for it each time and not keep the pointer.
    if (engine::SceneObject* root = RootRef().Get()) return root;
    engine::SceneObject* root = engine::SceneObject::Create("ModelViewRoot");
    root->DontDestroyOnLoad();
    if (ExhibitionLayer() >= 0) root->SetLayerRecursively(ExhibitionLayer());
    root->transform().SetLocalPosition(glm::vec3(0.0f));
    root->transform().SetLocalScale(glm::vec3(1.0f));
    root->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    RootRef() = engine::Ref<engine::SceneObject>(root);
    return root;
}

// Numbering starts again at 0, so the next viewer stands at x = 0. The root is only forgotten
// here, not destroyed.
void ModelView::Reset() {
    sInstanceCount = 0;
    RootRef() = {};
}

ModelView::ModelView(engine::RawImage* ri, bool isOrthographic, ViewMode viewMode, int rtWidth, int rtHeight)
    : mViewMode(viewMode), mRTWidth(rtWidth), mRTHeight(rtHeight) {
    mCameraObject = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("ModelViewCamera"));
    // The number must be taken before SetScreenRect, which computes the camera's position from it.
    // SetScreenRect in turn creates the camera component and the texture that the two calls after
    // it need.
    mCurrInstaceID = sInstanceCount++;
    SetScreenRect(ri ? ri->uvRect() : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
    SetCameraIsOrthographic(isOrthographic, 5.0f, 30.0f);
    if (ri) ri->SetTexture(mRenderTarget);
}

void ModelView::SetScreenRect(const engine::Rect& screenRect) {
    engine::SceneObject* obj = mCameraObject.Get();
    if (!obj) return;
    engine::Camera* camera = obj->GetComponent<engine::Camera>();
    if (!camera) camera = obj->AddComponent<engine::Camera>();
    mViewCamera = engine::Ref<engine::Camera>(camera);
    camera->SetBackgroundColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    const int layer = ExhibitionLayer();
    // The mask has one bit per layer: layer 8 gives 1 << 8 = 256. If the layer is unknown the mask
    // is 0 and the camera draws no layer at all.
    camera->SetCullingMask(layer >= 0 ? (1 << layer) : 0);
    obj->transform().SetParent(&ModelViewRoot()->transform(), false);
    if (layer >= 0) obj->SetLayerRecursively(layer);
    // Viewer 3 stands at x = 3 * 200 = 600. The distance keeps the models of different viewers
    // apart, since they all share one layer.
    obj->transform().SetPosition(glm::vec3(static_cast<float>(mCurrInstaceID) * kSpacing, 0.0f, 0.0f));
    if (mViewMode == ViewMode::RenderBufferMode) {
        // A texture made by an earlier call is dropped first, so a second call leaks nothing.
        if (mRenderTarget) mRenderTarget->Release();
        mRenderTarget = std::make_shared<engine::RenderTexture>(mRTWidth, mRTHeight, 16, "ModelViewTexture");
        mRenderTarget->Create();
        // The check avoids a division by zero; a rectangle without height leaves the camera's
        // aspect as it was.
        if (screenRect.height > 0.0f) camera->SetAspect(screenRect.width / screenRect.height);
        camera->SetTargetTexture(mRenderTarget);
    }
    // Placeholder: the viewport mode keeps the rectangle only; the engine's camera has no pixel
    // rectangle to draw into yet, and no screen of the game uses that mode.
    mViewRect = screenRect;
}

// Only the value that fits the projection is used: `cameraSize` for orthographic,
// `fieldOfViewValue` for perspective.
void ModelView::SetCameraIsOrthographic(bool isOrthographic, float cameraSize, float fieldOfViewValue) {
    engine::Camera* camera = mViewCamera.Get();
    if (!camera) return;
    camera->SetOrthographic(isOrthographic);
    if (isOrthographic) {
        camera->SetOrthographicSize(cameraSize);
    } else {
        camera->SetFieldOfView(fieldOfViewValue);
    }
}

void ModelView::SetModel(const std::string& path, float modelScale, float modelHeight, float modelDistance,
                         float rotY) {
    // Asking again for the path of a live model returns here, so new scale, height, distance or
    // rotation values are not applied. After a failed load the reference is empty, and the same
    // path is tried again.
    if (!path.empty() && path == mModelPath && mModelObj.Get()) return;
    CleanModel();
    mModelPath = path;
    mModelDistance = modelDistance;
    mModelHeight = modelHeight;
    mModelDefaultRotY = rotY;
    engine::SceneObject* camera = mCameraObject.Get();
    engine::SceneObject* model = SceneObjectManager::Instance().GetObject(path, "", true, false, 4, 4);
    if (!model || !camera) return;
    model->transform().SetParent(&camera->transform(), false);
    model->SetLayerRecursively(camera->layer());
    model->transform().SetLocalScale(glm::vec3(modelScale));
    mModelObj = engine::Ref<engine::SceneObject>(model);
    // SetModelHeight also reads mModelDistance, which therefore has to be stored before this call.
    SetModelHeight(modelHeight);
    model->transform().SetLocalEulerAngles(glm::vec3(0.0f, rotY, 0.0f));
}

// Lowers the model by half its height so that its middle meets the camera's axis, assuming its
// origin is at the feet: height 2 and distance 5 give (0, -1, 5).
void ModelView::SetModelHeight(float height) {
    mModelHeight = height;
    if (engine::SceneObject* model = mModelObj.Get())
        model->transform().SetLocalPosition(glm::vec3(0.0f, -height * 0.5f, mModelDistance));
}

// The angles replace the current rotation, including the `rotY` given to SetModel; they are not
// added to it.
void ModelView::SetModelRotate(float x, float y, float z) {
    if (engine::SceneObject* model = mModelObj.Get()) model->transform().SetLocalEulerAngles(glm::vec3(x, y, z));
}

void ModelView::Show() {
    if (engine::Camera* camera = mViewCamera.Get()) camera->SetEnabled(true);
    if (engine::SceneObject* model = mModelObj.Get()) model->SetActive(true);
}

void ModelView::Hide() {
    if (engine::Camera* camera = mViewCamera.Get()) camera->SetEnabled(false);
    if (engine::SceneObject* model = mModelObj.Get()) model->SetActive(false);
}

void ModelView::CleanModel() {
    if (engine::SceneObject* model = mModelObj.Get()) SceneObjectManager::Instance().DestroyObject(model, true);
    mModelObj = {};
    mModelPath.clear();
}

// The camera lets go of the texture before the texture is released. The model goes back first,
// because it is a child of the camera object and would otherwise be destroyed with it.
void ModelView::Free() {
    CleanModel();
    if (engine::Camera* camera = mViewCamera.Get()) camera->SetTargetTexture(nullptr);
    if (engine::SceneObject* obj = mCameraObject.Get()) engine::Object::Destroy(obj);
    mCameraObject = {};
    mViewCamera = {};
    if (mRenderTarget) {
        mRenderTarget->DiscardContents();
        mRenderTarget->Release();
        mRenderTarget.reset();
    }
}
