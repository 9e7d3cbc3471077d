// Typing tweens: the target's text is rewritten only when the typed count changes (or, scrambling,
// at every step).
#include "engine/tween/TextTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/tween/TextTyping.h"

namespace engine {

// Types one text over another by turning eased progress into a count of visible characters and
// composing the shown text from it. Setup copies both string views, so the caller's buffers need
// not outlive the call. Startup captures the old text and counts the end text once, and Apply then
// writes only when there is something new to show.
void TextTweener::Setup(InstanceId target, Getter get, Setter set, std::string_view end, float duration,
                        bool richText, ScrambleMode scramble, std::string_view scrambleChars) {
    SetTarget(target);
    get_ = get;
    set_ = set;
    end_.assign(end);
    richText_ = richText;
    scramble_ = scramble;
    scrambleChars_.assign(scrambleChars);
    SetDuration(duration);
}

bool TextTweener::Startup() {
    Object* obj = LiveTarget();
    if (!obj) return false;
    start_ = get_(obj);
    endCount_ = TextTyping::VisibleCount(end_, richText_);
    // No typed count equals -1, so the first Apply writes even when nothing is typed yet.
    lastTyped_ = -1;
    return true;
}

bool TextTweener::Apply(float eased, int /*loop*/) {
    Object* obj = LiveTarget();
    if (!obj) return false;
    // The n-th character appears once n / count of the time has passed.
    const int typed = std::max(0, static_cast<int>(std::floor(eased * static_cast<float>(endCount_) + 1e-4f)));
    // Scrambling skips this shortcut so that its random characters can change while the count
    // stays the same.
    if (typed == lastTyped_ && scramble_ == ScrambleMode::None) return true;
    lastTyped_ = typed;
    // Without an engine the pick is 0 each time.
    auto pick = [](int below) { return Engine::HasInstance() ? Engine::Instance().random().Range(0, below) : 0; };
    TextTyping::Compose(shown_, start_, end_, typed, richText_, scramble_, scrambleChars_, pick);
    set_(obj, shown_);
    return true;
}

// Clears the texts and the counters so that a reused tweener starts with nothing from its last
// run.
void TextTweener::ResetForReuse(const TweenSettings& defaults) {
    TweenCore::ResetForReuse(defaults);
    get_ = nullptr;
    set_ = nullptr;
    start_.clear();
    end_.clear();
    scrambleChars_.clear();
    shown_.clear();
    richText_ = true;
    scramble_ = ScrambleMode::None;
    endCount_ = 0;
    lastTyped_ = -1;
}

}  // namespace engine
