// A tween that types a text: from the target's text at the start toward the end text, one character
// at a time (rich-text tags take no time when richText is on).
#pragma once

#include <string>
#include <string_view>

#include "engine/tween/TweenCore.h"

namespace engine {

class TextTweener final : public TweenCore {
public:
    using Getter = std::string (*)(Object*);
    using Setter = void (*)(Object*, const std::string&);

    void Setup(InstanceId target, Getter get, Setter set, std::string_view end, float duration, bool richText,
               ScrambleMode scramble, std::string_view scrambleChars);

protected:
    bool Startup() override;
    bool Apply(float eased, int loop) override;
    void ResetForReuse(const TweenSettings& defaults) override;

private:

    Getter get_ = nullptr;
    Setter set_ = nullptr;
    std::string start_;
    std::string end_;
    std::string scrambleChars_;
    std::string shown_;  // the text last written, reused every step
    bool richText_ = true;
    ScrambleMode scramble_ = ScrambleMode::None;
    int endCount_ = 0;
    int lastTyped_ = -1;
};

}  // namespace engine
