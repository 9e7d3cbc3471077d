// The row templates of a recycling view and one pool of spare rows per template. A template is a
// (usually inactive) scene object; new rows are copies of it made under the view's content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LoopItem.h"

namespace engine {

class LoopItemPool {
public:
    // A spare row of that template (its name; "" for the first template), else a new copy; inactive.
    // nullptr, with a warning, when there is no such template or no parent for the copy.
    LoopItem* Take(const std::vector<Ref<SceneObject>>& templates, std::string_view name, SceneObject* parent,
                   Component* owner);
    // Deactivates the row and keeps it for its template.
    void Give(LoopItem& item);
    size_t spareCount(std::string_view name) const;

private:
    struct Pool {
        std::string name;
        std::vector<Ref<LoopItem>> spare;
    };
    Pool& PoolFor(std::string_view name);
    std::vector<Pool> pools_;
};

}  // namespace engine
