// Where sources play: a backend keeps one voice per audio source and moves the playing voices on
// once a frame. Every backend times voices the same way (NullAudioBackend); an output backend adds
// the sound on top, so a run with a device and a headless run agree on when each sound ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// 0 is no voice. Ids are not reused within one backend.
using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; the clip ends after length / pitch seconds; <= 0 holds still
    bool loop = false;
    bool mute = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "null", "sdl_mixer": for messages and tests.
    virtual std::string_view name() const = 0;

    // Readies a clip to play without work on the frame that plays it (an output backend opens and
    // converts its sound file here); nothing to do for backends that only time voices.
    virtual void Prepare(const AudioClip& /*clip*/) {}

    virtual VoiceId OpenVoice() = 0;
    // Stops the voice and forgets it; an unknown id is ignored (as by every call below).
    virtual void CloseVoice(VoiceId voice) = 0;

    // Plays `clip` from `fromSeconds` of clip time (clamped to the clip). The voice starts counting
    // in the frame after this one, so a sound started anywhere in a frame is timed alike.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float fromSeconds) = 0;
    // A playing voice pauses; a paused one continues where it was.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Back to the start of its clip, silent.
    virtual void Stop(VoiceId voice) = 0;
    // Moves to `seconds` of clip time (clamped), keeping the state.
    virtual void Seek(VoiceId voice, float seconds) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;

    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds of clip time played; 0 when stopped.
    virtual float Position(VoiceId voice) const = 0;

    // One frame of `seconds` has passed: playing voices move on by seconds * pitch; a voice at the end
    // of its clip starts again when it loops and stops otherwise.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
