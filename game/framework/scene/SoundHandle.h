// A sound source as the AudioManager hands it out. Pooled sources carry other sounds once theirs
// has ended, so a caller that keeps one (a car setting its sound's pitch every frame) would change
// whatever plays there next: a handle reads as null once its source has been taken back into the
// pool, and only the music source's handle stays valid for good.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(std::nullptr_t) {}

    // The source while it still carries the sound this handle was given for; null otherwise.
    engine::AudioSource* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const SoundHandle& h, std::nullptr_t) { return h.Get() == nullptr; }

private:
    friend class AudioManager;
    // Lease 0: a source that is never pooled (the music source).
    SoundHandle(engine::AudioSource* source, uint32_t lease) : mSource(source), mLease(lease) {}

    engine::Ref<engine::AudioSource> mSource;
    uint32_t mLease = 0;
};
