// Placeholder until the school's map exists: it records each ornament type asked to show its level
// again (the map's RefreshOrnament) and answers the scene node of a type, "App/Scene/MapRoot/<type>" or
// else "App/Scene/MapRoot" itself, or none while the scene has no map. The map replaces it.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Transform.h"

class MapOrnamentSeam {
public:
    static constexpr size_t kKeptRefreshes = 64;

    static void RefreshOrnament(const std::string& type);
    static engine::Transform* GetOrnamentRoot(const std::string& type);

    // The latest refreshed types, oldest first.
    static const std::deque<std::string>& Refreshed() { return sRefreshed; }
    static void Clear() { sRefreshed.clear(); }

private:
    static inline std::deque<std::string> sRefreshed;
};
