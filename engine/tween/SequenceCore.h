// A sequence: tweens, pauses and callbacks placed on one timeline that plays as a single tween.
// Children are moved by the sequence's playhead only; their own delay counts as part of their place.
// Deliberate: callbacks run on forward moves only (a yoyo's way back runs none).
#pragma once

#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
public:
    bool IsSequence() const override { return true; }

    // `child` must be a root tween or sequence that has not started; the service checks that.
    void Insert(double at, TweenCore* child);
    void Append(TweenCore* child) { Insert(duration(), child); }
    void Join(TweenCore* child) { Insert(lastStart_, child); }
    void Prepend(TweenCore* child);
    // A pause counts as the element placed last, so a Join after it starts with the pause.
    void AppendInterval(float seconds) {
        lastStart_ = duration();
        SetDuration(duration() + seconds);
    }
    void PrependInterval(float seconds);
    void InsertCallback(double at, TweenCallback callback);
    void AppendCallback(TweenCallback callback) { InsertCallback(duration(), std::move(callback)); }

    template <class Fn>
    void ForEachChild(Fn&& fn) const {
        for (const Item& item : items_) {
            if (item.tween) fn(item.tween);
        }
    }

protected:
    bool Startup() override;
    bool Apply(float eased, int loop) override;
    void OnLoopStart(int loop) override;
    void OnRewound() override { rendered_ = -1.0; }
    void ResetForReuse(const TweenSettings& defaults) override;

private:
    struct Item {
        double at = 0.0;
        double span = 0.0;
        TweenCore* tween = nullptr;  // null for a callback
        TweenCallback callback;
    };

    void Place(Item item);
    void Shift(double seconds);
    bool RenderForward(double from, double to);
    void RenderBackward(double from, double to);

    std::vector<Item> items_;  // by start time; equal times keep the order they were added in
    double lastStart_ = 0.0;
    double rendered_ = -1.0;   // the timeline point last shown; -1 before the start
};

}  // namespace engine
