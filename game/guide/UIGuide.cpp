// The overlay's step building, per-frame finger placement, tap handling and restore. Build failures
// record the guide as completed and log the step and path; the step then gets no record.
#include "guide/UIGuide.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/player/PlayerData.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LoopItem.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/CameraManager.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/EventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/GameUtils.h"
#include "guide/Guide.h"
#include "guide/GuideClickReceiver.h"
#include "guide/GuideHighlightMask.h"
#include "guide/GuideManager.h"
#include "guide/GuideStep.h"
#include "guide/GuideText.h"
#include "screens/exam/UIOutsideSchool.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIToast.h"

namespace {
constexpr const char* kStepText = "GuideStep";  // the text form of a step in the error lines
constexpr const char* kNoHighlight = "[Guide]Cann't find HighlightTrans:{0} guide id:{1} step:{2}";
constexpr const char* kNoHitDown = "[Guide]Cann't find hitdown node:{0} guide id:{1} step:{2}";
constexpr const char* kNoCollider = "[Guide]Cann't find Collider hitdown node:{0} guide id:{1} step:{2}";
constexpr const char* kCaught =
    "UIGuide can't find the component, now we complete it , and the stacktrack is \n{0} guide id:{1} step:{2}";
// The finger stays put while it is nearer than this to its anchor. Update compares it with the
// current anchor and not with last frame's, so slow drift adds up: at 0.03 a frame the finger
// moves on the fourth frame.
constexpr float kFollowDistance = 0.1f;

const engine::Camera* CameraOf(ECameraType type) { return CameraManager::Instance().GetCamera(type); }

bool EndsWith(const std::string& s, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the tail. For "HignlightMask" and "Mask" the comparison starts at 13 - 4 = 9.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

void UIGuide::OnInit(const ObjectArray& /*parameters*/) {
    // A node missing from the prefab leaves its reference empty; the step code tests these
    // references before use, so the overlay then works without that part.
    mStopEvent = engine::Ref<engine::SceneObject>(GetSceneObjectByName("StopEvent"));
    mViewRoot = engine::Ref<engine::SceneObject>(GetSceneObjectByName("ViewRoot"));
    mMaskImg = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("ViewRoot/Mask"));
    mHighlightMask = engine::Ref<GuideHighlightMask>(GetComponentByName<GuideHighlightMask>("ViewRoot/HignlightMask"));
    mStyleControlsRoot = engine::Ref<engine::SceneObject>(GetSceneObjectByName("ViewRoot/StyleControlsRoot"));
    mStyleControlRootCanvas =
        engine::Ref<engine::Canvas>(GetComponentByName<engine::Canvas>("ViewRoot/StyleControlsRoot"));
    mTextStyle = engine::Ref<engine::SceneObject>(GetSceneObjectByName("ViewRoot/StyleControlsRoot/TextStyle"));
    mHintText = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("ViewRoot/StyleControlsRoot/TextStyle/Value"));
    if (engine::SceneObject* finger = GetSceneObjectByName("ViewRoot/StyleControlsRoot/FingerStyle"))
        mFingerStyle = engine::Ref<engine::RectTransform>(finger->rectTransform());
    if (GuideHighlightMask* mask = mHighlightMask.Get()) {
        EventTriggerListener::Get(mask->sceneObject());
        mask->IsCircle = true;
        mask->CirclePointCount = kCirclePoints;
    }
    if (engine::RectTransform* finger = mFingerStyle.Get()) {
        ParticlePoolService* effect = SceneObjectManager::Instance().AddEffect(kFingerEffect, finger, true, true);
        mFingerPPS = engine::Ref<ParticlePoolService>(effect);
        if (effect) effect->Play();
    }
    if (engine::Text* hint = mHintText.Get()) {
        hint->SetColor(engine::Color::White());
        // Loops without end, back and forth, so that the hint keeps pulsing. The white set above
        // gives the tween its starting alpha.
        TweenExtend::DOFadeEx(hint, 0.1f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    if (engine::SceneObject* stop = mStopEvent.Get())
        ClickEventTriggerListener::Get(stop, "click", false)->onClick = engine::Action::Bind<&UIGuide::OnClickStopEvent>(this);
}

void UIGuide::OnClickStopEvent() { UIToast::ShowToast(kStopEventToast); }

// The fixed finger place for targets whose name ends in "Mask", measured from the screen's centre:
// a 1920 x 1080 screen gives (480, -405). It is worked out on the first call and kept, so a later
// change of screen size does not move it.
glm::vec3 UIGuide::MASK_FINGER_POS() {
    if (!mIsInitMaskFingerPos) {
        const glm::vec2 size = UIManager::Instance().SCREEN_SIZE();
        mask_finger_pos = glm::vec3(0.75f * size.x - 0.5f * size.x, 0.125f * size.y - 0.5f * size.y, 0.0f);
        mIsInitMaskFingerPos = true;
    }
    return mask_finger_pos;
}

// ---- target paths ----

engine::Transform* UIGuide::GuideTransformFinder(engine::Transform* root, const std::string& path) {
    if (root == nullptr) return nullptr;
    // A path has up to three parts, "node:number:node below". "List:3:Button" finds List under the
    // root, takes its third item (index 2) and looks for Button inside that. An empty first part
    // means the root itself, so an empty path returns the root. The code relies on Split giving at
    // least one part.
    const auto parts = guidetext::Split(path, ':');
    engine::SceneObject* found = parts[0].empty() ? root->sceneObject() : root->sceneObject()->FindPath(parts[0]);
    engine::Transform* candidate = found ? &found->transform() : nullptr;
    if (parts.size() == 1) return candidate;
    int32_t n = 0;
    // Numbers in paths count from 1. If the second part is not a number, the candidate stays on
    // the found node and the third part is searched from there.
    if (candidate != nullptr && guidetext::TryParseInt(parts[1], n)) {
        const int index = n - 1;
        if (auto* list = candidate->sceneObject()->GetComponent<engine::LoopListView>()) {
            // The list is scrolled to the row before the row is asked for, because only shown rows
            // can be fetched. If there is still no item, the candidate becomes null and the caller
            // treats the path as not found.
            list->MoveToItemIndex(index, 0.0f);
            engine::LoopItem* item = list->GetShownItem(index);
            mPathListView = engine::Ref<engine::LoopListView>(list);
            candidate = item ? &item->transform() : nullptr;
            mPathListViewItem = engine::Ref<engine::Transform>(candidate);
        } else if (auto* grid = candidate->sceneObject()->GetComponent<engine::LoopGridView>()) {
            grid->MoveToItemIndex(index, glm::vec2(0.0f));
            engine::LoopItem* item = grid->GetShownItem(index);
            mPathGridView = engine::Ref<engine::LoopGridView>(grid);
            candidate = item ? &item->transform() : nullptr;
            mPathGridViewItem = engine::Ref<engine::Transform>(candidate);
        } else if (index >= 0 && static_cast<size_t>(index) < candidate->sceneObject()->childCount()) {
            // Plain nodes are indexed by child order. A number outside the children leaves the
            // candidate on the node itself, unlike the list and grid cases, where a missing item
            // gives null.
            candidate = &candidate->sceneObject()->GetChild(static_cast<size_t>(index))->transform();
        }
    }
    if (parts.size() < 3) return candidate;
    if (candidate == nullptr) return nullptr;
    engine::SceneObject* below = parts[2].empty() ? candidate->sceneObject() : candidate->sceneObject()->FindPath(parts[2]);
    return below ? &below->transform() : nullptr;
}

// ---- building a step ----

void UIGuide::RefreshGuide(int32_t guideId, GuideStep* step, BaseUI* coveredUI, int32_t guideMode, bool isClickFinish) {
    // Takes the overlay over for one step. What the step before left in the text, the walker list
    // and the record list is cleared, then a local record is filled and kept only if BuildStep
    // succeeds. The list therefore holds at most one record after this call, the one Update reads
    // from the front.
    if (engine::Canvas* canvas = mStyleControlRootCanvas.Get(); canvas && !canvas->overrideSorting()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kStyleControlsOrder);
    }
    mOutsideStudents.clear();
    if (engine::Text* hint = mHintText.Get()) hint->SetText("");
    mGuideShowDataList.clear();
    GuideShowData record;
    record.GuideID = guideId;
    record.GuideMode = guideMode;
    record.ClickFinished = isClickFinish;
    record.Step = step;
    record.Owner = engine::Ref<Guide>(step ? step->OwnerGuide() : nullptr);
    // The step's data is copied, so the overlay's own reads do not depend on the step still being
    // there. Step itself is a raw pointer; Owner is kept beside it so that CompleteCurrentStep can
    // test for the guide before using it.
    if (step && step->StepData()) record.StepData = *step->StepData();
    record.CoveredUI = engine::Ref<BaseUI>(coveredUI);
    if (BuildStep(record, coveredUI)) {
        mGuideShowDataList.push_back(std::move(record));
        return;
    }
    // The failed step is recorded as done and logged; rather than leave its blocker over a screen that
    // may never close, the overlay lets go at once and the guide goes on with its next step. An older
    // step's target no longer limits touches either.
    GuideManager::Instance().SetLimitRaycastObj(nullptr);
    Hide();
}

// Returns false in every case, so that BuildStep can leave with a single return statement.
bool UIGuide::FailStep(const char* format, const std::string& what, int32_t guideId) {
    PlayerData::Instance().CompleteGuide(guideId);
    // This compares addresses, not text: it works because callers pass the constant kCaught
    // itself. An equal string from elsewhere would take the other branch.
    if (format == kCaught)
        LogUtil::LogError(format, what, guideId, kStepText);
    else
        LogUtil::LogError(LogType::Res, format, what, guideId, kStepText);
    return false;
}

// Resolves the step from the outside in: the root view, the highlighted node, the node to tap
// below it, the graphic that takes the tap, and last the style. The order matters, since each
// search starts from the result of the one before and InitGuideStyle needs them all.
bool UIGuide::BuildStep(GuideShowData& record, BaseUI* coveredUI) {
    const GuideStepData& data = record.StepData;
    // The dimming image lets touches through at first. In a Text step it is itself the highlight,
    // and LimitTouches can turn it back on when it adds the click receiver.
    if (mMaskImg) mMaskImg->SetRaycastTarget(false);
    // A page that contains UI_ANY is not tied to one view, so its paths are searched from the
    // app's root and the covered view may be null.
    const bool anyPage = data.GuidePage.find(GuideStep::UI_ANY) != std::string::npos;
    engine::Transform* root = nullptr;
    if (anyPage)
        root = App::HasInstance() ? &App::Instance()->transform() : nullptr;
    else
        root = coveredUI ? &coveredUI->transform() : nullptr;
    if (root == nullptr) return FailStep(kCaught, "the view under the step is missing", record.GuideID);

    engine::Transform* highlight = FindHighlight(record, root);
    if (highlight == nullptr) return FailStep(kNoHighlight, data.HighlightArea, record.GuideID);
    record.HighlightTrans = engine::Ref<engine::Transform>(highlight);
    if (const int layer = engine::Layers::NameToLayer(UI_LAYER_NAME); layer >= 0) highlight->sceneObject()->SetLayer(layer);
    ShowDimming(record);

    engine::Transform* hitDown = nullptr;
    if (data.GuideStyle == EGuideStyle::Solicit) {
        // With build false the search only fills the record, as the style is built at the end of
        // this method. Finding no walker is no failure: the step is kept without a target and
        // Update goes on searching each frame.
        SearchOutsideStudent(record, false);
    } else {
        // The tap path is relative to the highlight, not to the root. Left empty, it makes the
        // highlighted node the one to tap.
        hitDown = data.HitDownArea.empty() ? highlight : GuideTransformFinder(highlight, data.HitDownArea);
        if (hitDown == nullptr) return FailStep(kNoHitDown, data.HitDownArea, record.GuideID);
        record.HitDownTrans = engine::Ref<engine::Transform>(hitDown);
    }
    if (data.GuideStyle == EGuideStyle::Mask) {
        // A Mask step takes its tap on the highlight mask and not on the target, so no graphic is
        // needed below the target.
        record.HitDownCollider = engine::Ref<engine::Graphic>(mHighlightMask.Get());
    } else if (data.GuideStyle != EGuideStyle::Solicit) {
        // The graphic may sit on a child of the tap node. The touch limit and the click receiver
        // go on the graphic's own object, which can therefore differ from HitDownTrans.
        engine::Graphic* collider = hitDown->sceneObject()->GetComponentInChildren<engine::Graphic>(true);
        if (collider == nullptr) return FailStep(kNoCollider, data.HitDownArea, record.GuideID);
        record.HitDownCollider = engine::Ref<engine::Graphic>(collider);
    }
    if (data.GuideStyle == EGuideStyle::Solicit) SearchOutsideStudent(record, false);
    InitGuideStyle(record, true);
    return true;
}

// Two styles do not read HighlightArea as a path: Text uses the dimming image, and PickUp reads a
// number and asks the main view for that button. A null result makes BuildStep fail the step.
engine::Transform* UIGuide::FindHighlight(const GuideShowData& record, engine::Transform* root) {
    const GuideStepData& data = record.StepData;
    if (data.GuideStyle == EGuideStyle::Text) return mMaskImg ? &mMaskImg->transform() : nullptr;
    if (data.GuideStyle == EGuideStyle::PickUp) {
        int32_t no = 0;
        UIMain* hud = UIManager::Instance().TryGetView<UIMain>();
        if (hud == nullptr || !guidetext::TryParseInt(data.HighlightArea, no)) return nullptr;
        return hud->GetPickUpItem(no);
    }
    return GuideTransformFinder(root, data.HighlightArea);
}

// MaskShow is the alpha of the black dimming: 0.6 gives black at 0.6, while zero or less switches
// the image off. A Text step keeps it on whatever the value, because the image is its highlight
// and has to be there for the tap.
void UIGuide::ShowDimming(const GuideShowData& record) {
    AtlasImage* mask = mMaskImg.Get();
    if (mask == nullptr) return;
    const bool isText = record.StepData.GuideStyle == EGuideStyle::Text;
    const bool on = record.StepData.MaskShow > 0.0f || isText;
    SetActiveIfChanged(mask->sceneObject(), on);
    if (!on) return;
    mask->SetColor(isText ? GameUtils::ConverHexToColor("00000001") : engine::Color{0.0f, 0.0f, 0.0f, record.StepData.MaskShow});
}

// Accepts null, so callers can pass a node that may be missing, and leaves an object alone that
// already has the wanted state.
void UIGuide::SetActiveIfChanged(engine::SceneObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

// ---- the style ----

void UIGuide::InitGuideStyle(GuideShowData& record, bool first) {
    engine::Transform* highlight = record.HighlightTrans.Get();
    auto* rect = highlight ? dynamic_cast<engine::RectTransform*>(highlight) : nullptr;
    // Only a step with a mode above zero lifts its target, and DelayDisappear restores under the
    // same condition, so the two must change together. A target that already has both a canvas and
    // a raycaster is left in its own order.
    if (record.GuideMode > 0 && rect != nullptr &&
        (!rect->sceneObject()->GetComponent<engine::Canvas>() ||
         !rect->sceneObject()->GetComponent<engine::GraphicRaycaster>())) {
        LiftTarget(*rect);
        DisableListScroll(*rect);
    }
    LimitTouches(record);
    if (first) UpdateGuideStyle(record);
}

// Draws the target above the dimming by giving it a canvas with its own sorting. The former state
// is kept for DelayDisappear, so it has to be read before the canvas is changed.
void UIGuide::LiftTarget(engine::RectTransform& target) {
    engine::SceneObject* obj = target.sceneObject();
    engine::Canvas* canvas = obj->GetComponent<engine::Canvas>();
    ReleaseEarlierCanvas(canvas);
    if (canvas == nullptr) {
        canvas = obj->AddComponent<engine::Canvas>();
        mAttachCanvas = engine::Ref<engine::Canvas>(canvas);
        // Marks the canvas as added here. DelayDisappear puts the saved sorting back for a depth
        // of zero or more, and for -1 takes the canvas off again.
        mOriginalCanvasDepth = -1;
    } else {
        mOriginalCanvasDepth = canvas->sortingOrder();
        mOriginalCanvasSortingLayer = canvas->sortingLayerName();
        mOriginalCanvasOverSorting = canvas->overrideSorting();
    }
    mHasOverrideCheck = false;
    mCheckingCanvas.Reset();
    // A nested canvas needs a raycaster of its own; without one the lifted target would be drawn
    // on top but get no taps.
    if (!obj->GetComponent<engine::GraphicRaycaster>()) obj->AddComponent<engine::GraphicRaycaster>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(UI_LAYER_NAME);
    canvas->SetSortingOrder(kLiftedOrder);
    mCheckingCanvas = engine::Ref<engine::Canvas>(canvas);
    // From here on Update switches the override on again every frame, until RestoreTarget clears
    // the flag or the canvas is gone.
    mHasOverrideCheck = true;
}

// A canvas the overlay added for an earlier step is taken off its object: the receiver and the
// raycaster at once, the canvas a frame later.
void UIGuide::ReleaseEarlierCanvas(engine::Canvas* targetCanvas) {
    engine::Canvas* earlier = mAttachCanvas.Get();
    // If the new target already carries the added canvas, nothing is removed, since the canvas is
    // about to be used again.
    if (earlier == nullptr || earlier == targetCanvas) return;
    mAttachCanvas.Reset();
    engine::SceneObject* obj = earlier->sceneObject();
    if (auto* receiver = obj->GetComponent<GuideClickReceiver>()) engine::Object::Destroy(receiver);
    if (auto* raycaster = obj->GetComponent<engine::GraphicRaycaster>()) engine::Object::Destroy(raycaster);
    const engine::Ref<engine::Canvas> pending(earlier);
    // The canvas is handed over as a parameter and not as a capture. A coroutine keeps copies of
    // its parameters, but captures live in the lambda object, a temporary that is gone when the
    // routine resumes.
    TaskManager::Instance()->CreateTask(engine::Owner(this), [](engine::Ref<engine::Canvas> canvas) -> engine::Routine {
        co_yield nullptr;
        // Tested again because the object may have been destroyed with its view during the frame.
        if (canvas) engine::Object::Destroy(canvas.Get());
        co_yield nullptr;
    }(pending));
}

// Holds the list still while one of its rows is the target, so that the row cannot be dragged away
// from the finger. The scroll's former state is remembered, so that a list that was already locked
// stays locked after the step. Targets that are not rows of a LoopListView, grid cells included,
// leave the cached reference empty.
void UIGuide::DisableListScroll(engine::RectTransform& target) {
    mCachedScrollView.Reset();
    const auto* item = target.sceneObject()->GetComponent<engine::LoopItem>();
    auto* list = item ? dynamic_cast<engine::LoopListView*>(item->owner()) : nullptr;
    if (list == nullptr) return;
    engine::ScrollRect* scroll = list->scrollRect.Get();
    if (scroll == nullptr) scroll = list->sceneObject()->GetComponent<engine::ScrollRect>();
    if (scroll == nullptr) return;
    mCachedScrollView = engine::Ref<engine::ScrollRect>(scroll);
    mCachedScrollViewEnable = scroll->enabled();
    scroll->SetEnabled(false);
}

// Narrows touches to the object that takes the tap and makes sure that it reports to the overlay.
// Without a collider the limit is lifted, or the player would be held to an older step's target.
void UIGuide::LimitTouches(GuideShowData& record) {
    engine::Graphic* collider = record.HitDownCollider.Get();
    GuideManager& guides = GuideManager::Instance();
    if (collider == nullptr) {
        guides.SetLimitRaycastObj(nullptr);
        return;
    }
    engine::SceneObject* obj = collider->sceneObject();
    // A Solicit step sets no limit, because a tap on any of the walkers counts and not only on the
    // one under the finger.
    guides.SetLimitRaycastObj(record.StepData.GuideStyle == EGuideStyle::Solicit ? nullptr : obj);
    // One receiver per object is enough; a second would report the same tap twice.
    if (obj->GetComponent<GuideClickReceiver>() == nullptr) {
        AddReceiver(*obj, record.GuideID);
        collider->SetRaycastTarget(true);
    }
}

void UIGuide::AddReceiver(engine::SceneObject& obj, int32_t guideId) {
    auto* receiver = obj.AddComponent<GuideClickReceiver>();
    receiver->SetID(guideId);
    // The callback holds a reference and not the bare pointer, so a tap that arrives after the
    // overlay is destroyed does nothing. It passes on only the guide's id, and OnGuideClicked
    // ignores an id without a record.
    const engine::Ref<UIGuide> self(this);
    receiver->onClick = [self](int32_t id) {
        if (UIGuide* overlay = self.Get()) overlay->OnGuideClicked(id);
    };
}

// Finds where the overlay must draw to cover a target seen by another camera: the world point goes
// to the screen through the target's camera and back to the world through the 2D camera. The depth
// is dropped on the way, as it belongs to the first camera. If either camera is missing, the
// target's own position is returned.
glm::vec3 UIGuide::AnchorPoint(engine::Transform& target, ECameraType camera) const {
    const engine::Camera* seen = CameraOf(camera);
    const engine::Camera* ui = CameraOf(ECameraType::e2D);
    const glm::vec3 world = GameUtils::GetRealWorldPosition(&target);
    if (seen == nullptr || ui == nullptr) return world;
    const glm::vec3 screen = seen->WorldToScreenPoint(world);
    return ui->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f));
}

