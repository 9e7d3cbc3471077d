// Audio source state kept here, playback kept by the backend's voice.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Turns a component's calls into commands on one backend voice, which opens at the first Play. The
// voice is known by voice_ together with voiceGeneration_, and without a current one the queries
// report a stopped source. Setters store their value first and push it only to an open voice, so
// Play applies the stored settings before it starts the clip. Disabling stops the voice, and
// destruction gives it back.
AudioSource::~AudioSource() {
    CloseVoice();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Must come before the swap: Play resumes a paused voice, so a voice left paused would go on
    // with the old clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, so a value that is not finite keeps the old volume.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = pitch;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushSettings();
}

float AudioSource::time() const {
    const AudioBackend* backend = VoiceBackend();
    return backend ? backend->Position(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioBackend* backend = VoiceBackend()) backend->Seek(voice_, seconds);
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = VoiceBackend();
    return backend && backend->State(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    const AudioBackend* backend = VoiceBackend();
    return backend && backend->State(voice_) == VoiceState::Paused;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled() || IsDestroyRequested()) return;
    AudioBackend* backend = VoiceBackend(true);
    if (backend->State(voice_) == VoiceState::Paused) {
        backend->Resume(voice_);
        return;
    }
    // A newly opened voice has not seen the settings stored before it existed.
    backend->Apply(voice_, Settings());
    backend->Play(voice_, clip_, 0.0f);
}

void AudioSource::Pause() {
    if (AudioBackend* backend = VoiceBackend()) backend->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioBackend* backend = VoiceBackend()) backend->Resume(voice_);
}

void AudioSource::Stop() {
    if (AudioBackend* backend = VoiceBackend()) backend->Stop(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    CloseVoice();
}

AudioBackend* AudioSource::VoiceBackend(bool open) {
    if (AudioBackend* backend = VoiceBackend()) return backend;
    if (!open) return nullptr;
    AudioBackend& backend = AudioSystem::Backend();
    // Overwrites an id from an older backend without closing it; that backend is already gone.
    voice_ = backend.OpenVoice();
    voiceGeneration_ = AudioSystem::Generation();
    return &backend;
}

AudioBackend* AudioSource::VoiceBackend() const {
    // The generation is compared because a new backend may hand out the same ids again.
    if (voice_ == kNoVoice || voiceGeneration_ != AudioSystem::Generation()) return nullptr;
    return AudioSystem::Current();
}

VoiceSettings AudioSource::Settings() const {
    // Checked again because the template fields are bound to the members directly, past the
    // setters.
    return VoiceSettings{.volume = std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 1.0f,
                         .pitch = std::isfinite(pitch_) ? pitch_ : 1.0f,
                         .loop = loop_,
                         .mute = mute_};
}

void AudioSource::PushSettings() {
    if (AudioBackend* backend = VoiceBackend()) backend->Apply(voice_, Settings());
}

void AudioSource::CloseVoice() {
    if (AudioBackend* backend = VoiceBackend()) backend->CloseVoice(voice_);
    // Makes a second call harmless: OnDestroy and the destructor both come here.
    voice_ = kNoVoice;
}

}  // namespace engine
