// A sound clip: its length in seconds, and the sound file beside its JSON when there is one.
// Loaded by path "Audio/<name>": Audio/click.json = {"length": 0.25}, with Audio/click.ogg or .wav.
// A WAV file's chunks are checked as the clip loads and its length is the clip's; its samples are
// decoded at the first ask (pcm()), so a run that mixes nothing decodes nothing. Without a sound file
// (or with one that cannot be read) the clip is silent but keeps the JSON's length, so timings hold
// either way.
#pragma once

#include <memory>
#include <optional>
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
    // The decoded samples of a WAV sound file, decoded now if not yet; null for other files, for none,
    // and for a WAV file that cannot be read (one error the first time).
    const std::shared_ptr<const PcmSound>& pcm() const;
    // Whether pcm() has nothing left to decode.
    bool pcmDecoded() const { return !wav_ || decodeTried_; }
    // Takes decoded samples; the clip's length becomes theirs.
    void SetPcm(std::shared_ptr<const PcmSound> pcm);
    // Takes the layout of a checked WAV sound file, decoded at the first ask; the clip's length becomes its.
    void SetWavLayout(const WavLayout& layout);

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
    std::optional<WavLayout> wav_;
    // Decoding fills these on first use; the sound does not change, so this is not a visible change.
    mutable std::shared_ptr<const PcmSound> pcm_;
    mutable bool decodeTried_ = false;
};

}  // namespace engine
