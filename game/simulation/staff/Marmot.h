// The marmot: centre staff (type 101) whose own actor stays parked far away; while it works a burrowing
// figure empties the drop points one at a time, while it rests a standby figure idles and shouts.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "simulation/staff/Staff.h"

class MarmotRestState;
class MarmotWorkState;

class Marmot : public Staff {
public:
    static constexpr const char* DB_REST = "boss_idle";  // declared by the staff table's figure; not played
    static constexpr const char* DB_WORK = "boss_walk_fast";
    static constexpr const char* MARMOT_FIGURE_PATH = "Map/items/Groundhog";
    static constexpr const char* STANDBY_FIGURE_PATH = "Map/items/Groundhog_standby";
    static constexpr int32_t SORTING_ORDER = 5;
    static constexpr glm::vec3 FIGURE_PARKING{10000.0f, -1.0f, 10000.0f};

    void OnBorn() override;
    void SetModel(const std::string& path) override;

    // The collecting figure taken at birth; null once a work period has given it back.
    engine::SceneObject* MarmotGO() const { return _marmotObj.Get(); }
    void ForgetMarmotGO() { _marmotObj = {}; }
    MarmotRestState* RestState() const;
    MarmotWorkState* WorkState() const;
    // A pooled figure put under the scene root, out of sight; null when the template does not load.
    static engine::SceneObject* TakeParkedFigure(const char* path);

private:
    engine::Ref<engine::SceneObject> _marmotObj;
    std::string _modelPath;
};
