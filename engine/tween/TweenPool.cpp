// Tween objects, their slots and the free lists.
#include "engine/tween/TweenPool.h"

namespace engine {

// Keeps each tween in a numbered slot that stays its own until the object is freed. Adopt gives a
// new object a slot, Activate marks it live, Retire ends its handles, and Release either parks it
// on the free list of its exact type or deletes it and offers the slot again.
void TweenPool::Reserve(size_t count) {
    reserve_ = count;
    slots_.reserve(count);
    emptySlots_.reserve(count);
    for (auto& [type, list] : free_) list.reserve(count);
}

std::vector<TweenCore*>& TweenPool::FreeList(std::type_index type) {
    auto it = free_.find(type);
    if (it == free_.end()) {
        it = free_.emplace(type, std::vector<TweenCore*>{}).first;
        it->second.reserve(reserve_);
    }
    return it->second;
}

void TweenPool::Adopt(TweenCore* tween) {
    uint32_t slot = 0;
    if (!emptySlots_.empty()) {
        slot = emptySlots_.back();
        emptySlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].tween.reset(tween);
    tween->slot_ = slot;
}

void TweenPool::Activate(TweenCore* tween) {
    Slot& slot = slots_[tween->slot_];
    slot.live = true;
    ++live_;
}

void TweenPool::Retire(TweenCore* tween) {
    Slot& slot = slots_[tween->slot_];
    if (!slot.live) return;
    slot.live = false;
    // A handle taken at generation 4 fails in Resolve once this makes it 5; on wrapping round, 0
    // is skipped because Resolve refuses it.
    if (++slot.generation == 0) slot.generation = 1;
    --live_;
}

void TweenPool::Release(TweenCore* tween, bool recycle, size_t keep) {
    Retire(tween);
    // pooled_ counts all types together, so one type can use up `keep`. A parked tween keeps its
    // slot and needs no Adopt when taken again.
    if (recycle && pooled_ < keep) {
        tween->ResetForReuse(TweenSettings{});  // drops callbacks and what they hold now, not at reuse
        FreeList(typeid(*tween)).push_back(tween);
        ++pooled_;
        return;
    }
    const uint32_t slot = tween->slot_;
    slots_[slot].tween.reset();
    emptySlots_.push_back(slot);
}

TweenRef TweenPool::RefOf(const TweenCore* tween) const {
    if (!tween) return {};
    const Slot& slot = slots_[tween->slot_];
    return slot.live ? TweenRef{tween->slot_, slot.generation} : TweenRef{};
}

TweenCore* TweenPool::Resolve(TweenRef ref) const {
    if (ref.generation == 0 || ref.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.slot];
    return slot.live && slot.generation == ref.generation ? slot.tween.get() : nullptr;
}

}  // namespace engine