void UIGuide::PlaceFinger(const GuideShowData& record, ECameraType camera) {
    engine::RectTransform* finger = mFingerStyle.Get();
    engine::Transform* target = record.HitDownTrans.Get();
    if (finger == nullptr || target == nullptr) return;
    const engine::Graphic* collider = record.HitDownCollider.Get();
    // For a collider such as HignlightMask the tap area is the mask and not one small target, so
    // the finger goes to a fixed place instead of following. Renaming such a node changes where
    // the finger appears.
    if (collider && record.StepData.GuideStyle != EGuideStyle::Solicit && EndsWith(collider->sceneObject()->name(), "Mask")) {
        finger->SetLocalPosition(MASK_FINGER_POS());
    } else {
        mFingerFollowCamera = camera;
        mFingerFollowWorldPos = GameUtils::GetRealWorldPosition(target);
        finger->SetPosition(AnchorPoint(*target, camera));
        glm::vec3 local = finger->localPosition();
        // The projected point can lie off the overlay's plane; zero brings the finger back onto
        // it.
        local.z = 0.0f;
        finger->SetLocalPosition(local);
    }
    mFingerFollowPos = finger->localPosition();
}

// Switches the text, mask and finger nodes to suit the style. The finger is placed and the text
// node switched on before SetHintText runs, since that reads the finger's position and returns
// early while the node is off.
void UIGuide::UpdateGuideStyle(GuideShowData& record) {
    const GuideStepData& data = record.StepData;
    engine::RectTransform* finger = mFingerStyle.Get();
    if (finger != nullptr) {
        SetActiveIfChanged(finger->sceneObject(), true);
        finger->SetLocalScale(data.FingerScale);
        finger->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, data.FingerZRotate));
    }
    GuideHighlightMask* mask = mHighlightMask.Get();
    switch (data.GuideStyle) {
        case EGuideStyle::Text:
            SetActiveIfChanged(mask ? mask->sceneObject() : nullptr, false);
            SetActiveIfChanged(mTextStyle.Get(), true);
            // Undoes the activation at the top of the method, as a Text step points at nothing.
            // Update then skips it too, because it stops at a hidden finger.
            SetActiveIfChanged(finger ? finger->sceneObject() : nullptr, false);
            break;
        case EGuideStyle::Finger:
            SetActiveIfChanged(mTextStyle.Get(), true);
            SetActiveIfChanged(mask ? mask->sceneObject() : nullptr, false);
            PlaceFinger(record, ECameraType::e2D);
            break;
        case EGuideStyle::Mask:
        case EGuideStyle::PickUp:
            PlaceFinger(record, ECameraType::e2D);
            SetActiveIfChanged(mTextStyle.Get(), true);
            if (mask != nullptr) {
                SetActiveIfChanged(mask->sceneObject(), true);
                mask->SetTarget(dynamic_cast<engine::RectTransform*>(record.HitDownTrans.Get()), ECameraType::e2D,
                                data.GuideParam);
            }
            break;
        // Solicit comes here: its text and mask nodes stay as they are, and Update places the
        // finger once a walker is found.
        default: break;
    }
    SetHintText(record);
}

