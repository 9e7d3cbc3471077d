// Slider value, visuals and pointer handling.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Keeps a value inside a range, shows it through the fill and the handle, and lets the pointer
// change it. The setters and the pointer handlers all end in Set, which limits the value, stores
// it, refreshes the visuals and then tells the listener. Positions are handled as a 0..1 share
// along one axis, flipped for the reversed directions both when drawing and when reading the
// pointer.
void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    // Also works for a range that runs downwards: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in order, and the range may be given reversed.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_) value = std::round(value);
    const bool changed = value != value_;
    value_ = value;
    // Refreshed even for an unchanged value, because a new range moves its share; done before the
    // callback so that the listener finds the slider up to date.
    UpdateVisuals();
    if (changed && notify && onValueChanged) onValueChanged(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->sceneObject()->GetComponent<Image>();
        glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // A filled image shows the share itself, so its rectangle spans the whole axis; shrinking
        // the anchors too would apply the share twice.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
            lo[a] = 0.0f;
            hi[a] = 1.0f;
        } else if (reversed()) {
            // Grows from the far end: a share of 0.25 covers 0.75..1.
            lo[a] = 1.0f - n;
            hi[a] = 1.0f;
        } else {
            lo[a] = 0.0f;
            hi[a] = n;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*sceneObject());
}

// The value follows the pointer along the area the handle (or the fill) moves in.
void Slider::FollowPointer(const PointerEventData& e) {
    // The handle's parent comes first, then the fill's, then the slider's own rectangle.
    const RectTransform* moving = handleRect ? handleRect.Get() : fillRect.Get();
    const RectTransform* area = moving ? moving->parentRect() : nullptr;
    if (!area) area = sceneObject()->rectTransform();
    glm::vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) {
        return;
    }
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // With an area from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed; beyond the ends SetNormalizedValue clamps it.
    float n = (local[a] - r.min()[a]) / r.size()[a];
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

}  // namespace engine
