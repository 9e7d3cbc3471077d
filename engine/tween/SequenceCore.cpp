// Sequence timeline: placing children, and showing a point of the timeline forwards or backwards.
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

void SequenceCore::Place(Item item) {
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.at,
                                      [](double at, const Item& other) { return at < other.at; });
    const double end = item.at + item.span;
    items_.insert(pos, std::move(item));
    if (end > duration()) SetDuration(static_cast<float>(end));
}

void SequenceCore::Insert(double at, TweenCore* child) {
    at = std::max(at, 0.0);
    child->parent_ = this;
    lastStart_ = at;
    Place(Item{at, child->FullDuration(), child, nullptr});
}

void SequenceCore::Prepend(TweenCore* child) {
    Shift(child->FullDuration());
    Insert(0.0, child);
}

void SequenceCore::PrependInterval(float seconds) {
    if (seconds > 0.0f) Shift(seconds);
}

void SequenceCore::InsertCallback(double at, TweenCallback callback) {
    Place(Item{std::max(at, 0.0), 0.0, nullptr, std::move(callback)});
}

void SequenceCore::Shift(double seconds) {
    for (Item& item : items_) item.at += seconds;
    lastStart_ += seconds;
    SetDuration(static_cast<float>(duration() + seconds));
}

bool SequenceCore::Startup() {
    rendered_ = -1.0;
    return targetId() == 0 || LiveTarget() != nullptr;
}

bool SequenceCore::Apply(float eased, int /*loop*/) {
    if (targetId() != 0 && !LiveTarget()) return false;
    const double to = std::clamp(static_cast<double>(eased) * duration(), 0.0, static_cast<double>(duration()));
    const double from = rendered_;
    rendered_ = to;
    if (to >= from) return RenderForward(from, to);
    RenderBackward(from, to);
    return true;
}

// Children are visited by start time, so a later tween of the same value shows over an earlier one.
// The list does not change while it is walked: nothing can be added to a sequence that has started.
bool SequenceCore::RenderForward(double from, double to) {
    const bool callbacks = callbacksEnabled();
    for (Item& item : items_) {
        if (item.tween) {
            if (to < item.at) continue;
            item.tween->Goto(std::min(to - item.at, item.span), callbacks);
            if (item.tween->targetLost()) return false;
        } else if (callbacks && from < item.at && item.at <= to && item.callback) {
            item.callback();
        }
        if (killed()) return true;
    }
    return true;
}

void SequenceCore::RenderBackward(double from, double to) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween || from < it->at) continue;
        it->tween->Goto(std::clamp(to - it->at, 0.0, it->span), false);
        if (killed()) return;
    }
}

// Restarting loops begin with every child back at its start.
void SequenceCore::OnLoopStart(int /*loop*/) {
    if (loopType() == LoopType::Yoyo) return;
    RenderBackward(rendered_, -1.0);
    rendered_ = -1.0;
}

void SequenceCore::ResetForReuse(const TweenSettings& defaults) {
    TweenCore::ResetForReuse(defaults);
    SetEase(Ease::Linear, Easing::kDefaultOvershoot, 0.0f);
    items_.clear();
    lastStart_ = 0.0;
    rendered_ = -1.0;
}

}  // namespace engine