// An empty text switches the node off, after which later calls return at the first test until
// UpdateGuideStyle switches it on again. Update can therefore call this on each move without
// bringing a hidden hint back.
void UIGuide::SetHintText(const GuideShowData& record) {
    engine::SceneObject* hintObj = mTextStyle.Get();
    if (hintObj == nullptr || !hintObj->activeSelf()) return;
    const GuideStepData& data = record.StepData;
    SetActiveIfChanged(hintObj, !data.GuideText.empty());
    if (data.GuideText.empty()) return;
    glm::vec3 pos = data.TextPos;
    // With TextUseOffset at 1 the position counts from the finger: a finger at (480, -405) and a
    // TextPos of (0, 150) put the hint at (480, -255), before KeepOnScreen moves it if needed.
    if (data.TextUseOffset == 1 && mFingerStyle) pos += mFingerStyle->localPosition();
    hintObj->transform().SetLocalPosition(KeepOnScreen(hintObj, pos));
    if (engine::Text* hint = mHintText.Get()) hint->SetText(data.GuideText);
}

// Deliberate: a hint placed beside a target near the screen's edge is pushed back inside it, so that
// its text can be read wherever the target is.
glm::vec3 UIGuide::KeepOnScreen(const engine::SceneObject* hint, glm::vec3 pos) const {
    const engine::RectTransform* box = hint->rectTransform();
    const engine::RectTransform* area = mStyleControlsRoot ? mStyleControlsRoot->rectTransform() : nullptr;
    if (box == nullptr || area == nullptr) return pos;
    // The farthest the hint's centre may be from the area's centre. An area 1920 wide and a hint
    // 400 wide give (1920 - 400) / 2 = 760, less the margin. This holds for positions measured
    // from the centre and a centred pivot.
    const glm::vec2 room = (area->rect().size() - box->rect().size()) * 0.5f - glm::vec2(kHintMargin);
    // An axis on which the hint does not fit is left alone; std::clamp is undefined when its lower
    // bound is above the upper one.
    if (room.x > 0.0f) pos.x = std::clamp(pos.x, -room.x, room.x);
    if (room.y > 0.0f) pos.y = std::clamp(pos.y, -room.y, room.y);
    return pos;
}

