// Sound output through SDL_mixer: each voice has its own mixer channel and plays its clip's file.
// The timing stays the null backend's: each channel follows its voice there. Pitch changes the
// timing only (the mixer does not resample); a clip without a file plays as silence. Prepared clips
// are decoded on a thread of their own, so start-up does not wait for them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public NullAudioBackend {
public:
    // Opens the audio device; null, with the reason in `why`, when there is none to open.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& why);
    ~SdlMixerBackend() override;

    std::string_view name() const override { return "sdl_mixer"; }
    // Hands the clip's file to the decoding thread; the frame that first plays it takes the result,
    // waiting only when that very file is being decoded (one not started yet is decoded there).
    void Prepare(const AudioClip& clip) override;

    // Whether the mixer is sounding the voice's channel (for tests on a dummy device).
    bool IsChannelPlaying(VoiceId voice) const;

protected:
    void OnVoiceChanged(VoiceId voice, VoiceChange change) override;

private:
    struct Preloader;

    SdlMixerBackend();

    void OpenChannel(VoiceId voice);
    void SeekChannel(VoiceId voice);
    int ChannelOf(VoiceId voice) const { return static_cast<int>(SlotOf(voice)); }
    void StartChannel(VoiceId voice);
    void HaltChannel(int channel);
    void ApplyVolume(VoiceId voice);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    Mix_Chunk* ViewFrom(Mix_Chunk* chunk, float seconds) const;

    int allocatedChannels_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed
    std::vector<Mix_Chunk*> views_;                       // per channel: a chunk started part-way
    std::unique_ptr<Preloader> preloader_;                // null until the first Prepare
};

}  // namespace engine
