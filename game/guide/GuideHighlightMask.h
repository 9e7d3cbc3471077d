// The guide's dimming graphic with a hole: a rectangle over its whole area in its colour, with a
// circular hole (or the target's own quadrilateral) where the step's touch target is. The hole is
// measured once per SetTarget and keeps its shape until the next one.
#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/MaskableGraphic.h"
#include "framework/scene/ECameraType.h"

class GuideHighlightMask : public engine::MaskableGraphic {
public:
    bool IsCircle = true;
    // Used as a positive multiple of 4 (raised to the next one on the first mesh build).
    mutable int32_t CirclePointCount = 30;
    float CircleR = 0.0f;

    // Aims the hole at `target` seen through the camera of `cameraType`; `param` "w,h" sets the
    // hole's size (two integers), empty takes the target's. Without a target the hole closes.
    void SetTarget(engine::RectTransform* target, ECameraType cameraType, const std::string& param);

    glm::vec2 LeftTop() const { return mLeftTop; }
    glm::vec2 RightTop() const { return mRightTop; }
    glm::vec2 RightBottom() const { return mRightBottom; }
    glm::vec2 LeftBottom() const { return mLeftBottom; }
    engine::RectTransform* Border() const { return mBorder.Get(); }

    ENGINE_FIELDS_INSIDE_WITH_BASE(GuideHighlightMask, engine::MaskableGraphic, IsCircle, CirclePointCount)

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) const override;

private:
    void FindBorder();
    void RefreshView();
    void ApplyCorners(glm::vec2 lt, glm::vec2 rt, glm::vec2 rb, glm::vec2 lb);
    void PopulateCircle(engine::VertexHelper& mesh, engine::Color color, float l, float b, float r, float t) const;
    void PopulateQuad(engine::VertexHelper& mesh, engine::Color color, float l, float b, float r, float t) const;

    engine::Ref<engine::RectTransform> mTarget;
    engine::Ref<engine::RectTransform> mBorder;
    std::array<engine::Ref<engine::RectTransform>, 4> mBorderVertexs;
    glm::vec2 mLeftTop{0.0f};
    glm::vec2 mRightTop{0.0f};
    glm::vec2 mRightBottom{0.0f};
    glm::vec2 mLeftBottom{0.0f};
    bool mCanRefresh = true;
};
