// Clip loading: the length from the JSON, the sound file found beside it.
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

// Decodes a WAV sound file into the clip; any other kind is left to the output backend to open.
void DecodeSoundFile(AudioClip& clip) {
    const std::string& file = clip.soundFile();
    if (std::filesystem::path(file).extension() != ".wav") return;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto pcm = std::make_shared<PcmSound>();
    std::string why = in ? "" : "cannot be read";
    if (why.empty() && DecodeWav(bytes, *pcm, why)) {
        clip.SetPcm(std::move(pcm));
        return;
    }
    Log::Error("sound file " + file + " is not played: " + why);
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
    if (clip && !clip->soundFile().empty()) DecodeSoundFile(*clip);
    return clip;
}

void AudioClip::SetPcm(std::shared_ptr<const PcmSound> pcm) {
    pcm_ = std::move(pcm);
    if (pcm_) length_ = static_cast<float>(pcm_->seconds());
}

void AudioClip::RegisterLoader() {
    Resources::RegisterType<AudioClip>({".json"}, &AudioClip::Load);
}

}  // namespace engine
