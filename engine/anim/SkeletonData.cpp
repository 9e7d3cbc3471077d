// Skeletal figure files: animations checked, the default resolved.
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/serial/Serial.h"

namespace engine {

namespace {

struct SkeletonFile {
    std::string name;
    std::string defaultAnimation;
    std::vector<SkeletonAnimationData> animations;
};
ENGINE_FIELDS(SkeletonFile, name, defaultAnimation, animations)

std::string Problem(const SkeletonAnimationData& a, const std::vector<SkeletonAnimationData>& kept) {
    if (a.name.empty()) return "it has no name";
    if (a.duration < 0.0f) return "its duration is negative";
    if (a.playTimes < 0) return "its play count is negative";
    const bool repeated =
        std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.name == a.name; });
    return repeated ? "its name is used twice" : "";
}

}  // namespace

SkeletonData::SkeletonData(std::string path, std::string name, std::vector<SkeletonAnimationData> animations,
                           std::string_view defaultAnimation, const std::string& source)
    : Asset(std::move(path)), name_(std::move(name)) {
    const std::string& where = source.empty() ? this->path() : source;
    for (SkeletonAnimationData& a : animations) {
        const std::string problem = Problem(a, animations_);
        if (problem.empty()) {
            animations_.push_back(std::move(a));
        } else {
            Log::Warning(where + ": animation \"" + a.name + "\" dropped: " + problem);
        }
    }
    defaultIndex_ = animations_.empty() ? -1 : 0;
    if (defaultAnimation.empty()) return;
    if (const SkeletonAnimationData* found = FindAnimation(defaultAnimation)) {
        defaultIndex_ = static_cast<int>(found - animations_.data());
    } else {
        Log::Warning(where + ": default animation \"" + std::string(defaultAnimation) + "\" does not exist");
    }
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const SkeletonAnimationData& a : animations_) {
        if (a.name == animationName) return &a;
    }
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::defaultAnimation() const {
    return defaultIndex_ < 0 ? nullptr : &animations_[static_cast<size_t>(defaultIndex_)];
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(const Json& json, const std::string& path,
                                                  const std::string& source) {
    if (!json.is_object()) {
        Log::Error(source + ": a skeletal figure must be a JSON object");
        return nullptr;
    }
    SkeletonFile file;
    Read(json, file, source);
    std::string name = file.name.empty() ? AssetName(path) : std::move(file.name);
    return std::make_shared<SkeletonData>(path, std::move(name), std::move(file.animations),
                                          file.defaultAnimation, source);
}

std::shared_ptr<SkeletonData> SkeletonData::FromText(std::string_view text, const std::string& path,
                                                     const std::string& source) {
    Json json;
    if (!ParseJsonOrLog(text, json, source + ": ")) return nullptr;
    return Parse(json, path, source);
}

}  // namespace engine