// The walkers come from the outside school while it shows: those not tapped yet.
bool UIGuide::SearchOutsideStudent(GuideShowData& record, bool build) {
    UIOutsideSchool* outside = UIManager::Instance().TryGetView<UIOutsideSchool>();
    if (outside == nullptr || !outside->IsShow()) return false;
    // Built anew on each call, as the set of untapped walkers changes while the step shows.
    mOutsideStudents.clear();
    for (OutsideStudent* walker : outside->GetRandomOutsideStudent())
        mOutsideStudents.emplace_back(&walker->transform());
    if (mOutsideStudents.empty()) return false;
    for (const auto& ref : mOutsideStudents)
        if (engine::Transform* student = ref.Get(); student && !student->sceneObject()->GetComponent<GuideClickReceiver>())
            AddReceiver(*student->sceneObject(), record.GuideID);
    // The walker under the finger is kept for as long as it exists. Choosing again on each call
    // would make the finger jump, since Update calls this every frame.
    if (record.HitDownTrans) return true;
    const int count = static_cast<int>(mOutsideStudents.size());
    // Relies on Range leaving out its upper bound: three walkers must give 0, 1 or 2.
    engine::Transform* chosen = mOutsideStudents[static_cast<size_t>(engine::Engine::Instance().random().Range(0, count))].Get();
    if (chosen == nullptr) return false;
    record.HitDownTrans = engine::Ref<engine::Transform>(chosen);
    engine::Graphic* collider = chosen->sceneObject()->GetComponentInChildren<engine::Graphic>(true);
    // HitDownTrans is already set at this point, so the next call returns early and the error is
    // not logged again each frame while this walker exists.
    if (collider == nullptr) {
        PlayerData::Instance().CompleteGuide(record.GuideID);
        LogUtil::LogError(LogType::Res, kNoCollider, record.StepData.HitDownArea, record.GuideID, kStepText);
        return false;
    }
    record.HitDownCollider = engine::Ref<engine::Graphic>(collider);
    // Only Update passes build as true. A walker first found there has missed the style setup that
    // BuildStep does for the others.
    if (build) InitGuideStyle(record, true);
    return true;
}

