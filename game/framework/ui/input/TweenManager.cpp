// Fill tweens: start, query, kill, pause and the frame walk.
#include "framework/ui/input/TweenManager.h"

#include <algorithm>

namespace PEngine {

// Runs fill tweens from a list of records that Update steps once per call. A new tween starts from
// the image's present fill and does not replace an older one; queries, pauses and kills pick the
// newest record of the image. Removal only marks a record while a walk is under way, and the sweep
// follows, so callbacks may start or kill tweens in the middle of it.
void TweenManager::DOFillAmount(engine::Image* image, float endValue, float duration, engine::Action onCompleted) {
    auto tween = std::make_unique<PTweenerFillAmount>();
    tween->TargetImg = image;
    tween->StartValue = image ? image->fillAmount() : 0.0f;
    tween->EndValue = endValue;
    tween->Duration = duration;
    tween->onCompleted = std::move(onCompleted);
    mFillAmountList.push_back(Entry{mNextSerial++, false, std::move(tween)});
}

const TweenManager::Entry* TweenManager::Newest(const engine::Image* image) const {
    if (image == nullptr) return nullptr;
    for (auto it = mFillAmountList.rbegin(); it != mFillAmountList.rend(); ++it) {
        if (!it->removed && it->tween->TargetImg.id() == image->GetInstanceID()) return &*it;
    }
    return nullptr;
}

TweenManager::Entry* TweenManager::Newest(const engine::Image* image) {
    return const_cast<Entry*>(static_cast<const TweenManager*>(this)->Newest(image));
}

bool TweenManager::IsTweening(const engine::Image* image) const {
    const Entry* entry = Newest(image);
    // A paused tween still counts as running; one with zero duration does not, as 0 < 0 is false.
    return entry != nullptr && entry->tween->Timer < entry->tween->Duration;
}

void TweenManager::KillTween(const engine::Image* image, bool needCallBack) {
    Entry* entry = Newest(image);
    if (entry == nullptr) return;
    // Copied first, because the callback may change the list and leave entry dangling.
    const uint64_t serial = entry->serial;
    if (needCallBack) {
        const engine::Action done = entry->tween->onCompleted;
        done.InvokeIfAlive();
    }
    Remove(serial);
}

void TweenManager::PauseTween(const engine::Image* image, bool isPaused) {
    if (Entry* entry = Newest(image)) entry->tween->IsPaused = isPaused;
}

size_t TweenManager::TweenCount() const {
    return static_cast<size_t>(
        std::count_if(mFillAmountList.begin(), mFillAmountList.end(), [](const Entry& e) { return !e.removed; }));
}

void TweenManager::Remove(uint64_t serial) {
    for (Entry& e : mFillAmountList) {
        if (e.serial == serial) e.removed = true;
    }
    if (mWalking == 0) Sweep();
}

void TweenManager::Sweep() {
    std::erase_if(mFillAmountList, [](const Entry& e) { return e.removed; });
}

void TweenManager::Update() {
    ++mWalking;
    // Goes backwards by index: a callback's new tween is appended behind the walk, so it takes its
    // first step in the next Update, and a reallocation does no harm.
    for (size_t i = mFillAmountList.size(); i-- > 0;) {
        if (mFillAmountList[i].removed) continue;
        const uint64_t serial = mFillAmountList[i].serial;
        PTweenerFillAmount* tween = mFillAmountList[i].tween.get();  // stays put: records are heap-held
        if (tween->Excute()) Remove(serial);
    }
    --mWalking;
    Sweep();
}

}  // namespace PEngine
