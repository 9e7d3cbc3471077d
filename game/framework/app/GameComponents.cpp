// The game's component types by template name. One line per type; keep them grouped by folder.
#include "framework/app/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // framework/app, framework/core
    ComponentRegistry::Register<App>("App");
    ComponentRegistry::Register<TaskManager>("TaskManager");
}
