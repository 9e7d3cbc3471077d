// The input field's editing: the text is kept in UTF-8 and edited as code points, so that a caret or a
// limit never splits a character; what a content type refuses is dropped character by character.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

// Edits a one-line text by decoding it to code points, changing it and encoding it back, with the
// caret held as a code point index. Key events arrive through OnUpdateSelected and Apply, while
// SetText shares the same filter in Insert. Edits end in Changed, which restarts the blink,
// redraws through Refresh and only then tells the listener. Focus follows the event system:
// activating or deactivating only changes the selection, and OnSelect and OnDeselect set the
// focused state.
std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a continuation byte or an
        // invalid lead.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            ++i;  // a stray byte is dropped
            continue;
        }
        // The mask keeps the lead's payload: 5, 4 or 3 bits for one, two or three following bytes.
        // For C3 A9 that leaves 3, then 3 * 64 + 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // A broken sequence gives up only its lead byte, so in C3 41 the letter A is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

// The old text goes first, so the limit and the minus rule see only the new one. The listener is
// called even when the text ends up the same, so a listener that calls SetText needs its own
// stopping condition.
void InputField::SetText(std::string_view text) {
    text_.clear();
    caret_ = 0;
    Insert(text);
    Changed();
}

void InputField::SetCaretPosition(size_t position) {
    // Clamped to the end, which lets the Right key pass caret + 1 without a check.
    caret_ = std::min(position, Decode(text_).size());
    focusTime_ = Time::unscaledTime();
    PlaceCaret();
}

void InputField::ActivateInputField() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(sceneObject());
}

void InputField::DeactivateInputField() {
    EventSystem* system = EventSystem::current();
    // The selection is cleared only while this field holds it, so another object's selection is
    // left alone.
    if (focused_ && system && system->currentSelectedGameObject() == sceneObject()) {
        system->SetSelectedGameObject(nullptr);  // deselects, which ends the edit
    }
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    // One blink lasts 1 second: at 0.3 s after the last restart the caret is lit, at 0.7 s dark,
    // at 1.2 s lit again.
    const double lit = std::fmod(Time::unscaledTime() - focusTime_, 2.0 * kCaretBlinkSeconds);
    return lit < kCaretBlinkSeconds;
}

void InputField::OnSelect(BaseEventData& /*e*/) {
    // A field that is not interactable may be selected but never becomes focused, so the typing
    // and deselect handlers ignore it.
    if (!interactable) return;
    focused_ = true;
    caret_ = Decode(text_).size();
    focusTime_ = Time::unscaledTime();
    Refresh();
}

void InputField::OnDeselect(BaseEventData& /*e*/) {
    if (!focused_) return;
    // Cleared before Refresh, so that the caret goes out and an empty field gets its placeholder
    // back; the listener runs last and sees the finished state.
    focused_ = false;
    Refresh();
    if (onEndEdit) onEndEdit(text_);
}

void InputField::OnUpdateSelected(BaseEventData& /*e*/) {
    if (!focused_) return;
    const Ref<InputField> self(this);
    // Copied: a callback may queue more text, which belongs to the next frame.
    const std::vector<TextInputEvent> events = TextInput::frameEvents();
    for (const TextInputEvent& e : events) {
        // Checked before each event because a listener may destroy the field, and a submit may end
        // the edit; the rest of the frame's events are then dropped.
        if (!self || !focused_) return;
        Apply(e);
    }
}

void InputField::Apply(const TextInputEvent& e) {
    const size_t length = Decode(text_).size();
    switch (e.key) {
        case TextKey::None: {
            // Text refused in full by the filter or the limit leaves the string equal, and no
            // change is reported.
            const std::string before = text_;
            Insert(e.text);
            if (text_ != before) Changed();
            return;
        }
        case TextKey::Backspace:
            if (caret_ == 0) return;
            // The caret steps back first: with the caret at 3 in "abcd", index 2 goes and "abd"
            // remains with the caret at 2. Delete removes the character at the caret and leaves
            // the caret in place.
            EraseAt(--caret_);
            Changed();
            return;
        case TextKey::Delete:
            if (caret_ >= length) return;
            EraseAt(caret_);
            Changed();
            return;
        // The position is unsigned, so 0 - 1 would wrap to a huge number and be clamped to the end
        // of the text.
        case TextKey::Left: SetCaretPosition(caret_ > 0 ? caret_ - 1 : 0); return;
        case TextKey::Right: SetCaretPosition(caret_ + 1); return;
        case TextKey::Home: SetCaretPosition(0); return;
        case TextKey::End: SetCaretPosition(length); return;
        case TextKey::Submit: DeactivateInputField(); return;
    }
}

