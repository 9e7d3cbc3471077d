// The timing of every voice, with no sound: a clip plays for its length / pitch of frame time, then
// stops or, when looping, starts again. Headless runs use it as it is; output backends derive from it
// so that its timing is the one that counts everywhere. Given a MixOutput, it also mixes what plays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixOutput;

class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    // A run that mixes decodes each clip's samples here, so the frame that first mixes it does not.
    void Prepare(const AudioClip& clip) override;

    VoiceId OpenVoice() final;
    void CloseVoice(VoiceId voice) final;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float fromSeconds) final;
    void Pause(VoiceId voice) final;
    void Resume(VoiceId voice) final;
    void Stop(VoiceId voice) final;
    void Seek(VoiceId voice, float seconds) final;
    void Apply(VoiceId voice, const VoiceSettings& settings) final;
    VoiceState State(VoiceId voice) const final;
    float Position(VoiceId voice) const final;
    void Advance(float seconds) final;

    size_t OpenVoiceCount() const { return openCount_; }

    // Mixes every audible voice into `output` as frames pass (null: no mix). Not owned.
    void SetMixOutput(MixOutput* output) { mix_ = output; }

protected:
    // Slots are reused after CloseVoice, ids are not: an output backend may key its channels by slot.
    static uint32_t SlotOf(VoiceId voice) { return static_cast<uint32_t>(voice & 0xffffffffu); }
    const VoiceSettings* SettingsOf(VoiceId voice) const;
    const AudioClip* ClipOf(VoiceId voice) const;
    // What just happened to a voice this backend knows; unknown ids never get this far.
    enum class VoiceChange {
        Opened,
        Closing,      // before it is forgotten
        Started,      // by Play, also with no clip (then it stays stopped)
        Paused,       // it was playing
        Resumed,      // it was paused
        Stopped,      // by Stop
        Sought,       // in any state
        Applied,      // new settings
        LoopChanged,  // after Applied, when the new settings loop where the old did not, or back
        Ended,        // from Advance: it reached the end of its clip and does not loop
    };
    // An output backend follows the voices here; the timing above stays the only one.
    virtual void OnVoiceChanged(VoiceId /*voice*/, VoiceChange /*change*/) {}

private:
    struct Voice {
        VoiceId id = kNoVoice;  // kNoVoice while the slot is free
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        VoiceState state = VoiceState::Stopped;
        double position = 0.0;    // seconds of clip time
        int64_t startFrame = -1;  // the frame it (re)started in; not moved on in that frame
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // True when the voice ran out (and did not loop).
    static bool MoveOn(Voice& v, double seconds);
    // Adds the voice's next `out.size()` samples from its position, at its pitch and volume.
    static void MixInto(const Voice& v, std::span<float> out);

    std::vector<Voice> voices_;
    std::vector<uint32_t> freeSlots_;
    std::vector<VoiceId> ended_;  // reused each Advance, so a frame allocates nothing
    uint64_t nextSerial_ = 1;
    size_t openCount_ = 0;
    MixOutput* mix_ = nullptr;
};

}  // namespace engine
