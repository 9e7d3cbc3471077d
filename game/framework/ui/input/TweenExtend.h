// Tween shortcuts for the game: each starts one tween and tags it with the instance id of the
// target's transform (an image, a text or a canvas group gives its scene object's transform), so
// every tween of one scene object, whatever it animates, is killed or completed with one call.
// A null target starts nothing and answers an inactive tween, on which every setting is ignored.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TweenExtend {
public:
    using Tween = engine::Tween;

    // The id every shortcut gives its tween: the instance id of `target`'s transform (0 for null).
    static int64_t TweenIdOf(const engine::Component* target);

    static Tween DOMoveEx(engine::Transform* t, const glm::vec3& end, float duration, bool snapping = false);
    static Tween DOLocalMoveEx(engine::Transform* t, const glm::vec3& end, float duration, bool snapping = false);
    static Tween DOLocalMoveXEx(engine::Transform* t, float end, float duration, bool snapping = false);
    static Tween DOLocalMoveYEx(engine::Transform* t, float end, float duration, bool snapping = false);
    static Tween DOLocalMoveZEx(engine::Transform* t, float end, float duration, bool snapping = false);

    static Tween DOScaleEx(engine::Transform* t, const glm::vec3& end, float duration);
    static Tween DOScaleEx(engine::Transform* t, float end, float duration);
    static Tween DOScaleXEx(engine::Transform* t, float end, float duration);
    static Tween DOScaleYEx(engine::Transform* t, float end, float duration);
    static Tween DOScaleZEx(engine::Transform* t, float end, float duration);

    static Tween DORotateEx(engine::Transform* t, const glm::vec3& endEuler, float duration,
                            engine::RotateMode mode = engine::RotateMode::Fast);
    static Tween DOLocalRotateEx(engine::Transform* t, const glm::vec3& endEuler, float duration,
                                 engine::RotateMode mode = engine::RotateMode::Fast);
    static Tween DOLocalRotateQuaternionEx(engine::Transform* t, const glm::quat& end, float duration);

    // Path resolution 10.
    static Tween DOPathEx(engine::Transform* t, const std::vector<glm::vec3>& path, float duration,
                          engine::PathType pathType = engine::PathType::Linear,
                          engine::PathMode pathMode = engine::PathMode::Full3D);
    static Tween DOShakePositionEx(engine::Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                   float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween DOShakeScaleEx(engine::Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);

    static Tween DOSizeDeltaEx(engine::RectTransform* rt, const glm::vec2& end, float duration, bool snapping = false);
    static Tween DOAnchorPosEx(engine::RectTransform* rt, const glm::vec2& end, float duration, bool snapping = false);
    static Tween DOAnchorPosXEx(engine::RectTransform* rt, float end, float duration, bool snapping = false);
    static Tween DOAnchorPosYEx(engine::RectTransform* rt, float end, float duration, bool snapping = false);

    static Tween DOFillAmountEx(engine::Image* image, float end, float duration);
    static Tween DOColorEx(engine::Image* image, const engine::Color& end, float duration);
    static Tween DOFadeEx(engine::Image* image, float endAlpha, float duration);
    static Tween DOColorEx(engine::Text* text, const engine::Color& end, float duration);
    static Tween DOFadeEx(engine::Text* text, float endAlpha, float duration);
    static Tween DOTextEx(engine::Text* text, std::string_view end, float duration, bool richTextEnabled = true,
                          engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                          std::string_view scrambleChars = {});
    static Tween DOFadeEx(engine::CanvasGroup* group, float endAlpha, float duration);

    // Kills every tween carrying the target's id (a transform, rectangle transform, image, text or
    // canvas group); with complete they first jump to their end.
    static int DOKillEx(const engine::Component* target, bool complete = false);
    // Completes every tween carrying the target's id, with their completion actions when asked.
    static int DOCompletedEx(const engine::Component* target, bool withCallbacks = true);

private:
    static Tween Tag(Tween tween, const engine::Component* target);
};
