// A slider: a value between minValue and maxValue shown by a fill rectangle (its anchors, or the fill
// amount of a filled image on it) and a handle; pressing or dragging inside its area sets the value
// when it is interactable (and every canvas group above allows interaction).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); onValueChanged runs when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{
                   Field("fillRect", &Slider::fillRect),
                   Field("handleRect", &Slider::handleRect),
                   Field("direction", &Slider::direction),
                   Field("interactable", &Slider::interactable),
                   Field("minValue", &Slider::minValue_),
                   Field("maxValue", &Slider::maxValue_),
                   Field("wholeNumbers", &Slider::wholeNumbers_),
                   Field("value", &Slider::value_)};
    }

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
