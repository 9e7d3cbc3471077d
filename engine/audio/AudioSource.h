// A component that plays one clip at a time: play, pause, unpause, stop, loop, volume, pitch, mute,
// time and isPlaying. Timing comes from the audio backend, advanced once per frame: a clip plays for
// its length / pitch of frame time after the frame it was started in. A source stops when it is
// disabled or its object deactivated; playOnAwake plays the clip each time it is enabled.
// Template fields: "clip" (a path such as "Audio/click"), "volume", "pitch", "loop", "mute",
// "playOnAwake".
#pragma once

#include <memory>
#include <tuple>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the source; the same clip changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // a value that is not finite is ignored
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Seconds into the clip; 0 when stopped. Setting it moves the playback there.
    float time() const;
    void SetTime(float seconds);

    // False when stopped, paused or finished.
    bool isPlaying() const;
    bool isPaused() const;

    // A paused source continues; a playing or stopped one starts its clip from the beginning. Nothing
    // happens without a clip, or while the source is not active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    // Template field list (see engine/serial/Fields.h).
    static constexpr auto EngineFieldList() {
        return std::tuple{
            Field("clip", &AudioSource::clip_),   Field("volume", &AudioSource::volume_),
            Field("pitch", &AudioSource::pitch_), Field("loop", &AudioSource::loop_),
            Field("mute", &AudioSource::mute_),   Field("playOnAwake", &AudioSource::playOnAwake_)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The backend holding this source's voice, opening one when asked; null when there is none.
    AudioBackend* VoiceBackend(bool open);
    AudioBackend* VoiceBackend() const;
    VoiceSettings Settings() const;
    void PushSettings();
    void CloseVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    VoiceId voice_ = kNoVoice;
    uint64_t voiceGeneration_ = 0;  // the backend generation voice_ belongs to
};

}  // namespace engine