// ---- each frame ----

void UIGuide::CheckOverride() {
    if (engine::Canvas* canvas = mCheckingCanvas.Get()) canvas->SetOverrideSorting(true);
}

void UIGuide::Update() {
    if (mHasOverrideCheck) {
        if (mCheckingCanvas)
            CheckOverride();
        else
            mHasOverrideCheck = false;
    }
    if (mGuideShowDataList.empty()) return;
    GuideShowData& record = mGuideShowDataList.front();
    // Walkers move, so the finger is placed every frame with no distance test. PlaceFinger does
    // nothing while no walker has been chosen.
    if (record.StepData.GuideStyle == EGuideStyle::Solicit) {
        SearchOutsideStudent(record, true);
        PlaceFinger(record, record.StepData.CameraEnum);
        return;
    }
    engine::RectTransform* finger = mFingerStyle.Get();
    engine::Transform* target = record.HitDownTrans.Get();
    // A hidden finger means a Text step, or a tapped step that waits for its signal; neither has
    // anything to follow.
    if (finger == nullptr || target == nullptr || !finger->sceneObject()->activeSelf()) return;
    const glm::vec3 anchor = AnchorPoint(*target, record.StepData.CameraEnum);
    if (glm::distance(finger->position(), anchor) < kFollowDistance) return;
    PlaceFinger(record, record.StepData.CameraEnum);
    // Comes after PlaceFinger, because a hint with an offset is placed from the finger's new
    // position.
    SetHintText(record);
    // Deliberate: the hole follows the target with the finger. A pick-up button is requested before
    // its drop point has anything to pick up and is placed on the point only when money drops.
    GuideHighlightMask* mask = mHighlightMask.Get();
    const EGuideStyle style = record.StepData.GuideStyle;
    if (mask && mask->sceneObject()->activeSelf() && (style == EGuideStyle::Mask || style == EGuideStyle::PickUp))
        mask->SetTarget(dynamic_cast<engine::RectTransform*>(target), ECameraType::e2D, record.StepData.GuideParam);
}

