// Clip loading: the length from the JSON, the sound file found beside it and checked; its samples
// decoded at the first ask.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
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

// Checks a WAV sound file's chunks, reading only their headers; any other kind is left to the output
// backend to open.
void ScanSoundFile(AudioClip& clip) {
    const std::string& file = clip.soundFile();
    if (!IsWav(file)) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::string why = ec || !in ? "cannot be read" : "";
    WavLayout layout;
    const WavReadAt read = [&in](size_t offset, std::span<uint8_t> out) {
        in.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
    };
    if (why.empty() && ScanWav(static_cast<size_t>(size), read, layout, why)) {
        clip.SetWavLayout(layout);
        return;
    }
    Log::Error("sound file " + file + " is not played: " + why);
}

// The samples of the data chunk `layout` found in `file`; null when it can no longer be read.
std::shared_ptr<const PcmSound> DecodeSamples(const std::string& file, const WavLayout& layout) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data(layout.dataSize);
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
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
