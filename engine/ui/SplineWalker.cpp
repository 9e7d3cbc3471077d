// Constant-speed walking along a spline.
#include "engine/ui/SplineWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

namespace engine {

// Keeps a travelled distance along the spline and turns it into a position through Place().
// Update() adds speed times the frame's delta time, settles what happens at the ends by mode, then
// places the object. A different spline restarts from 0 without moving the object until the next
// placement; passing the same one again keeps the progress.
void SplineWalker::SetSpline(BezierSpline* spline) {
    if (spline == spline_.Get()) return;
    spline_ = spline;
    distance_ = 0.0f;
    goingBack_ = finished_ = false;
}

float SplineWalker::normalizedPosition() const {
    const BezierSpline* s = spline_.Get();
    const float len = s ? s->length() : 0.0f;
    return len > 0.0f ? distance_ / len : 0.0f;
}

void SplineWalker::SetNormalizedPosition(float t) {
    const BezierSpline* s = spline_.Get();
    if (!s) return;
    distance_ = std::clamp(t, 0.0f, 1.0f) * s->length();
    // Lets a finished Once walk run again from the new place.
    finished_ = false;
    Place();
}

void SplineWalker::Place() {
    if (const BezierSpline* s = spline_.Get()) transform().SetPosition(s->GetPointAtDistance(distance_));
}

void SplineWalker::Update() {
    const BezierSpline* s = spline_.Get();
    if (!s || finished_) return;
    const float len = s->length();
    // With a zero length, fmod would give NaN and the ping-pong loop would never end.
    if (len <= 0.0f) return;
    const float step = speed * Time::deltaTime();
    distance_ += goingBack_ ? -step : step;
    switch (mode) {
        case Mode::Once:
            if (distance_ >= len) {
                distance_ = len;
                finished_ = true;
            }
            break;
        case Mode::Loop:
            distance_ = std::fmod(distance_, len);
            // fmod keeps the sign of the distance, so moving backwards at length 100, -30 stays
            // -30 and becomes 70 here.
            if (distance_ < 0.0f) distance_ += len;
            break;
        case Mode::PingPong:
            while (distance_ > len || distance_ < 0.0f) {
                if (distance_ > len) distance_ = 2.0f * len - distance_;
                if (distance_ < 0.0f) distance_ = -distance_;
                goingBack_ = !goingBack_;
            }
            break;
    }
    Place();
}

}  // namespace engine