// ---- taps and the end of a step ----

UIGuide::GuideShowData* UIGuide::GetShowData(int32_t guideID) {
    // The pointer leads into the list and is invalid once the list is cleared or erased from, so
    // it must not be kept across a yield.
    for (GuideShowData& record : mGuideShowDataList)
        if (record.GuideID == guideID) return &record;
    return nullptr;
}

// What a tap does depends on the step's data. Steps completed by signal ignore it. Without a
// CompleteSignal the tap completes the step. With one, the tap only hides the text, mask and
// finger, and the record stays until the step is ended from elsewhere.
void UIGuide::OnGuideClicked(int32_t guideID) {
    GuideShowData* record = GetShowData(guideID);
    if (record == nullptr || record->StepData.IsCompletedBySignal) return;
    mOutsideStudents.clear();
    if (record->StepData.CompleteSignal.empty()) {
        CompleteCurrentStep(guideID);
        return;
    }
    SetActiveIfChanged(mTextStyle.Get(), false);
    SetActiveIfChanged(mHighlightMask ? mHighlightMask->sceneObject() : nullptr, false);
    SetActiveIfChanged(mFingerStyle ? mFingerStyle->sceneObject() : nullptr, false);
}

void UIGuide::CompleteCurrentStep(int32_t guideID) {
    GuideShowData* record = GetShowData(guideID);
    if (record == nullptr) return;
    // The owner is tested first because Step is a raw pointer to a step of that guide.
    if (record->Owner && record->Step) record->Step->SetGuideClicked(true);
    // Without ClickFinished the tap is only noted on the step; the overlay stays until
    // OnGuideActionFinish is called for the guide.
    if (record->ClickFinished) OnGuideActionFinish(guideID);
}

