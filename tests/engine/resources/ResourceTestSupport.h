// Shared by the resource tests: a log recorder, and a registered component whose hooks record what
// they saw, so tests can tell whether fields and references were in place before Awake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace restest {

struct LogLine {
    engine::LogType type;
    std::string message;
};

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddListener(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                lines.push_back({type, message});
            });
    }
    ~LogCapture() { engine::Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            if (line.type == type) out.push_back(line.message);
        }
        return out;
    }
    std::vector<std::string> warnings() const { return Of(engine::LogType::Warning); }
    std::vector<std::string> errors() const { return Of(engine::LogType::Error); }

    std::vector<LogLine> lines;

private:
    int id_ = 0;
};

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
