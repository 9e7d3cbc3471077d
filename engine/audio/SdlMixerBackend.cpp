// SDL_mixer channels that follow the null backend's voices.
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kChunkSize = 1024;
constexpr int kMaxVolume = MIX_MAX_VOLUME;

// Bytes of one sample frame and of one second in the device's format.
bool DeviceFormat(int& frameBytes, double& secondBytes) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    secondBytes = static_cast<double>(frequency) * frameBytes;
    return frameBytes > 0;
}

// The system sound libraries print their own complaints to stderr while SDL tries them one after
// another; the outcome is reported once, by the caller, so their lines are kept off the console.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool OpenDevice(std::string& why) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // without it only WAV files play; each failing file is reported
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& why) {
    if (!OpenDevice(why)) return nullptr;
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* view : views_) {
        if (view) Mix_FreeChunk(view);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::OnVoiceChanged(VoiceId voice, VoiceChange change) {
    const int channel = ChannelOf(voice);
    switch (change) {
        case VoiceChange::Opened: OpenChannel(voice); break;
        case VoiceChange::Closing:
        case VoiceChange::Stopped:
        case VoiceChange::Ended: HaltChannel(channel); break;
        case VoiceChange::Started: StartChannel(voice); break;
        case VoiceChange::Paused: Mix_Pause(channel); break;
        case VoiceChange::Resumed: Mix_Resume(channel); break;
        case VoiceChange::Sought: SeekChannel(voice); break;
        case VoiceChange::Applied: ApplyVolume(voice); break;
        // The mixer fixes the loop count when a channel starts.
        case VoiceChange::LoopChanged:
            if (State(voice) == VoiceState::Playing) StartChannel(voice);
            break;
    }
}

bool SdlMixerBackend::IsChannelPlaying(VoiceId voice) const {
    if (!SettingsOf(voice)) return false;
    const int channel = ChannelOf(voice);
    return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlMixerBackend::OpenChannel(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= allocatedChannels_) {
        allocatedChannels_ = Mix_AllocateChannels(channel + 1);
        views_.resize(static_cast<size_t>(allocatedChannels_), nullptr);
    }
    ApplyVolume(voice);
}

void SdlMixerBackend::SeekChannel(VoiceId voice) {
    const VoiceState state = State(voice);
    if (state == VoiceState::Stopped) return;
    StartChannel(voice);
    if (state == VoiceState::Paused) Mix_Pause(ChannelOf(voice));
}

// A looping voice loops the whole file (its position within the loop is not followed); one that does
// not loop starts at its position.
void SdlMixerBackend::StartChannel(VoiceId voice) {
    const int channel = ChannelOf(voice);
    HaltChannel(channel);
    const AudioClip* clip = ClipOf(voice);
    const VoiceSettings* settings = SettingsOf(voice);
    if (!clip || !settings || State(voice) == VoiceState::Stopped) return;
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return;
    if (settings->loop) {
        Mix_PlayChannel(channel, chunk, -1);
        return;
    }
    const float from = Position(voice);
    Mix_Chunk* playing = from > 0.0f ? ViewFrom(chunk, from) : chunk;
    if (!playing) return;
    if (playing != chunk) views_[static_cast<size_t>(channel)] = playing;
    Mix_PlayChannel(channel, playing, 0);
}

void SdlMixerBackend::HaltChannel(int channel) {
    if (channel < 0 || channel >= allocatedChannels_) return;
    Mix_HaltChannel(channel);
    Mix_Chunk*& view = views_[static_cast<size_t>(channel)];
    if (view) {
        Mix_FreeChunk(view);
        view = nullptr;
    }
}

void SdlMixerBackend::ApplyVolume(VoiceId voice) {
    const VoiceSettings* s = SettingsOf(voice);
    if (!s) return;
    const float volume = s->mute || !std::isfinite(s->volume) ? 0.0f : s->volume;
    Mix_Volume(ChannelOf(voice), static_cast<int>(std::lround(volume * kMaxVolume)));
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    if (clip.soundFile().empty()) return nullptr;
    auto found = chunks_.find(clip.soundFile());
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.soundFile().c_str());
    if (!chunk) {
        Log::Warning("audio: cannot decode " + clip.soundFile() + " (" + Mix_GetError() + "); " +
                     clip.name() + " plays silently");
    }
    chunks_.emplace(clip.soundFile(), chunk);
    return chunk;
}

// A chunk over the same samples from `seconds` on (no copy); null when nothing is left to play.
Mix_Chunk* SdlMixerBackend::ViewFrom(Mix_Chunk* chunk, float seconds) const {
    int frameBytes = 0;
    double secondBytes = 0.0;
    if (!DeviceFormat(frameBytes, secondBytes)) return nullptr;
    const double offset = std::floor(seconds * secondBytes / frameBytes) * frameBytes;
    if (!(offset < static_cast<double>(chunk->alen))) return nullptr;
    const auto start = static_cast<Uint32>(offset);
    return Mix_QuickLoad_RAW(chunk->abuf + start, chunk->alen - start);
}

}  // namespace engine
