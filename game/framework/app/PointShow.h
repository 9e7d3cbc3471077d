// A marker that only carries settings for drawing a point in a scene editor; it does nothing at run time.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

class PointShow : public engine::Component {
public:
    glm::vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
    std::string DisplayLabel;
    float pointSize = 1.0f;
    bool EnableGizmos = true;

    ENGINE_FIELDS_INSIDE(PointShow, color, DisplayLabel, pointSize, EnableGizmos)
};
