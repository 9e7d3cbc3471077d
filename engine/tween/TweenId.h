// The id a tween can be tagged with: a number (the game uses transform instance ids) or a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(int64_t number) : kind_(Kind::Number), number_(number) {}
    TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TweenId(const char* text) : TweenId(std::string_view(text)) {}
    TweenId(const std::string& text) : TweenId(std::string_view(text)) {}

    bool IsSet() const { return kind_ != Kind::None; }
    // Reuses the text's storage, so recycled tweens do not allocate for an id of similar length.
    void Assign(const TweenId& other) {
        kind_ = other.kind_;
        number_ = other.number_;
        text_.assign(other.text_);
    }
    void Clear() {
        kind_ = Kind::None;
        number_ = 0;
        text_.clear();
    }

    bool MatchesNumber(int64_t number) const { return kind_ == Kind::Number && number_ == number; }
    bool MatchesText(std::string_view text) const { return kind_ == Kind::Text && text_ == text; }
    // An unset id matches nothing, not even another unset id.
    bool Matches(const TweenId& other) const {
        if (other.kind_ == Kind::Number) return MatchesNumber(other.number_);
        return other.kind_ == Kind::Text && MatchesText(other.text_);
    }

private:
    enum class Kind { None, Number, Text };
    Kind kind_ = Kind::None;
    int64_t number_ = 0;
    std::string text_;
};

}  // namespace engine
