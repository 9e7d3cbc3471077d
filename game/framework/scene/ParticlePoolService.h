// The component of every pooled visual effect: measures how long its particle systems and animators
// last, plays and stops them, scales their speed, and gives its object back to its pool once the
// effect (plus DelayDestroyTime) has run out, unless it loops.
// The loop flag, like the speed and play-on-awake, reaches the particle systems when it is set (a template
// whose flag is never set keeps its systems' own loop flags). Mended: an effect stopped once plays its
// animators again on the next Play (Stop disables them, and activation alone would leave them off);
// ResetRenderers before the renderers were read, and an animator without controller or clips, are harmless
// instead of failing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/RendererComponent.h"
#include "engine/serial/Fields.h"
#include "framework/scene/GOPBehaviour.h"

class ParticlePoolService : public GOPBehaviour {
public:
    // Extra seconds after the duration before the object goes back to its pool; set on the template.
    float DelayDestroyTime = 0.0f;

    // Every particle system, animator and renderer of the subtree, inactive ones included, found on
    // first use. Reading the renderers the first time also records their sorting orders.
    const std::vector<engine::Ref<engine::ParticleSystem>>& CachedPS();
    const std::vector<engine::Ref<engine::Animator>>& CachedAnims();
    const std::vector<engine::Ref<engine::RendererComponent>>& CachedRederers();

    float Duration() const { return mMaxTime; }
    float PlaySpeed() const { return mPlaySpeed; }
    // Also the simulation speed of every particle system (not of the animators).
    void SetPlaySpeed(float speed);
    bool IsPlayOnAwake() const { return mIsPlayOnAwake; }
    void SetIsPlayOnAwake(bool playOnAwake);
    bool IsLoop() const { return mIsLoop; }
    void SetIsLoop(bool loop);
    bool IsPlaying() const { return mIsPlaying; }

    void Play();
    void Stop();
    void StopAndDestroy();
    // Replaces the measured duration.
    void SetMaxTime(float time) { mMaxTime = time; }
    // Writes back the sorting orders recorded when the renderers were first read.
    void ResetRenderers();

    ENGINE_FIELDS_INSIDE_WITH_BASE(ParticlePoolService, GOPBehaviour, DelayDestroyTime)

protected:
    void OnAwake() override;
    // The expiry step.
    void Update() override;

private:
    void MeasureDuration();
    void EnableAnimators();
    void ReturnToPool();

    std::vector<engine::Ref<engine::ParticleSystem>> mCachedPS;
    std::vector<engine::Ref<engine::Animator>> mCachedAnims;
    std::vector<int32_t> mRedererSortOrders;
    std::vector<engine::Ref<engine::RendererComponent>> mCachedRenderers;
    bool mPSCached = false;
    bool mAnimsCached = false;
    bool mRenderersCached = false;
    float mMaxTime = 0.0f;
    bool mIsLoop = false;
    float mPlaySpeed = 1.0f;
    bool mIsPlayOnAwake = true;
    float mTimer = 0.0f;
    bool mIsPlaying = false;
    bool mStopUpdate = true;
};
