// A text standing in the 3D scene (the theory house's blackboard): it keeps what it shows.
#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

class WorldText : public engine::Component {
public:
    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }

    static constexpr auto EngineFieldList() { return std::tuple{engine::Field("text", &WorldText::mText)}; }

private:
    std::string mText;
};
