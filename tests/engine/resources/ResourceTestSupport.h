// Shared by the resource tests: a registered component whose hooks record what they saw, so tests can
// tell whether fields and references were in place before Awake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace restest {

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class TestDoor : public engine::Component {
public:
    int32_t count = 0;
    float speed = 1.0f;
    std::string title = "untitled";
    std::vector<int32_t> steps;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> self;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> label;
    engine::Ref<TestDoor> peer;
    int32_t notAField = 0;  // not declared: copies start from the default

    // What Awake saw.
    bool awoke = false;
    int32_t countAtAwake = -1;
    std::string targetAtAwake;
    engine::InstanceId targetIdAtAwake = 0;
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }

    ENGINE_FIELDS_INSIDE(TestDoor, count, speed, title, steps, target, self, root, label, peer)

protected:
    void Awake() override {
        awoke = true;
        countAtAwake = count;
        targetAtAwake = target ? target->name() : "<null>";
        targetIdAtAwake = target.id();
        Calls().push_back(sceneObject()->name() + ".Awake");
    }
    void OnEnable() override { Calls().push_back(sceneObject()->name() + ".OnEnable"); }
};

// Not registered: Instantiate leaves it out of copies.
class Unlisted : public engine::Component {};

inline void RegisterTestComponents() {
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<TestDoor>("TestDoor");
}

}  // namespace restest
