// Static accessors over the engine's time state.
#include "engine/runtime/Time.h"

#include "engine/runtime/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Instance().timeState().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Instance().timeState().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Instance().timeState().timeScale; }
// Negative scales become 0, which stops scaled time while unscaled time runs on. Engine::Step
// applies the scale when a frame begins, so a change made during a frame shows in deltaTime from
// the next one.
void Time::SetTimeScale(float scale) { Engine::Instance().timeState().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::time() { return Engine::Instance().timeState().time; }
double Time::unscaledTime() { return Engine::Instance().timeState().unscaledTime; }
// Read from the replaceable clock, so the time scale does not affect it.
double Time::realtimeSinceStartup() { return Engine::Instance().clock().RealtimeSinceStartup(); }
int64_t Time::frameCount() { return Engine::Instance().timeState().frameCount; }

}  // namespace engine