void UIGuide::OnGuideActionFinish(int32_t guideID) {
    if (mGuideShowDataList.empty()) {
        Hide();
        return;
    }
    TaskManager::Instance()->CreateTask(engine::Owner(this), DelayDisappear(guideID), true, true);
}

// The first half of the restore, run before DelayDisappear waits a frame. It hands back the
// highlight's canvas and whether that was overriding its sorting. The record's HighlightTrans must
// be set, which the caller checks.
void UIGuide::RestoreTarget(GuideShowData& record, engine::Ref<engine::Canvas>& canvas, bool& hadOverride) {
    if (engine::Graphic* collider = record.HitDownCollider.Get())
        if (auto* receiver = collider->sceneObject()->GetComponent<GuideClickReceiver>()) engine::Object::Destroy(receiver);
    if (engine::ScrollRect* scroll = mCachedScrollView.Get()) scroll->SetEnabled(mCachedScrollViewEnable);
    // The per-frame check is stopped before the override is switched off below; otherwise Update
    // would switch it straight on again.
    mHasOverrideCheck = false;
    mCheckingCanvas.Reset();
    engine::SceneObject* obj = record.HighlightTrans->sceneObject();
    canvas = engine::Ref<engine::Canvas>(obj->GetComponent<engine::Canvas>());
    engine::GraphicRaycaster* raycaster = obj->GetComponent<engine::GraphicRaycaster>();
    // Read before the next line clears it. DelayDisappear needs the earlier value to decide
    // whether an added canvas is removed.
    hadOverride = canvas ? canvas->overrideSorting() : true;
    if (canvas) canvas->SetOverrideSorting(false);
    // The raycaster goes now and the canvas a frame later, the same order as in
    // ReleaseEarlierCanvas, because a raycaster works on the canvas beside it.
    if (hadOverride && canvas && raycaster) engine::Object::Destroy(raycaster);
}

