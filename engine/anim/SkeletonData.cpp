// Skeletal figure files: bones, slots and animations checked and resolved, the default chosen.
#include "engine/anim/SkeletonData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/serial/Serial.h"

namespace engine {

namespace {

// Turns the JSON of a skeletal figure into a checked SkeletonData: FromText parses the text, Parse
// reads it into this struct, and the constructor moves the valid parts into the figure, dropping
// each bad one with a warning. Bones are kept first, because slots and timelines are resolved to
// indexes into bones_. The default is chosen last, from the animations that were kept.
struct SkeletonFile {
    std::string name;
    std::string defaultAnimation;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<SkeletonAnimationData> animations;
};
ENGINE_FIELDS(SkeletonFile, name, defaultAnimation, bones, slots, animations)

template <class T>
bool NameTaken(const std::vector<T>& kept, const std::string& name) {
    return std::any_of(kept.begin(), kept.end(), [&](const T& k) { return k.name == name; });
}

// Answers "" when the animation can be kept. Only names already kept count as taken, so the first
// of two valid namesakes wins, and a dropped animation does not block its name for a later one.
std::string Problem(const SkeletonAnimationData& a, const std::vector<SkeletonAnimationData>& kept) {
    if (a.name.empty()) return "it has no name";
    if (a.duration < 0.0f) return "its duration is negative";
    if (a.playTimes < 0) return "its play count is negative";
    return NameTaken(kept, a.name) ? "its name is used twice" : "";
}

// "Atlas$name" with both parts present.
bool IsSpriteName(std::string_view sprite) {
    // "Hero$arm" passes; "$arm", "Hero$" and "Hero$arm$left" do not.
    const size_t dollar = sprite.find('$');
    return dollar != std::string_view::npos && dollar > 0 && dollar + 1 < sprite.size() &&
           sprite.find('$', dollar + 1) == std::string_view::npos;
}

template <class Key>
bool Ascending(const std::vector<Key>& keys) {
    for (size_t i = 1; i < keys.size(); ++i) {
        // x is the time in both the vec2 and the vec3 keys. Equal neighbouring times pass; the
        // negated test also refuses a NaN beside another key, which a plain "less than" would let
        // through.
        if (!(keys[i].x >= keys[i - 1].x)) return false;
    }
    return true;
}

}  // namespace

// A figure without bones or slots: its animations keep their name, length and count, but any
// timelines they carry are dropped, since no bone can be found for them.
SkeletonData::SkeletonData(std::string path, std::string name, std::vector<SkeletonAnimationData> animations,
                           std::string_view defaultAnimation, const std::string& source)
    : SkeletonData(std::move(path), std::move(name), Parts{{}, {}, std::move(animations)}, defaultAnimation,
                   source) {}

SkeletonData::SkeletonData(std::string path, std::string name, Parts parts, std::string_view defaultAnimation,
                           const std::string& source)
    : Asset(std::move(path)), name_(std::move(name)) {
    // The parameter `path` has been moved from by now, so the fallback has to read the path held
    // by the base.
    const std::string& where = source.empty() ? this->path() : source;
    KeepBones(parts.bones, where);
    KeepSlots(parts.slots, where);
    KeepAnimations(parts.animations, where);
    ChooseDefault(defaultAnimation, where);
}

void SkeletonData::KeepBones(std::vector<SkeletonBoneData>& bones, const std::string& where) {
    for (SkeletonBoneData& b : bones) {
        std::string problem;
        if (b.name.empty()) problem = "it has no name";
        else if (NameTaken(bones_, b.name)) problem = "its name is used twice";
        // The search covers only bones kept so far. A parent's index is therefore lower than its
        // child's, which rules out cycles and lets one forward pass visit parents first. Dropping
        // a bone also drops the bones that name it as parent, unless another bone of that name is
        // kept before them.
        b.parentIndex = b.parent.empty() ? -1 : FindBone(b.parent);
        if (problem.empty() && !b.parent.empty() && b.parentIndex < 0)
            problem = "its parent \"" + b.parent + "\" is not a bone listed before it";
        if (problem.empty()) {
            bones_.push_back(std::move(b));
        } else {
            Log::Warning(where + ": bone \"" + b.name + "\" dropped: " + problem);
        }
    }
}

void SkeletonData::KeepSlots(std::vector<SkeletonSlotData>& slots, const std::string& where) {
    for (SkeletonSlotData& s : slots) {
        // An empty bone name finds nothing, because unnamed bones are never kept, so each kept
        // slot has a valid index.
        s.boneIndex = FindBone(s.bone);
        std::string problem;
        if (s.boneIndex < 0) problem = "its bone \"" + s.bone + "\" does not exist";
        else if (!IsSpriteName(s.sprite)) problem = "its sprite \"" + s.sprite + "\" is not \"Atlas$name\"";
        if (problem.empty()) {
            slots_.push_back(std::move(s));
        } else {
            Log::Warning(where + ": slot \"" + s.name + "\" dropped: " + problem);
        }
    }
    // Stable, so slots of equal order stay in file order: orders 2, 0, 2 become the second slot,
    // then the first, then the third.
    std::stable_sort(slots_.begin(), slots_.end(),
                     [](const SkeletonSlotData& a, const SkeletonSlotData& b) { return a.order < b.order; });
}

void SkeletonData::KeepAnimations(std::vector<SkeletonAnimationData>& animations, const std::string& where) {
    for (SkeletonAnimationData& a : animations) {
        const std::string problem = Problem(a, animations_);
        if (problem.empty()) {
            // Runs before the move, while `a` still holds its name and timelines. Bad timelines do
            // not cost the animation its place: it is kept even when none of them remain.
            KeepTimelines(a, where);
            animations_.push_back(std::move(a));
        } else {
            Log::Warning(where + ": animation \"" + a.name + "\" dropped: " + problem);
        }
    }
}

void SkeletonData::KeepTimelines(SkeletonAnimationData& animation, const std::string& where) const {
    std::vector<SkeletonBoneTimeline> kept;
    for (SkeletonBoneTimeline& t : animation.bones) {
        t.boneIndex = FindBone(t.bone);
        std::string problem;
        if (t.boneIndex < 0) problem = "the bone does not exist";
        else if (!Ascending(t.rotate) || !Ascending(t.translate) || !Ascending(t.scale))
            problem = "its key times do not ascend";
        if (problem.empty()) {
            kept.push_back(std::move(t));
        } else {
            Log::Warning(where + ": keys of bone \"" + t.bone + "\" in animation \"" + animation.name +
                         "\" dropped: " + problem);
        }
    }
    // The kept timelines replace the list whose elements were moved out above.
    animation.bones = std::move(kept);
}

void SkeletonData::ChooseDefault(std::string_view defaultAnimation, const std::string& where) {
    // The first kept animation stands in when no default is named or the named one is not found;
    // -1 means there are none.
    defaultIndex_ = animations_.empty() ? -1 : 0;
    if (defaultAnimation.empty()) return;
    if (const SkeletonAnimationData* found = FindAnimation(defaultAnimation)) {
        // `found` points into animations_, so its distance from the start is the index.
        defaultIndex_ = static_cast<int>(found - animations_.data());
    } else {
        Log::Warning(where + ": default animation \"" + std::string(defaultAnimation) + "\" does not exist");
    }
}

int32_t SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == boneName) return static_cast<int32_t>(i);
    }
    return -1;
}

// The pointer refers to an element of animations_, so it must not outlive this figure.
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
    // A file without a name of its own takes one derived from its path.
    std::string name = file.name.empty() ? AssetName(path) : std::move(file.name);
    Parts parts{std::move(file.bones), std::move(file.slots), std::move(file.animations)};
    return std::make_shared<SkeletonData>(path, std::move(name), std::move(parts), file.defaultAnimation, source);
}

std::shared_ptr<SkeletonData> SkeletonData::FromText(std::string_view text, const std::string& path,
                                                     const std::string& source) {
    Json json;
    // Null comes only from text that does not parse or JSON that is not an object; a figure with
    // dropped parts is still returned.
    if (!ParseJsonOrLog(text, json, source + ": ")) return nullptr;
    return Parse(json, path, source);
}

}  // namespace engine
