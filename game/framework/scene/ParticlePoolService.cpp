// Pooled effects: duration, play and stop, speed, the expiry step and the return to the pool.
#include "framework/scene/ParticlePoolService.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Time.h"
#include "framework/scene/SceneObjectManager.h"

namespace {

// Runs a pooled effect from Play until its time is over, then hands its object to
// SceneObjectManager. The particle systems and animators are collected once and shared by
// measuring, the setters, Play and Stop, so children added after that first read are not reached.
// Waking measures mMaxTime; Play zeroes mTimer and, unless the effect loops, opens the mStopUpdate
// gate; Update counts up to the end and shuts the gate again.
template <class T>
void CollectSubtree(const engine::SceneObject& root, std::vector<engine::Ref<T>>& out) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    out.assign(found.begin(), found.end());
}

// The first clip of the animator's controller, or null.
const engine::AnimationClip* FirstClip(const engine::Animator& anim) {
    const auto& controller = anim.controller();
    return controller && !controller->clips().empty() ? &controller->clips().front() : nullptr;
}

}  // namespace

const std::vector<engine::Ref<engine::ParticleSystem>>& ParticlePoolService::CachedPS() {
    // A flag instead of a test for an empty list, so a subtree without particle systems is not
    // searched again on each call.
    if (!mPSCached) {
        mPSCached = true;
        CollectSubtree(*sceneObject(), mCachedPS);
    }
    return mCachedPS;
}

const std::vector<engine::Ref<engine::Animator>>& ParticlePoolService::CachedAnims() {
    if (!mAnimsCached) {
        mAnimsCached = true;
        CollectSubtree(*sceneObject(), mCachedAnims);
    }
    return mCachedAnims;
}

const std::vector<engine::Ref<engine::RendererComponent>>& ParticlePoolService::CachedRederers() {
    if (!mRenderersCached) {
        mRenderersCached = true;
        CollectSubtree(*sceneObject(), mCachedRenderers);
        // Orders are stored at the same index as their renderers, which is how ResetRenderers
        // pairs them.
        mRedererSortOrders.clear();
        for (const auto& renderer : mCachedRenderers) mRedererSortOrders.push_back(renderer->sortingOrder());
    }
    return mCachedRenderers;
}

void ParticlePoolService::OnAwake() {
    MeasureDuration();
}

void ParticlePoolService::MeasureDuration() {
    // The longest part wins: a system with delay 0.5 and lifetime 2 gives 2.5, and a clip of
    // length 3 raises the result to 3. With nothing to measure it stays 0, and Update then never
    // expires the effect.
    float longest = 0.0f;
    for (const auto& ps : CachedPS()) {
        if (ps)
            longest =
                std::max(longest, ps->main().startDelayMultiplier() + ps->main().startLifetimeMultiplier());
    }
    for (const auto& anim : CachedAnims()) {
        const engine::AnimationClip* clip = anim ? FirstClip(*anim) : nullptr;
        if (clip) longest = std::max(longest, clip->length);
    }
    mMaxTime = longest;
}

void ParticlePoolService::SetPlaySpeed(float speed) {
    mPlaySpeed = speed;
    for (const auto& ps : CachedPS()) {
        if (ps) ps->main().simulationSpeed = speed;
    }
}

void ParticlePoolService::SetIsPlayOnAwake(bool playOnAwake) {
    mIsPlayOnAwake = playOnAwake;
    for (const auto& ps : CachedPS()) {
        if (ps) ps->main().playOnAwake = playOnAwake;
    }
}

void ParticlePoolService::SetIsLoop(bool loop) {
    mIsLoop = loop;
    for (const auto& ps : CachedPS()) {
        if (ps) ps->main().loop = loop;
    }
}

void ParticlePoolService::Play() {
    // Enabling animators or activating the object can run code that destroys this component, so
    // the reference is tested after each before any member is touched.
    const engine::Ref<ParticlePoolService> self(this);
    mIsPlaying = true;
    if (mIsPlayOnAwake) EnableAnimators();  // Stop disabled them; activation restarts enabled ones
    if (!self) return;
    if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
    if (!self) return;  // a hook of the activation destroyed the effect
    // With play-on-awake set, starting is left to the activation above; otherwise each system is
    // started here and each animator plays its first clip from the beginning.
    if (!mIsPlayOnAwake) {
        for (const auto& ps : CachedPS()) {
            if (ps) ps->Play(true);
        }
        for (const auto& anim : CachedAnims()) {
            const engine::AnimationClip* clip = anim ? FirstClip(*anim) : nullptr;
            if (clip == nullptr) continue;
            anim->Play(clip->name, 0, 0.0f);
            anim->SetEnabled(true);
        }
    }
    mTimer = 0.0f;
    mStopUpdate = mIsLoop;  // a looping effect never returns by itself
}

void ParticlePoolService::EnableAnimators() {
    for (const auto& anim : CachedAnims()) {
        if (anim) anim->SetEnabled(true);
    }
}

void ParticlePoolService::Stop() {
    mIsPlaying = false;
    if (sceneObject()->activeSelf()) sceneObject()->SetActive(false);
    for (const auto& ps : CachedPS()) {
        if (ps) ps->Stop();
    }
    for (const auto& anim : CachedAnims()) {
        if (anim) anim->SetEnabled(false);
    }
}

void ParticlePoolService::StopAndDestroy() {
    const engine::Ref<ParticlePoolService> self(this);
    Stop();
    // Stop deactivates the object, and a hook of that may destroy the effect; then there is
    // nothing left to return.
    if (self) ReturnToPool();
}

void ParticlePoolService::ResetRenderers() {
    const size_t count = std::min(mCachedRenderers.size(), mRedererSortOrders.size());
    for (size_t i = 0; i < count; ++i) {
        if (engine::RendererComponent* renderer = mCachedRenderers[i].Get()) {
            renderer->SetSortingOrder(mRedererSortOrders[i]);
        }
    }
}

void ParticlePoolService::Update() {
    if (mStopUpdate || mMaxTime <= 0.0f) return;
    const float end = mMaxTime + DelayDestroyTime;
    // The speed scales the extra delay too: with a duration of 2, a delay of 1 and speed 2, the
    // end value 3 is reached after 1.5 seconds.
    if (mTimer < end) mTimer += engine::Time::deltaTime() * mPlaySpeed;
    if (mTimer < end) return;
    mIsPlaying = false;
    // Shut before the return, so the effect is not handed back a second time; the next Play of a
    // non-looping effect opens it again.
    mStopUpdate = true;
    ReturnToPool();
}

void ParticlePoolService::ReturnToPool() {
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true, false);
}