engine::Routine UIGuide::DelayDisappear(int32_t guideID) {
    GuideShowData* record = GetShowData(guideID);
    // Remembered before the wait, since RefreshGuide may clear the list in that frame and leave
    // the record pointer dangling. Afterwards the step is only compared and not used.
    const GuideStep* finished = record ? record->Step : nullptr;
    // A step with a mode of zero or less was not lifted, and without its highlight there is
    // nothing left to restore, so the overlay goes at once.
    if (record == nullptr || record->GuideMode <= 0 || !record->HighlightTrans) {
        std::erase_if(mGuideShowDataList, [guideID](const GuideShowData& r) { return r.GuideID == guideID; });
        Hide();
        co_return;
    }
    engine::Ref<engine::Canvas> canvas;
    bool hadOverride = false;
    RestoreTarget(*record, canvas, hadOverride);
    co_yield nullptr;
    if (engine::Canvas* c = canvas.Get()) {
        // A canvas the target had before gets its saved sorting back; one that LiftTarget added is
        // destroyed instead.
        if (mOriginalCanvasDepth >= 0) {
            c->SetOverrideSorting(mOriginalCanvasOverSorting);
            c->SetSortingLayerName(mOriginalCanvasSortingLayer);
            c->SetSortingOrder(mOriginalCanvasDepth);
        } else if (hadOverride) {
            engine::Object::Destroy(c);
            // Forgets the destroyed canvas, so that the next LiftTarget does not try to release it
            // a second time.
            if (mAttachCanvas.Get() == c) mAttachCanvas.Reset();
        }
    }
    // The guide's next step may have taken the overlay during that frame (its page came up at once):
    // the overlay is then that step's, and stays.
    if (const GuideShowData* now = GetShowData(guideID); now != nullptr && now->Step != finished) co_return;
    std::erase_if(mGuideShowDataList, [guideID](const GuideShowData& r) { return r.GuideID == guideID; });
    Hide();
}
