// Handle validity: the source must live and still be on the lease the handle was given.
#include "framework/scene/SoundHandle.h"

#include "framework/scene/AudioManager.h"

engine::AudioSource* SoundHandle::Get() const {
    engine::AudioSource* source = mSource.Get();
    if (!source || mLease == 0) return source;
    if (!AudioManager::HasInstance()) return nullptr;
    return AudioManager::Instance()->LeaseOf(source) == mLease ? source : nullptr;
}
