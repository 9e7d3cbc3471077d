// Voice timing in frame time: positions in double seconds so long loops do not drift.
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixOutput.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// A clip counts as finished within a microsecond of its end, so a length that is a whole number of
// frames ends in that frame despite float steps.
constexpr double kEndTolerance = 1.0e-6;

// Keeps voices in reusable slots and moves their positions on by frame time, whether or not
// anything is heard. An id joins a serial to a slot number, and calls on a voice go through Find,
// which rejects ids whose voice was closed. State changes are made first and then reported through
// OnVoiceChanged, except closing, which is reported while the voice still exists. Advance mixes
// each playing voice from its current position, if there is a mix, and then moves it on.
int64_t CurrentFrame() {
    return Engine::HasInstance() ? Engine::Instance().timeState().frameCount : 0;
}

double ClipLength(const std::shared_ptr<const AudioClip>& clip) {
    return clip ? clip->length() : 0.0;
}

// Without a clip the length is 0, so the result is 0 as well; NaN and infinity also give 0.
double Clamped(float seconds, const std::shared_ptr<const AudioClip>& clip) {
    const double s = std::isfinite(seconds) ? seconds : 0.0;
    return std::clamp(s, 0.0, ClipLength(clip));
}

}  // namespace

VoiceId NullAudioBackend::OpenVoice() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    Voice& v = voices_[slot];
    v = Voice{};
    // The serial sits above the slot: serial 1 in slot 0 gives 0x100000000, and reusing that slot
    // with serial 2 gives 0x200000000, so the old id no longer matches.
    v.id = (nextSerial_++ << 32) | slot;
    ++openCount_;
    OnVoiceChanged(v.id, VoiceChange::Opened);
    return v.id;
}

void NullAudioBackend::CloseVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // Reported before the reset so that a handler can still ask SettingsOf and ClipOf.
    OnVoiceChanged(voice, VoiceChange::Closing);
    *v = Voice{};
    freeSlots_.push_back(SlotOf(voice));
    --openCount_;
}

void NullAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float fromSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    v->clip = std::move(clip);
    v->state = v->clip ? VoiceState::Playing : VoiceState::Stopped;
    v->position = v->clip ? Clamped(fromSeconds, v->clip) : 0.0;
    // Advance skips a voice in its start frame, because that frame's step covers time before the
    // sound began.
    v->startFrame = CurrentFrame();
    OnVoiceChanged(voice, VoiceChange::Started);
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state != VoiceState::Playing) return;
    v->state = VoiceState::Paused;
    OnVoiceChanged(voice, VoiceChange::Paused);
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state != VoiceState::Paused) return;
    v->state = VoiceState::Playing;
    // Marked like a fresh start, so the time spent paused in this frame is not counted.
    v->startFrame = CurrentFrame();
    OnVoiceChanged(voice, VoiceChange::Resumed);
}

void NullAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->state = VoiceState::Stopped;
    v->position = 0.0;
    OnVoiceChanged(voice, VoiceChange::Stopped);
}

void NullAudioBackend::Seek(VoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    v->position = Clamped(seconds, v->clip);
    OnVoiceChanged(voice, VoiceChange::Sought);
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    Voice* v = Find(voice);
    if (!v) return;
    const bool loopChanged = v->settings.loop != settings.loop;
    // Stored before either report, so a handler reads the new settings through SettingsOf.
    v->settings = settings;
    OnVoiceChanged(voice, VoiceChange::Applied);
    if (loopChanged) OnVoiceChanged(voice, VoiceChange::LoopChanged);
}

VoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void NullAudioBackend::Advance(float seconds) {
    const int64_t frame = CurrentFrame();
    // A negative or non-finite step counts as 0, so time never runs backwards.
    const double step = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    ended_.clear();
    // Begun even when no voice plays, so silence is recorded too and the mix stays in step with
    // frame time.
    std::span<float> mixed = mix_ ? mix_->BeginFrame(step) : std::span<float>();
    for (Voice& v : voices_) {
        if (v.id == kNoVoice || v.state != VoiceState::Playing || v.startFrame == frame) continue;
        // Mixing comes before MoveOn because the samples start at the position the voice had
        // before this step, and MoveOn resets a voice that ends.
        if (!mixed.empty()) MixInto(v, mixed);
        if (MoveOn(v, step)) ended_.push_back(v.id);
    }
    if (mix_) mix_->EndFrame();
    // Reported after the walk, so a handler that opens a voice cannot reallocate voices_ under the
    // loop.
    for (VoiceId id : ended_) OnVoiceChanged(id, VoiceChange::Ended);
}

void NullAudioBackend::Prepare(const AudioClip& clip) {
    if (mix_) clip.pcm();
}

bool NullAudioBackend::MoveOn(Voice& v, double seconds) {
    // A negative pitch counts as 0: the voice holds its position and does not play backwards.
    const double pitch = std::isfinite(v.settings.pitch) ? std::max(0.0, double(v.settings.pitch)) : 0.0;
    const double length = ClipLength(v.clip);
    v.position += seconds * pitch;
    // With a length of 0.25 s, a position of 0.2499995 already counts as the end.
    if (v.position < length - kEndTolerance) return false;
    if (v.settings.loop) {
        // A clip of no length that loops stays at its start, playing.
        v.position = length > kEndTolerance ? std::fmod(v.position, length) : 0.0;
        // fmod leaves 0.2499995 of 0.25 as it is, so a loop that close to its end is moved to the
        // start here.
        if (length - v.position <= kEndTolerance) v.position = 0.0;
        return false;
    }
    v.state = VoiceState::Stopped;
    v.position = 0.0;
    return true;
}

void NullAudioBackend::MixInto(const Voice& v, std::span<float> out) {
    const PcmSound* pcm = v.clip ? v.clip->pcm().get() : nullptr;
    // A muted voice adds nothing, but Advance still moves it on, so it is in the right place when
    // unmuted.
    if (!pcm || pcm->frames() == 0 || v.settings.mute || !(v.settings.volume > 0.0f)) return;
    const double pitch = std::isfinite(v.settings.pitch) ? std::max(0.0, double(v.settings.pitch)) : 0.0;
    const double frames = static_cast<double>(pcm->frames());
    // At pitch 1 an 11025 Hz sound steps by 0.5, using each source frame twice; a 44100 Hz sound
    // steps by 2, skipping every other one.
    const double step = pitch * pcm->rate / MixOutput::kRate;  // source frames per output sample
    const float volume = std::min(v.settings.volume, 1.0f);
    double at = v.position * pcm->rate;
    for (float& sample : out) {
        if (at >= frames) {
            // The rest of the buffer keeps what other voices added, so a sound can end partway
            // through a frame.
            if (!v.settings.loop) return;
            at = std::fmod(at, frames);
        }
        // The fraction of the position is cut off: the sample is picked, not interpolated.
        sample += volume * pcm->MonoAt(static_cast<size_t>(at));
        at += step;
    }
}

const VoiceSettings* NullAudioBackend::SettingsOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->settings : nullptr;
}

const AudioClip* NullAudioBackend::ClipOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip.get() : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const uint32_t slot = SlotOf(voice);
    // The slot is checked against the size before it is read, and the id comparison turns away a
    // stale id whose slot was reused.
    if (voice == kNoVoice || slot >= voices_.size() || voices_[slot].id != voice) return nullptr;
    return &voices_[slot];
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    return const_cast<NullAudioBackend*>(this)->Find(voice);
}

}  // namespace engine
