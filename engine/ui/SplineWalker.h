// Moves its object along a bezier spline at a constant speed (spline units per second of game time):
// once to the end, looping back to the start, or back and forth. The position is set in world space.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/BezierSpline.h"

namespace engine {

class SplineWalker : public Component {
public:
    enum class Mode { Once = 0, Loop = 1, PingPong = 2 };

    float speed = 100.0f;
    Mode mode = Mode::Loop;

    BezierSpline* spline() const { return spline_.Get(); }
    // Takes the path (or none) and stays where it is on it (0 for a new path).
    void SetSpline(BezierSpline* spline);
    // 0..1 along the path by distance; moves the object there at once.
    float normalizedPosition() const;
    void SetNormalizedPosition(float t);
    bool finished() const { return finished_; }

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{
                   Field("speed", &SplineWalker::speed),
                   Field("mode", &SplineWalker::mode),
                   Field("spline", &SplineWalker::spline_)};
    }

protected:
    void Update() override;

private:
    void Place();

    Ref<BezierSpline> spline_;
    float distance_ = 0.0f;
    bool goingBack_ = false;
    bool finished_ = false;
};

}  // namespace engine
