// Text shortcut: accessors of the text's string for the typing tweener.
#include "engine/tween/TextTweens.h"

#include "engine/tween/TextTweener.h"
#include "engine/tween/TweenService.h"

namespace engine {

namespace {
// Connects a Text object to a typing tween. Type spawns the tweener from the service, sets it up
// with these accessors and returns a handle to it; the accessors cast without a check, so the
// target must be a Text.
std::string GetText(Object* o) { return static_cast<engine::Text*>(o)->text(); }
void SetText(Object* o, const std::string& s) { static_cast<engine::Text*>(o)->SetText(s); }
}  // namespace

Tween TextTweens::Type(engine::Text* text, std::string_view end, float duration, bool richText, ScrambleMode scramble,
                       std::string_view scrambleChars) {
    auto* tween = TweenService::Instance().Spawn<TextTweener>();
    // A null text is passed as id 0 rather than read.
    tween->Setup(text ? text->GetInstanceID() : 0, GetText, SetText, end, duration, richText, scramble, scrambleChars);
    return TweenHandle::Of(tween);
}

}  // namespace engine
