// A tween of one value (float, vec2, vec3 or vec4) from the value it finds at its start to an end
// value. It reads and writes through a getter/setter pair: either functions of its target object,
// which is looked up by instance id before every access, or free callables.
#pragma once

#include <cmath>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int kComponents = 1;
    static float& At(float& v, int) { return v; }
    static float Round(float v) { return std::round(v); }
};

template <glm::length_t N>
struct TweenValueTraits<glm::vec<N, float, glm::defaultp>> {
    using Value = glm::vec<N, float, glm::defaultp>;
    static constexpr int kComponents = N;
    static float& At(Value& v, int i) { return v[i]; }
    static Value Round(const Value& v) { return glm::round(v); }
};

template <class T>
class PropertyTweener final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    using ObjectGetter = T (*)(Object*);
    using ObjectSetter = void (*)(Object*, const T&);
    static constexpr unsigned kAllComponents = (1u << Traits::kComponents) - 1u;

    void SetupBound(InstanceId target, ObjectGetter get, ObjectSetter set, const T& end, float duration) {
        SetTarget(target);
        objectGet_ = get;
        objectSet_ = set;
        end_ = end;
        SetDuration(duration);
    }
    void SetupFree(std::function<T()> get, std::function<void(const T&)> set, const T& end, float duration) {
        freeGet_ = std::move(get);
        freeSet_ = std::move(set);
        end_ = end;
        SetDuration(duration);
    }
    // Only the components whose bit is set are tweened; the others keep whatever they hold at each
    // step, so tweens of different axes of one value run side by side.
    void SetComponentMask(unsigned mask) { mask_ = mask & kAllComponents; }
    void SetSnapping(bool on) { snapping_ = on; }

protected:
    bool Startup() override {
        if (!Read(start_)) return false;
        change_ = end_ - start_;
        return true;
    }

    bool Apply(float eased, int loop) override {
        const float progress = eased + (loopType() == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
        T value = start_ + change_ * progress;
        if (snapping_) value = Traits::Round(value);
        if (mask_ != kAllComponents) {
            T current{};
            if (!Read(current)) return false;
            for (int i = 0; i < Traits::kComponents; ++i) {
                if ((mask_ & (1u << i)) == 0) Traits::At(value, i) = Traits::At(current, i);
            }
        }
        return Write(value);
    }

    void ResetForReuse(const TweenSettings& defaults) override {
        TweenCore::ResetForReuse(defaults);
        objectGet_ = nullptr;
        objectSet_ = nullptr;
        freeGet_ = nullptr;
        freeSet_ = nullptr;
        mask_ = kAllComponents;
        snapping_ = false;
        start_ = end_ = change_ = T{};
    }

private:
    bool TargetUsable() const { return targetId() == 0 || LiveTarget() != nullptr; }

    bool Read(T& out) const {
        if (objectGet_) {
            Object* obj = LiveTarget();
            if (!obj) return false;
            out = objectGet_(obj);
            return true;
        }
        if (!TargetUsable()) return false;
        if (freeGet_) out = freeGet_();
        return true;
    }
    bool Write(const T& value) const {
        if (objectSet_) {
            Object* obj = LiveTarget();
            if (!obj) return false;
            objectSet_(obj, value);
            return true;
        }
        if (!TargetUsable()) return false;
        if (freeSet_) freeSet_(value);
        return true;
    }

    ObjectGetter objectGet_ = nullptr;
    ObjectSetter objectSet_ = nullptr;
    std::function<T()> freeGet_;
    std::function<void(const T&)> freeSet_;
    T start_{}, end_{}, change_{};
    unsigned mask_ = kAllComponents;
    bool snapping_ = false;
};

}  // namespace engine
