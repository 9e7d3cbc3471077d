// SDL_mixer channels that follow the null backend's voices. The mixer library is opened only when a
// device is wanted: linked directly it (and the dozens of codec libraries it needs) would load at
// every start, headless ones included.
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/runtime/SharedLibrary.h"

namespace engine {

namespace {

// The mixer's functions, resolved from the library at the first open.
struct MixerLibrary {
    decltype(&::Mix_Init) Init = nullptr;
    decltype(&::Mix_Quit) Quit = nullptr;
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
};

MixerLibrary& Mixer() {
    static MixerLibrary library;
    return library;
}

// SDL's own threads, asked of the library by name (the engine's SDL forwarders do not carry them).
engine::SharedLibrary& Sdl() {
    static engine::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}
SDL_Thread* CreateThread(SDL_ThreadFunction fn, const char* name, void* data) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateThread)>("SDL_CreateThread");
    return real(fn, name, data);
}
void WaitThread(SDL_Thread* thread) {
    static const auto real = Sdl().Get<decltype(&SDL_WaitThread)>("SDL_WaitThread");
    real(thread, nullptr);
}

template <class Fn>
bool Resolve(void* handle, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(handle, name));
    return fn != nullptr;
}

// Opens the library once for the process (it stays loaded); false, with the reason, without it.
bool LoadMixer(std::string& why) {
    static void* handle = nullptr;
    if (handle) return true;
    void* h = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* error = ::dlerror();
        why = error ? error : "cannot load SDL_mixer";
        return false;
    }
    MixerLibrary& m = Mixer();
    const bool all = Resolve(h, "Mix_Init", m.Init) && Resolve(h, "Mix_Quit", m.Quit) &&
                     Resolve(h, "Mix_OpenAudio", m.OpenAudio) && Resolve(h, "Mix_CloseAudio", m.CloseAudio) &&
                     Resolve(h, "Mix_QuerySpec", m.QuerySpec) &&
                     Resolve(h, "Mix_AllocateChannels", m.AllocateChannels) &&
                     Resolve(h, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Resolve(h, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
                     Resolve(h, "Mix_FreeChunk", m.FreeChunk) &&
                     Resolve(h, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                     Resolve(h, "Mix_HaltChannel", m.HaltChannel) && Resolve(h, "Mix_Pause", m.Pause) &&
                     Resolve(h, "Mix_Resume", m.Resume) && Resolve(h, "Mix_Paused", m.Paused) &&
                     Resolve(h, "Mix_Playing", m.Playing) && Resolve(h, "Mix_Volume", m.Volume);
    if (!all) {
        why = "SDL_mixer lacks a function this build uses";
        ::dlclose(h);
        m = MixerLibrary{};
        return false;
    }
    handle = h;
    return true;
}

constexpr int kChunkSize = 1024;
constexpr int kMaxVolume = MIX_MAX_VOLUME;

// Bytes of one sample frame and of one second in the device's format.
bool DeviceFormat(int& frameBytes, double& secondBytes) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mixer().QuerySpec(&frequency, &format, &channels) == 0) return false;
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
    if (!LoadMixer(why)) return false;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    Mixer().Init(MIX_INIT_OGG);  // without it only WAV files play; each failing file is reported
    if (Mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        why = SDL_GetError();
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

// The decoding thread of prepared files. A file is queued, then current (being decoded), then done;
// the main thread takes a done one, waits for the current one, and takes a queued one back to decode
// it itself rather than wait behind the others.
struct SdlMixerBackend::Preloader {
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;  // SDL's reason when there is no chunk
    };

    // On whichever thread calls it: SDL keeps its error text per thread.
    static Decoded Decode(const std::string& file) {
        Decoded decoded;
        decoded.chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!decoded.chunk) decoded.error = SDL_GetError();
        return decoded;
    }

    // Null when no thread can be had. The thread is SDL's, so SDL frees what it keeps per thread (the
    // error text of a file that does not decode) as the thread ends.
    static std::unique_ptr<Preloader> Start() {
        auto preloader = std::make_unique<Preloader>();
        preloader->worker = CreateThread(&Preloader::Main, "sound-decode", preloader.get());
        if (!preloader->worker) return nullptr;
        return preloader;
    }
    ~Preloader() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        changed.notify_all();
        if (worker) WaitThread(worker);
        for (auto& [file, decoded] : done) {
            if (decoded.chunk) Mixer().FreeChunk(decoded.chunk);
        }
    }

    void Queue(const std::string& file) {
        {
            std::lock_guard lock(mutex);
            if (file == current || done.count(file) || std::find(queue.begin(), queue.end(), file) != queue.end())
                return;
            queue.push_back(file);
        }
        changed.notify_all();
    }

    // True, with what became of it, when `file` was queued here and is no longer on the queue.
    bool Take(const std::string& file, Decoded& out) {
        std::unique_lock lock(mutex);
        if (auto queued = std::find(queue.begin(), queue.end(), file); queued != queue.end()) {
            queue.erase(queued);
            return false;
        }
        changed.wait(lock, [&] { return current != file; });
        auto found = done.find(file);
        if (found == done.end()) return false;
        out = std::move(found->second);
        done.erase(found);
        return true;
    }

    static int Main(void* self) {
        static_cast<Preloader*>(self)->Run();
        return 0;
    }

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) return;
            current = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            Decoded decoded = Decode(current);
            lock.lock();
            done.emplace(std::move(current), std::move(decoded));
            current.clear();
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    std::string current;
    std::unordered_map<std::string, Decoded> done;
    bool stopping = false;
    SDL_Thread* worker = nullptr;
};

