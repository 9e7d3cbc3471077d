// The shortcuts: the engine's tweens of each property, tagged with the target's transform id.
#include "framework/ui/input/TweenExtend.h"

#include "engine/tween/CanvasGroupTweens.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/ImageTweens.h"
#include "engine/tween/RectTransformTweens.h"
#include "engine/tween/TextTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using engine::RectTransformTweens;
using engine::TransformTweens;
using Axis = engine::TransformTweens::Axis;

namespace {
// DOPathEx passes this for every path, as its callers have no parameter for it, so a change here
// reaches all paths started through that shortcut.
constexpr int kPathResolution = 10;
}  // namespace

// The one place where the tag is worked out, used both to start tweens and to kill or complete
// them, so the two sides agree. It asks for the transform's id and not the component's own: an
// image and its canvas group on one object would otherwise carry different ids, and a kill through
// one would miss the tweens of the other.
int64_t TweenExtend::TweenIdOf(const engine::Component* target) {
    return target ? target->transform().GetInstanceID() : 0;
}

// Returns the tween that SetId answers, so a caller can chain further settings onto a tween that
// is already tagged.
TweenExtend::Tween TweenExtend::Tag(Tween tween, const engine::Component* target) {
    return tween.SetId(TweenIdOf(target));
}

// The null test comes before the engine call, so the engine gets no null target and the caller can
// chain settings on the empty tween without a test of its own. The other shortcuts follow the same
// pattern.
TweenExtend::Tween TweenExtend::DOMoveEx(engine::Transform* t, const glm::vec3& end, float duration, bool snapping) {
    return t ? Tag(TransformTweens::Move(t, end, duration, snapping), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOLocalMoveEx(engine::Transform* t, const glm::vec3& end, float duration,
                                              bool snapping) {
    return t ? Tag(TransformTweens::LocalMove(t, end, duration, snapping), t) : Tween{};
}

// The three axis variants differ only in the Axis they pass. Starting X over 0.3 seconds and Y
// over 0.5 makes two separate tweens with one id, so a single DOKillEx on the transform ends both.
TweenExtend::Tween TweenExtend::DOLocalMoveXEx(engine::Transform* t, float end, float duration, bool snapping) {
    return t ? Tag(TransformTweens::LocalMoveAxis(t, Axis::X, end, duration, snapping), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOLocalMoveYEx(engine::Transform* t, float end, float duration, bool snapping) {
    return t ? Tag(TransformTweens::LocalMoveAxis(t, Axis::Y, end, duration, snapping), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOLocalMoveZEx(engine::Transform* t, float end, float duration, bool snapping) {
    return t ? Tag(TransformTweens::LocalMoveAxis(t, Axis::Z, end, duration, snapping), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOScaleEx(engine::Transform* t, const glm::vec3& end, float duration) {
    return t ? Tag(TransformTweens::Scale(t, end, duration), t) : Tween{};
}

// Spreads one number over the three axes: 1.2 becomes the end scale (1.2, 1.2, 1.2). The null test
// and the tag are left to the vector overload.
TweenExtend::Tween TweenExtend::DOScaleEx(engine::Transform* t, float end, float duration) {
    return DOScaleEx(t, glm::vec3(end), duration);
}

TweenExtend::Tween TweenExtend::DOScaleXEx(engine::Transform* t, float end, float duration) {
    return t ? Tag(TransformTweens::ScaleAxis(t, Axis::X, end, duration), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOScaleYEx(engine::Transform* t, float end, float duration) {
    return t ? Tag(TransformTweens::ScaleAxis(t, Axis::Y, end, duration), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOScaleZEx(engine::Transform* t, float end, float duration) {
    return t ? Tag(TransformTweens::ScaleAxis(t, Axis::Z, end, duration), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DORotateEx(engine::Transform* t, const glm::vec3& endEuler, float duration,
                                           engine::RotateMode mode) {
    return t ? Tag(TransformTweens::Rotate(t, endEuler, duration, mode), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOLocalRotateEx(engine::Transform* t, const glm::vec3& endEuler, float duration,
                                                engine::RotateMode mode) {
    return t ? Tag(TransformTweens::LocalRotate(t, endEuler, duration, mode), t) : Tween{};
}

// The end is given as a quaternion, so there is no rotate mode to choose, unlike in the two Euler
// shortcuts above.
TweenExtend::Tween TweenExtend::DOLocalRotateQuaternionEx(engine::Transform* t, const glm::quat& end, float duration) {
    return t ? Tag(TransformTweens::LocalRotateQuaternion(t, end, duration), t) : Tween{};
}

TweenExtend::Tween TweenExtend::DOPathEx(engine::Transform* t, const std::vector<glm::vec3>& path, float duration,
                                         engine::PathType pathType, engine::PathMode pathMode) {
    if (!t) return Tween{};
    return Tag(TransformTweens::Path(t, path, duration, pathType, pathMode, kPathResolution), t);
}

TweenExtend::Tween TweenExtend::DOShakePositionEx(engine::Transform* t, float duration, float strength, int vibrato,
                                                  float randomness, bool snapping, bool fadeOut) {
    if (!t) return Tween{};
    // One strength serves all three axes: 1.0 becomes (1, 1, 1). The options are filled by
    // position and the last two are both bool, so swapping snapping and fadeOut would still
    // compile.
    const engine::ShakeOptions options{glm::vec3(strength), vibrato, randomness, snapping, fadeOut};
    return Tag(TransformTweens::ShakePosition(t, duration, options), t);
}

TweenExtend::Tween TweenExtend::DOShakeScaleEx(engine::Transform* t, float duration, float strength, int vibrato,
                                               float randomness, bool fadeOut) {
    if (!t) return Tween{};
    // This shortcut offers no snapping, so that slot is fixed to false; it must stay filled, or
    // fadeOut would land in it.
    const engine::ShakeOptions options{glm::vec3(strength), vibrato, randomness, false, fadeOut};
    return Tag(TransformTweens::ShakeScale(t, duration, options), t);
}

// The rectangle transform is itself the tag's target, so size and anchor tweens answer to the same
// kill as the move and scale tweens of that object.
TweenExtend::Tween TweenExtend::DOSizeDeltaEx(engine::RectTransform* rt, const glm::vec2& end, float duration,
                                              bool snapping) {
    return rt ? Tag(RectTransformTweens::SizeDelta(rt, end, duration, snapping), rt) : Tween{};
}

TweenExtend::Tween TweenExtend::DOAnchorPosEx(engine::RectTransform* rt, const glm::vec2& end, float duration,
                                              bool snapping) {
    return rt ? Tag(RectTransformTweens::AnchorPos(rt, end, duration, snapping), rt) : Tween{};
}

TweenExtend::Tween TweenExtend::DOAnchorPosXEx(engine::RectTransform* rt, float end, float duration, bool snapping) {
    return rt ? Tag(RectTransformTweens::AnchorPosX(rt, end, duration, snapping), rt) : Tween{};
}

TweenExtend::Tween TweenExtend::DOAnchorPosYEx(engine::RectTransform* rt, float end, float duration, bool snapping) {
    return rt ? Tag(RectTransformTweens::AnchorPosY(rt, end, duration, snapping), rt) : Tween{};
}

// This tween lives in the engine's tween system. TweenManager keeps a list of its own for fill
// tweens, so its KillTween, PauseTween and IsTweening do not see this one, and DOKillEx does not
// look in that list.
TweenExtend::Tween TweenExtend::DOFillAmountEx(engine::Image* image, float end, float duration) {
    return image ? Tag(engine::ImageTweens::FillAmount(image, end, duration), image) : Tween{};
}

TweenExtend::Tween TweenExtend::DOColorEx(engine::Image* image, const engine::Color& end, float duration) {
    return image ? Tag(engine::GraphicTweens::Color(image, end, duration), image) : Tween{};
}

// The fade and the colour tween of one image are separate tweens under one id. The overloads
// differ only by pointer type, so a bare nullptr as target would be ambiguous and needs a typed
// pointer.
TweenExtend::Tween TweenExtend::DOFadeEx(engine::Image* image, float endAlpha, float duration) {
    return image ? Tag(engine::GraphicTweens::Fade(image, endAlpha, duration), image) : Tween{};
}

TweenExtend::Tween TweenExtend::DOColorEx(engine::Text* text, const engine::Color& end, float duration) {
    return text ? Tag(engine::GraphicTweens::Color(text, end, duration), text) : Tween{};
}

TweenExtend::Tween TweenExtend::DOFadeEx(engine::Text* text, float endAlpha, float duration) {
    return text ? Tag(engine::GraphicTweens::Fade(text, endAlpha, duration), text) : Tween{};
}

// Both strings go on to the engine as views; no copy is made here.
TweenExtend::Tween TweenExtend::DOTextEx(engine::Text* text, std::string_view end, float duration,
                                         bool richTextEnabled, engine::ScrambleMode scrambleMode,
                                         std::string_view scrambleChars) {
    if (!text) return Tween{};
    return Tag(engine::TextTweens::Type(text, end, duration, richTextEnabled, scrambleMode, scrambleChars), text);
}

TweenExtend::Tween TweenExtend::DOFadeEx(engine::CanvasGroup* group, float endAlpha, float duration) {
    return group ? Tag(engine::CanvasGroupTweens::Fade(group, endAlpha, duration), group) : Tween{};
}

// Null answers 0 without asking the engine, so the 0 that TweenIdOf gives for null is not used as
// a kill key. The reach is the whole object: stopping a fade through its image also stops a move
// started through its transform.
int TweenExtend::DOKillEx(const engine::Component* target, bool complete) {
    return target ? engine::Tweens::Kill(TweenIdOf(target), complete) : 0;
}

// Finds tweens by the same id as DOKillEx, so it too finishes everything tagged for the object,
// not just the property the given component shows.
int TweenExtend::DOCompletedEx(const engine::Component* target, bool withCallbacks) {
    return target ? engine::Tweens::Complete(TweenIdOf(target), withCallbacks) : 0;
}
