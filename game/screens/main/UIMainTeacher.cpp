// UIMain: the teacher panel, a fold-out list of the teacher kinds with what each is doing. It refreshes
// at most twice a second of real time while unfolded; a tap on the unfolded body opens the staff page.
#include "screens/main/UIMain.h"

#include "engine/runtime/Time.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/TeacherStateItem.h"

namespace {
// Folds the teacher panel out and in and keeps its rows filled. A tap starts a size tween and
// clears mIsTeacherStateCanClick, so further taps are dropped until the tween's completion sets it
// again. While the panel is open, the per-frame step hands each row its index, taking rows from a
// list that grows on first use and is reused afterwards. BindTeacherState has to run before taps
// can reach the handlers.
constexpr const char* kRowPath = "ViewItem/TeacherStateItem";
constexpr glm::vec2 kOpenSize{308.0f, 132.0f};
constexpr glm::vec2 kFoldedSize{46.0f, 132.0f};
constexpr float kFoldSeconds = 0.3f;
constexpr double kRefreshSeconds = 0.5;
constexpr int32_t kRowCount = 6;
constexpr float kRowPitch = 86.0f;
constexpr int32_t kStaffPage = 2;

// An object that is not bound is skipped, so a layout without it still works but takes no tap
// there.
void BindTap(engine::SceneObject* obj, engine::Action handler) {
    if (obj) ClickEventTriggerListener::Get(obj, "click", false)->onClick = std::move(handler);
}
}  // namespace

void UIMain::BindTeacherState() {
    BindTap(mTeacherStateBtn.Get(), engine::Action::Bind<&UIMain::OnClickTeacherState>(this));
    BindTap(mTeacherStateArrow ? mTeacherStateArrow->sceneObject() : nullptr,
            engine::Action::Bind<&UIMain::OnClickTeacherArrow>(this));
}

void UIMain::OnClickTeacherArrow() {
    if (!mIsTeacherStateCanClick) return;
    if (mIsTeacherStateShowing) CloseTeacherState();
    else OpenTeacherState();
}

void UIMain::OnClickTeacherState() {
    if (!mIsTeacherStateCanClick) return;
    // On a folded panel the body acts like the arrow and just unfolds it.
    if (!mIsTeacherStateShowing) {
        OpenTeacherState();
        return;
    }
    BaseUI* manager = UIManager::Instance().AddView("UIDriveManager");
    if (manager == nullptr) return;
    manager->Init();
    // The page travels as a std::any holding an int32_t, so the receiver has to cast to exactly
    // that type.
    manager->Show({std::any(kStaffPage)});
}

void UIMain::OpenTeacherState() {
    engine::RectTransform* frame = mTeacherStateRt.Get();
    // A size tween still on the frame has to go first, or two would drive the same size.
    TweenExtend::DOKillEx(frame);
    mIsTeacherStateCanClick = false;
    mIsTeacherStateShowing = true;
    // The row zone is switched on before the frame grows, so the rows are there while it unfolds;
    // closing switches it off after the frame has shrunk.
    if (engine::RectTransform* zone = mTeacherStateRoot.Get()) zone->sceneObject()->SetActive(true);
    TweenExtend::DOSizeDeltaEx(frame, kOpenSize, kFoldSeconds).SetEase(engine::Ease::Linear).OnComplete(this, [this] {
        mIsTeacherStateCanClick = true;
        if (AtlasImage* arrow = mTeacherStateArrow.Get()) arrow->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    });
}

void UIMain::CloseTeacherState() {
    engine::RectTransform* frame = mTeacherStateRt.Get();
    TweenExtend::DOKillEx(frame);
    mIsTeacherStateCanClick = false;
    mIsTeacherStateShowing = false;
    TweenExtend::DOSizeDeltaEx(frame, kFoldedSize, kFoldSeconds).SetEase(engine::Ease::Linear).OnComplete(this, [this] {
        if (engine::RectTransform* zone = mTeacherStateRoot.Get()) zone->sceneObject()->SetActive(false);
        mIsTeacherStateCanClick = true;
        // The arrow is mirrored through a negative x scale, and just once the fold is complete.
        if (AtlasImage* arrow = mTeacherStateArrow.Get()) arrow->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    });
}

// Real time since start-up, so the refresh rate does not follow the frame rate or the game speed.
void UIMain::TeacherStateUpdate() {
    if (!mIsTeacherStateShowing) return;
    const double now = engine::Time::realtimeSinceStartup();
    // A timer of 0 lets the first refresh through at once. After a refresh at 10.0 the next one
    // comes at 10.5 or later. Folding does not reset the timer, so a quick reopening may wait out
    // the rest of that half second.
    if (mRefreshTeacherStateTimer > 0.0 && now - mRefreshTeacherStateTimer < kRefreshSeconds) return;
    mRefreshTeacherStateTimer = now;
    for (int32_t index = 0; index < kRowCount; ++index) {
        TeacherStateItem* row = TeacherRowAt(index);
        if (row) row->SetData(index);
    }
}

// Rows have to be asked for in order from 0, because a new one is appended to the list and later
// found by its place there.
TeacherStateItem* UIMain::TeacherRowAt(int32_t index) {
    const auto at = static_cast<size_t>(index);
    if (at < mTeacherStateItemList.size()) return mTeacherStateItemList[at].Get();
    engine::RectTransform* zone = mTeacherStateRoot.Get();
    auto* row = SceneObjectManager::Instance().GetObject<TeacherStateItem>(kRowPath);
    if (row == nullptr || zone == nullptr) return row;
    BehaviourExtend::SetRoot(row->sceneObject(), zone, true);
    // Rows are laid out from left to right: index 0 sits at x 0, index 3 at 258.
    if (engine::RectTransform* rt = row->sceneObject()->rectTransform())
        rt->SetAnchoredPosition({kRowPitch * static_cast<float>(index), 0.0f});
    mTeacherStateItemList.emplace_back(row);
    return row;
}
