// New sequences.
#include "engine/tween/Tweens.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

// Spawns a sequence core in the shared service and wraps it in a handle.
Sequence Tweens::NewSequence() { return Sequence::Of(TweenService::Instance().Spawn<SequenceCore>()); }

}  // namespace engine
