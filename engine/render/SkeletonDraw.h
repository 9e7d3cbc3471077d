// Draws skeletal figures through a Renderer: each slot's picture as a quad placed by the current pose,
// in the data's draw order. A scene figure stands upright at its object's projected place (one figure
// unit is its lossy scale in world units); an interface figure is drawn in its rectangle's local units.
// A slot whose picture has no pixels draws as a placeholder in the colour of its sprite's name; a slot
// without a picture draws nothing. Keeps no buffers of its own: the pose lives in the figure.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

class Camera;
class Renderer;
class SkeletonFigure;
class SkeletonPlayback;
class UISkeletonFigure;

class SkeletonDraw {
public:
    explicit SkeletonDraw(Renderer& renderer) : renderer_(renderer) {}

    void DrawScene(const SkeletonFigure& figure, const Camera& camera);
    // `toWorld` is the figure's local-to-world matrix, `camera` its canvas's (null: screen space).
    void DrawInterface(const UISkeletonFigure& figure, const glm::mat4& toWorld, const Camera* camera, float alpha,
                       const Rect* clip);

private:
    // Maps a point in figure units (flip applied) to screen pixels.
    struct Placement {
        glm::mat4 toWorld{1.0f};
        const Camera* camera = nullptr;
        bool billboard = false;  // scene figures: `origin` + point × `unit`
        glm::vec2 origin{0.0f};
        glm::vec2 unit{1.0f};
        glm::vec2 ToScreen(glm::vec2 figurePoint) const;
    };

    void DrawSlots(const SkeletonPlayback& figure, const Placement& place, float alpha, const Rect* clip);

    Renderer& renderer_;
};

}  // namespace engine
