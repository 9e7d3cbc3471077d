// Clip loading: the length from the JSON, the sound file found beside it and checked; its samples
// decoded at the first ask.
#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"

namespace engine {

namespace {

std::string FindSoundFile(const AssetFile& file) {
    std::filesystem::path base(file.filePath);
    for (std::string_view ext : AudioClip::kSoundExtensions) {
        std::filesystem::path candidate = base;
        candidate.replace_extension(ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

// The length in seconds, or a negative value with the reason in `why`.
float ReadLength(const Json& json, std::string& why) {
    if (!json.is_object()) {
        why = std::string("expected an object, got ") + json.type_name();
        return -1.0f;
    }
    auto it = json.find("length");
    if (it == json.end() || !it->is_number()) {
        why = "\"length\" must be a number of seconds";
        return -1.0f;
    }
    const double length = it->get<double>();
    if (!std::isfinite(length) || length < 0.0 || length > 1.0e6) {
        why = "\"length\" must be between 0 and 1000000 seconds";
        return -1.0f;
    }
    return static_cast<float>(length);
}

bool IsWav(const std::string& file) { return std::filesystem::path(file).extension() == ".wav"; }

// A sound file opened for reads at offsets; its first bytes, where a WAV file keeps its chunk headers,
// are read once, so that checking the chunks of a usual file costs one read.
class SoundFileReader {
public:
    explicit SoundFileReader(const std::string& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) return;
        size_ = static_cast<size_t>(info.st_size);
        const ssize_t got = ::pread(fd_, head_, std::min(size_, sizeof(head_)), 0);
        headSize_ = got > 0 ? static_cast<size_t>(got) : 0;
        ok_ = got >= 0;
    }
    ~SoundFileReader() {
        if (fd_ >= 0) ::close(fd_);
    }
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool ok() const { return ok_; }
    size_t size() const { return size_; }

    // Fills `out` from `offset` on; false when the file has fewer bytes there or cannot be read.
    bool ReadAt(size_t offset, std::span<uint8_t> out) const {
        if (offset <= headSize_ && out.size() <= headSize_ - offset) {
            std::memcpy(out.data(), head_ + offset, out.size());
            return true;
        }
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t got =
                ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    bool ok_ = false;
    size_t size_ = 0;
    uint8_t head_[512];
    size_t headSize_ = 0;
};

// Checks a WAV sound file's chunks, reading only their headers; any other kind is left to the output
// backend to open.
void ScanSoundFile(AudioClip& clip) {
    const std::string& file = clip.soundFile();
    if (!IsWav(file)) return;
    const SoundFileReader reader(file);
    std::string why = reader.ok() ? "" : "cannot be read";
    WavLayout layout;
    const WavReadAt read = [&reader](size_t offset, std::span<uint8_t> out) {
        return reader.ReadAt(offset, out);
    };
    if (why.empty() && ScanWav(reader.size(), read, layout, why)) {
        clip.SetWavLayout(layout);
        return;
    }
    Log::Error("sound file " + file + " is not played: " + why);
}

// The samples of the data chunk `layout` found in `file`; null when it can no longer be read.
std::shared_ptr<const PcmSound> DecodeSamples(const std::string& file, const WavLayout& layout) {
    const SoundFileReader reader(file);
    std::vector<uint8_t> data(layout.dataSize);
    if (!reader.ok() || !reader.ReadAt(layout.dataOffset, data)) {
        Log::Error("sound file " + file + " is not played: cannot be read");
        return nullptr;
    }
    auto pcm = std::make_shared<PcmSound>();
    DecodeWavData(data, layout, *pcm);
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string path, float length, std::string soundFile)
    : Asset(std::move(path)),
      name_(AssetName(this->path())),
      length_(length),
      soundFile_(std::move(soundFile)) {}

std::shared_ptr<AudioClip> AudioClip::FromText(std::string_view text, const std::string& path,
                                               const std::string& source, std::string soundFile) {
    const std::string refused = "audio clip " + source + " refused: ";
    Json json;
    if (!ParseJsonOrLog(text, json, refused)) return nullptr;
    std::string why;
    const float length = ReadLength(json, why);
    if (length < 0.0f) {
        Log::Error(refused + why);
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, length, std::move(soundFile));
}

std::shared_ptr<AudioClip> AudioClip::Load(const AssetFile& file) {
    std::string text, why;
    if (!file.Read(text, &why)) {
        Log::Error("audio clip " + file.source() + " cannot be read: " + why);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = FromText(text, file.path, file.source(), FindSoundFile(file));
    if (clip && !clip->soundFile().empty()) ScanSoundFile(*clip);
    return clip;
}

const std::shared_ptr<const PcmSound>& AudioClip::pcm() const {
    if (!pcmDecoded()) {
        decodeTried_ = true;
        pcm_ = DecodeSamples(soundFile_, *wav_);
    }
    return pcm_;
}

void AudioClip::SetPcm(std::shared_ptr<const PcmSound> pcm) {
    pcm_ = std::move(pcm);
    decodeTried_ = true;
    if (pcm_) length_ = static_cast<float>(pcm_->seconds());
}

void AudioClip::SetWavLayout(const WavLayout& layout) {
    wav_ = layout;
    decodeTried_ = false;
    pcm_.reset();
    length_ = static_cast<float>(layout.seconds());
}

void AudioClip::RegisterLoader() {
    Resources::RegisterType<AudioClip>({".json"}, &AudioClip::Load);
}

}  // namespace engine
