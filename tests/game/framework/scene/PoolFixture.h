// Shared set-up of the pool tests: an engine over the scene fixtures, the component types registered,
// and two probe components that record recycling and re-initialisation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Fields.h"
#include "framework/app/GameComponents.h"
#include "framework/core/BaseBehaviour.h"
#include "framework/core/PBehaviour.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/SceneObjectPool.h"

namespace pooltest {

// Writes its tag to `log` whenever it is recycled (or destroyed).
class RecycleProbe : public PBehaviour {
public:
    static inline std::vector<std::string> log;
    std::string tag;
    ENGINE_FIELDS_INSIDE(RecycleProbe, tag)

protected:
    void OnDestroy() override { log.push_back(tag); }
};

// A panel row: counts its initialisations.
class PanelRow : public BaseBehaviour {
public:
    int inits = 0;

protected:
    void OnInit(const ObjectArray&) override { ++inits; }
};

class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::ComponentRegistry::Register<RecycleProbe>("RecycleProbe");
        engine::ComponentRegistry::Register<PanelRow>("PanelRow");
        RecycleProbe::log.clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 30);
    }

    static SceneObjectManager& Manager() { return SceneObjectManager::Instance(); }

    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR "/scene"}};
};

}  // namespace pooltest