// Puts the accepted characters in at the caret and moves it past them, without reporting a change;
// callers do that through Changed.
void InputField::Insert(std::string_view typed) {
    std::u32string text = Decode(text_);
    for (const char32_t cp : Decode(typed)) {
        if (characterLimit > 0 && text.size() >= static_cast<size_t>(characterLimit)) break;
        // One minus is allowed, and only at the start: "-1-2" put into an empty integer field
        // becomes "-12".
        if (!Accepts(cp, caret_) || (contentType == ContentType::IntegerNumber && cp == U'-' && text.find(U'-') != std::u32string::npos))
            continue;
        // Nothing may go in front of an existing minus: typing 3 at the start of "-5" is dropped.
        if (contentType == ContentType::IntegerNumber && caret_ == 0 && !text.empty() && text[0] == U'-') continue;
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(caret_), cp);
        ++caret_;
    }
    text_ = Encode(text);
}

void InputField::EraseAt(size_t position) {
    std::u32string text = Decode(text_);
    if (position < text.size()) text.erase(position, 1);
    text_ = Encode(text);
}

bool InputField::Accepts(char32_t cp, size_t at) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // control characters: a one-line field takes none
    if (contentType == ContentType::Standard) return true;
    // Only ASCII digits count, so digits of other scripts are refused in an integer field.
    return (cp >= U'0' && cp <= U'9') || (cp == U'-' && at == 0);
}

void InputField::Changed() {
    focusTime_ = Time::unscaledTime();
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::Refresh() {
    if (Text* shown = textComponent.Get()) {
        shown->SetSupportRichText(false);  // typed angle brackets stay text
        shown->SetText(text_);
    }
    // The placeholder hides as soon as the field is focused, even while the text is still empty.
    if (Graphic* hint = placeholder.Get()) hint->sceneObject()->SetActive(text_.empty() && !focused_);
    PlaceCaret();
}

void InputField::LateUpdate() {
    if (Graphic* mark = caret.Get()) {
        const bool lit = caretVisible();
        // The blink changes with time alone, so it is polled here; the state is set only when it
        // flips.
        if (mark->enabled() != lit) mark->SetEnabled(lit);
    }
}

void InputField::PlaceCaret() {
    Graphic* mark = caret.Get();
    const Text* shown = textComponent.Get();
    if (mark == nullptr) return;
    // Done before the text check, so the caret's visibility is kept up even without a text
    // component.
    mark->SetEnabled(caretVisible());
    if (shown == nullptr) return;
    const Rect area = shown->rectTransform()->rect();
    const float full = PrefixWidth(Decode(text_).size());
    const int column = static_cast<int>(shown->alignment()) % 3;  // left, centre, right
    // Finds the line's left edge. In an area from -100 to 100 with text 60 wide, it is -100, -30
    // or 40 for left, centre and right; the width before the caret is added to it.
    const float start = column == 0 ? area.xMin() : column == 1 ? area.center().x - full * 0.5f : area.xMax() - full;
    // The caret's parent is the text's parent in the field's templates, so the text's local frame
    // (its anchored place) carries over.
    const glm::vec2 base = shown->rectTransform()->anchoredPosition();
    mark->rectTransform()->SetAnchoredPosition({base.x + start + PrefixWidth(caret_), base.y + area.center().y});
}

float InputField::PrefixWidth(size_t codepoints) const {
    const Text* shown = textComponent.Get();
    if (shown == nullptr) return 0.0f;
    Font& font = shown->fontFace();
    const int size = shown->shownFontSize();
    const int style = static_cast<int>(shown->fontStyle());
    const std::u32string text = Decode(text_);
    float width = 0.0f;
    for (size_t i = 0; i < codepoints && i < text.size(); ++i) {
        // Kerning belongs to the pair and is added with its second character, so a caret between
        // the two stands before that adjustment.
        if (i > 0) width += font.Kerning(text[i - 1], text[i], size, style);
        width += font.Advance(text[i], size, style);
    }
    return width;
}

}  // namespace engine
