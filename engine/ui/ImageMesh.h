// Mesh builders of the image types (engine-internal): the plain quad, the nine-slice and the fills
// (horizontal, vertical, radial over 90, 180 or 360 degrees).
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::image_mesh {

// Where a picture is drawn: the rectangle in local space and its texture coordinates.
struct Area {
    Rect rect;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
};

enum class Fill { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

void AddSimple(const Area& area, Color color, VertexHelper& mesh);
// `border`: left, bottom, right, top in local units; `uvBorder` the same in texture coordinates.
void AddSliced(const Area& area, glm::vec4 border, glm::vec4 uvBorder, Color color, VertexHelper& mesh);
// `origin` as the image's fill origin for that method; amount in 0..1.
void AddFilled(const Area& area, Fill method, int origin, float amount, bool clockwise, Color color,
               VertexHelper& mesh);

// The rectangle of a picture of `aspect` (width / height) fitted inside `rect`, kept at the pivot.
Rect PreserveAspect(const Rect& rect, float aspect, glm::vec2 pivot);

}  // namespace engine::image_mesh
