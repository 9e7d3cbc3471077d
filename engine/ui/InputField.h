// A one-line text input field: a tap focuses it (it becomes the event system's selected object), typed
// text from TextInput goes in at the caret, and a tap elsewhere or the submit key ends the edit. It
// shows its text on `textComponent`, the placeholder while empty, and a blinking caret while focused.
// A character limit (in code points, 0: none) and an integer content type filter what is typed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine {

class InputField : public Component, public ISelectHandler, public IDeselectHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1 };
    static constexpr double kCaretBlinkSeconds = 0.5;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;  // a thin graphic moved to the caret's place; optional
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (filtered and cut to the limit, as if typed) and puts the caret at its end.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    // The caret's place, in code points from the start.
    size_t caretPosition() const { return caret_; }
    void SetCaretPosition(size_t position);
    // Focuses the field through the current event system, as a tap on it does.
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the caret is drawn now (focused, in the lit half of its blink).
    bool caretVisible() const;

    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{Field("textComponent", &InputField::textComponent),
                          Field("placeholder", &InputField::placeholder),
                          Field("caret", &InputField::caret),
                          Field("characterLimit", &InputField::characterLimit),
                          Field("contentType", &InputField::contentType),
                          Field("interactable", &InputField::interactable),
                          Field("text", &InputField::text_)};
    }

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override;

private:
    void Apply(const TextInputEvent& e);
    void Insert(std::string_view typed);
    void EraseAt(size_t position);
    bool Accepts(char32_t codepoint, size_t at) const;
    void Changed();
    void Refresh();
    void PlaceCaret();
    float PrefixWidth(size_t codepoints) const;

    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

}  // namespace engine
