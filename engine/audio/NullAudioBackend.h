// The timing of every voice, with no sound: a clip plays for its length / pitch of frame time, then
// stops or, when looping, starts again. Headless runs use it as it is; output backends derive from it
// so that its timing is the one that counts everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }

    VoiceId OpenVoice() override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float fromSeconds) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, float seconds) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    VoiceState State(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Advance(float seconds) override;

    size_t OpenVoiceCount() const { return openCount_; }

protected:
    // Slots are reused after CloseVoice, ids are not: an output backend may key its channels by slot.
    static uint32_t SlotOf(VoiceId voice) { return static_cast<uint32_t>(voice & 0xffffffffu); }
    const VoiceSettings* SettingsOf(VoiceId voice) const;
    const AudioClip* ClipOf(VoiceId voice) const;
    // Called from Advance when a voice that does not loop reaches the end of its clip.
    virtual void OnVoiceEnded(VoiceId /*voice*/) {}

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

    std::vector<Voice> voices_;
    std::vector<uint32_t> freeSlots_;
    std::vector<VoiceId> ended_;  // reused each Advance, so a frame allocates nothing
    uint64_t nextSerial_ = 1;
    size_t openCount_ = 0;
};

}  // namespace engine
