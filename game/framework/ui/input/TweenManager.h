// A minimal manager of frame-driven fill tweens of images (kept for completeness: the game's panels use
// the tween service). Queries and controls act on the most recently started tween of an image only.
// Each frame the tweens are stepped from the newest to the oldest; ended ones are removed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/Image.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/ui/input/PTweenerFillAmount.h"

namespace PEngine {

class TweenManager : public SingletonBehaviour<TweenManager> {
public:
    void DOFillAmount(engine::Image* image, float endValue, float duration, engine::Action onCompleted = nullptr);
    // Whether the newest tween of the image has time left; false when it has none.
    bool IsTweening(const engine::Image* image) const;
    // Removes the newest tween of the image without setting its final fill; its completion action
    // runs first when needCallBack.
    void KillTween(const engine::Image* image, bool needCallBack);
    void PauseTween(const engine::Image* image, bool isPaused);

    size_t TweenCount() const;

protected:
    void Update() override;

private:
    // Records stay where they are while the list is walked: removals during a walk are marked and
    // swept after it, and records added during it are first stepped in the next frame.
    struct Entry {
        uint64_t serial = 0;
        bool removed = false;
        std::unique_ptr<PTweenerFillAmount> tween;
    };
    Entry* Newest(const engine::Image* image);
    const Entry* Newest(const engine::Image* image) const;
    void Remove(uint64_t serial);
    void Sweep();

    std::vector<Entry> mFillAmountList;
    uint64_t mNextSerial = 1;
    int mWalking = 0;
};

}  // namespace PEngine
