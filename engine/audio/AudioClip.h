// A sound clip: its length in seconds, and the sound file beside its JSON when there is one.
// Loaded by path "Audio/<name>": Audio/click.json = {"length": 0.25}, with Audio/click.ogg or .wav.
// A WAV file is decoded as the clip loads and its length is the clip's; without a sound file (or with
// one that cannot be read) the clip is silent but keeps the JSON's length, so timings hold either way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"
#include "engine/audio/PcmSound.h"
#include "engine/resources/AssetFile.h"

namespace engine {

class AudioClip : public Asset {
public:
    // Sound files looked for next to the JSON, in this order.
    static constexpr std::string_view kSoundExtensions[] = {".ogg", ".wav"};

    AudioClip(std::string path, float length, std::string soundFile = {});

    // The last segment of the path: "Audio/click" -> "click".
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // On disk; empty when the clip has no sound file.
    const std::string& soundFile() const { return soundFile_; }
    // The decoded samples of a WAV sound file; null for other files and for none.
    const std::shared_ptr<const PcmSound>& pcm() const { return pcm_; }
    // Takes decoded samples; the clip's length becomes theirs.
    void SetPcm(std::shared_ptr<const PcmSound> pcm);

    // Null, with one error line naming the file, when the JSON is malformed or its length is not a
    // finite number of seconds >= 0.
    static std::shared_ptr<AudioClip> FromText(std::string_view text, const std::string& path,
                                               const std::string& source, std::string soundFile);
    // The loader Resources runs for "Audio/<name>.json".
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);
    // Registers Load for AudioClip with Resources (idempotent).
    static void RegisterLoader();

private:
    std::string name_;
    float length_;
    std::string soundFile_;
    std::shared_ptr<const PcmSound> pcm_;
};

}  // namespace engine
