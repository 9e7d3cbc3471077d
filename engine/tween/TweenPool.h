// Owns every tween object: hands out fresh or recycled ones by kind, and maps handles (slot and
// generation) to live objects. A slot's generation changes when its tween is killed, so a handle
// kept past the kill reads as inactive even after the object is handed out again.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

struct TweenRef {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live tween
};

class TweenPool {
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    template <class T>
    T* Take(const TweenSettings& settings) {
        std::vector<TweenCore*>& free = FreeList(typeid(T));
        T* tween = nullptr;
        if (!free.empty()) {
            tween = static_cast<T*>(free.back());
            free.pop_back();
            --pooled_;
        } else {
            tween = new T();
            Adopt(tween);
        }
        static_cast<TweenCore*>(tween)->ResetForReuse(settings);
        Activate(tween);
        return tween;
    }

    // The tween's handles stop resolving at once.
    void Retire(TweenCore* tween);
    // Back to its free list (kept up to `keep` pooled objects), or freed when recycling is off.
    void Release(TweenCore* tween, bool recycle, size_t keep);

    TweenRef RefOf(const TweenCore* tween) const;
    TweenCore* Resolve(TweenRef ref) const;

    size_t pooled() const { return pooled_; }
    size_t live() const { return live_; }
    void Reserve(size_t count);

private:
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        uint32_t generation = 1;
        bool live = false;
    };

    std::vector<TweenCore*>& FreeList(std::type_index type);
    void Adopt(TweenCore* tween);
    void Activate(TweenCore* tween);

    std::vector<Slot> slots_;
    std::vector<uint32_t> emptySlots_;
    std::unordered_map<std::type_index, std::vector<TweenCore*>> free_;
    size_t reserve_ = 0;
    size_t pooled_ = 0;
    size_t live_ = 0;
};

}  // namespace engine
