// The girl's ray: aimed once at play, timed in the mini-games' frames.
#include "screens/exam/WoodenRay.h"

#include <cmath>
#include <string>

#include "framework/core/TaskManager.h"
#include "framework/scene/AudioManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "screens/exam/MiniGameClock.h"

// Stretches three lines from the ray's origin to a car, times the two sounds and reports
// completion before giving the object back. Play aims once, at the centre of the car's rectangle
// rather than its pivot: with a width of 100 and a pivot of 0 the centre lies 50 to the right.
// RayRoutine then runs on its own until the callback.
glm::vec3 WoodenRay::CenterWorldPosition(const engine::RectTransform& rect) {
    const engine::Transform* parent = rect.parent();
    if (!parent) return rect.position();
    const engine::Rect r = rect.rect();
    const glm::vec2 pivot = rect.pivot();
    const glm::vec3 local = rect.localPosition() +
                            glm::vec3((0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height, 0.0f);
    return parent->TransformPoint(local);
}

void WoodenRay::Play(engine::RectTransform* root, glm::vec2 localPosOffset, engine::RectTransform* target,
                     std::function<void()> completed) {
    for (size_t i = 0; i < mLines.size(); ++i) {
        engine::SceneObject* line = GetSceneObjectByName("Lines/Line" + std::to_string(i + 1));
        mLines[i] = engine::Ref<engine::RectTransform>(line ? line->rectTransform() : nullptr);
    }
    engine::SceneObject* targetObj = GetSceneObjectByName("Target");
    mTarget = engine::Ref<engine::RectTransform>(targetObj ? targetObj->rectTransform() : nullptr);
    // All state is set anew because a pooled ray is played again.
    mOnCompleted = std::move(completed);
    mIsBombed = false;
    engine::RectTransform* own = sceneObject()->rectTransform();
    // The ray is placed before its target: Target is set in world space but AimLines reads its
    // local position, which would be wrong if the ray moved afterwards.
    if (root) sceneObject()->transform().SetPosition(root->position());
    if (own) own->SetAnchoredPosition(own->anchoredPosition() + localPosOffset);
    if (engine::RectTransform* t = mTarget.Get(); t && target) t->SetPosition(CenterWorldPosition(*target));
    AimLines();
    // A routine left from an earlier play must not complete this one.
    if (mTask) mTask->Stop();
    mTask = TaskManager::Instance()->CreateTask(this, RayRoutine(), true, false);
}

// Each line starts at the ray's origin and reaches the target's local place.
void WoodenRay::AimLines() {
    engine::RectTransform* target = mTarget.Get();
    if (!target) return;
    const glm::vec2 to(target->localPosition());
    const float length = glm::length(to);
    // An unturned line points up, and positive angles turn left. A target at (30, 40) gives a
    // length of 50 and about -37 degrees, to the right.
    const float angle = glm::degrees(std::atan2(-to.x, to.y));
    for (const auto& ref : mLines) {
        engine::RectTransform* line = ref.Get();
        if (!line) continue;
        line->SetSizeDelta(glm::vec2(line->sizeDelta().x, length));
        line->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    }
}

engine::Routine WoodenRay::RayRoutine() {
    const float dt = MiniGameClock::FrameSeconds();
    AudioManager::Instance()->PlayAudio("woodenman_jiguang", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
    float t = 0.0f;
    // Half a frame of tolerance absorbs rounding in the summed time: at 1/60 second the ray ends
    // after 90 frames and the blast sounds at frame 78, not one later.
    while (t < TWEEN_TIME - dt * 0.5f) {
        co_yield nullptr;
        t += dt;
        if (!mIsBombed && t >= kBlastAt - dt * 0.5f) {
            mIsBombed = true;
            AudioManager::Instance()->PlayAudio("woodenman_baozha", AudioManager::SoundType::Normal, 1.0f, 1.0f, false);
        }
    }
    // Moved out before the call, so the member no longer holds the callback while it runs; the
    // object is given back only afterwards.
    std::function<void()> completed = std::move(mOnCompleted);
    mOnCompleted = nullptr;
    for (auto& line : mLines) line = {};
    if (completed) completed();
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true);
}
