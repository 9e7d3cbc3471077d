// The animation module's component and asset types. The loaders read the file and parse it; a file
// that cannot be read or parsed answers null with the reason logged.
#include "engine/anim/AnimationTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

template <class T>
std::shared_ptr<T> LoadFrom(const AssetFile& file) {
    std::string text, why;
    if (!file.Read(text, &why)) {
        Log::Error("Resources: cannot read " + file.source() + ": " + why);
        return nullptr;
    }
    return T::FromText(text, file.path, file.source());
}

}  // namespace

void RegisterAnimationTypes() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<SkeletonFigure>("SkeletonFigure");
    ComponentRegistry::Register<UISkeletonFigure>("UISkeletonFigure");
    Resources::RegisterType<AnimatorController>({".controller.json"}, &LoadFrom<AnimatorController>);
    Resources::RegisterType<SkeletonData>({".ske.json"}, &LoadFrom<SkeletonData>);
}

}  // namespace engine
