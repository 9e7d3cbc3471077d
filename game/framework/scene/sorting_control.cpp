// Sorting of the "car" child, switched by animation events.
#include "framework/scene/sorting_control.h"

#include "engine/core/SceneObject.h"

// The child and its sorting group are looked up once, here. Without a "car" child, or without a
// group on it, mSG is null and both layer methods do nothing.
void sorting_control::Awake() {
    engine::SceneObject* car = sceneObject()->FindChild("car");
    mSG = car ? car->GetComponent<engine::SortingGroup>() : nullptr;
}

bool sorting_control::ReceiveMessage(std::string_view method, const std::string& /*argument*/) {
    if (method == "LayerUp") {
        LayerUp();
        return true;
    }
    if (method == "LayerDown") {
        LayerDown();
        return true;
    }
    // False for any other name; the two names match exactly, letter case included.
    return false;
}

void sorting_control::LayerUp() {
    if (engine::SortingGroup* group = mSG.Get()) group->sortingOrder = kUpOrder;
}

void sorting_control::LayerDown() {
    if (engine::SortingGroup* group = mSG.Get()) group->sortingOrder = kDownOrder;
}
