// Registers the animation module with the engine: its component types for templates (Animator,
// ParticleSystem, SkeletonFigure, UISkeletonFigure) and its asset types with Resources
// (AnimatorController from ".controller.json", SkeletonData from ".ske.json").
// Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterAnimationTypes();

}  // namespace engine
