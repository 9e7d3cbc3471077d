// The log viewer module's component types.
#include "engine/logviewer/LogViewerTypes.h"

#include "engine/logviewer/LogViewer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterLogViewerTypes() { ComponentRegistry::Register<LogViewer>("LogViewer"); }

}  // namespace engine