SdlMixerBackend::SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& why) {
    if (!OpenDevice(why)) return nullptr;
    Mixer().AllocateChannels(0);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    preloader_.reset();  // its thread ends before the device closes
    Mixer().HaltChannel(-1);
    for (Mix_Chunk* view : views_) {
        if (view) Mixer().FreeChunk(view);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mixer().FreeChunk(chunk);
    }
    Mixer().CloseAudio();
    Mixer().Quit();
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
        case VoiceChange::Paused: Mixer().Pause(channel); break;
        case VoiceChange::Resumed: Mixer().Resume(channel); break;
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
    return Mixer().Playing(channel) != 0 && Mixer().Paused(channel) == 0;
}

void SdlMixerBackend::OpenChannel(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= allocatedChannels_) {
        allocatedChannels_ = Mixer().AllocateChannels(channel + 1);
        views_.resize(static_cast<size_t>(allocatedChannels_), nullptr);
    }
    ApplyVolume(voice);
}

void SdlMixerBackend::SeekChannel(VoiceId voice) {
    const VoiceState state = State(voice);
    if (state == VoiceState::Stopped) return;
    StartChannel(voice);
    if (state == VoiceState::Paused) Mixer().Pause(ChannelOf(voice));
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
        Mixer().PlayChannelTimed(channel, chunk, -1, -1);
        return;
    }
    const float from = Position(voice);
    Mix_Chunk* playing = from > 0.0f ? ViewFrom(chunk, from) : chunk;
    if (!playing) return;
    if (playing != chunk) views_[static_cast<size_t>(channel)] = playing;
    Mixer().PlayChannelTimed(channel, playing, 0, -1);
}

void SdlMixerBackend::HaltChannel(int channel) {
    if (channel < 0 || channel >= allocatedChannels_) return;
    Mixer().HaltChannel(channel);
    Mix_Chunk*& view = views_[static_cast<size_t>(channel)];
    if (view) {
        Mixer().FreeChunk(view);
        view = nullptr;
    }
}

void SdlMixerBackend::ApplyVolume(VoiceId voice) {
    const VoiceSettings* s = SettingsOf(voice);
    if (!s) return;
    const float volume = s->mute || !std::isfinite(s->volume) ? 0.0f : s->volume;
    Mixer().Volume(ChannelOf(voice), static_cast<int>(std::lround(volume * kMaxVolume)));
}

void SdlMixerBackend::Prepare(const AudioClip& clip) {
    if (clip.soundFile().empty() || chunks_.count(clip.soundFile())) return;
    if (!preloader_) preloader_ = Preloader::Start();
    if (!preloader_) {
        ChunkFor(clip);  // no thread to be had: decoded now, as the frame would
        return;
    }
    preloader_->Queue(clip.soundFile());
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    if (clip.soundFile().empty()) return nullptr;
    auto found = chunks_.find(clip.soundFile());
    if (found != chunks_.end()) return found->second;
    Preloader::Decoded decoded;
    if (!preloader_ || !preloader_->Take(clip.soundFile(), decoded))
        decoded = Preloader::Decode(clip.soundFile());
    if (!decoded.chunk) {
        Log::Warning("audio: cannot decode " + clip.soundFile() + " (" + decoded.error + "); " + clip.name() +
                     " plays silently");
    }
    chunks_.emplace(clip.soundFile(), decoded.chunk);
    return decoded.chunk;
}

// A chunk over the same samples from `seconds` on (no copy); null when nothing is left to play.
Mix_Chunk* SdlMixerBackend::ViewFrom(Mix_Chunk* chunk, float seconds) const {
    int frameBytes = 0;
    double secondBytes = 0.0;
    if (!DeviceFormat(frameBytes, secondBytes)) return nullptr;
    const double offset = std::floor(seconds * secondBytes / frameBytes) * frameBytes;
    if (!(offset < static_cast<double>(chunk->alen))) return nullptr;
    const auto start = static_cast<Uint32>(offset);
    return Mixer().QuickLoad_RAW(chunk->abuf + start, chunk->alen - start);
}

}  // namespace engine
