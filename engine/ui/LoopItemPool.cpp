// Per-template pools of list rows.
#include "engine/ui/LoopItemPool.h"

#include "engine/log/Log.h"
#include "engine/resources/Instantiate.h"

namespace engine {

// Spare rows are kept in one list per template name, created on first use. Take finds the
// template, reuses the spare given back last and copies the template only when no usable spare is
// left. Give files a row under the name Take wrote on it when it was made.
LoopItemPool::Pool& LoopItemPool::PoolFor(std::string_view name) {
    for (Pool& p : pools_) {
        if (p.name == name) return p;
    }
    return pools_.emplace_back(Pool{std::string(name), {}});
}

LoopItem* LoopItemPool::Take(const std::vector<Ref<SceneObject>>& templates, std::string_view name,
                             SceneObject* parent, Component* owner) {
    SceneObject* source = nullptr;
    for (const Ref<SceneObject>& t : templates) {
        if (t && (name.empty() || t->name() == name)) {
            source = t.Get();
            break;
        }
    }
    if (!source || !parent) {
        Log::Warning("LoopItemPool: no row template \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Keyed by the name of the template found, so an empty name and the first template's own name
    // share one pool.
    Pool& pool = PoolFor(source->name());
    while (!pool.spare.empty()) {
        LoopItem* item = pool.spare.back().Get();
        pool.spare.pop_back();
        // Rows destroyed or about to be destroyed while spare are dropped here, and the next spare
        // is tried.
        if (item && !item->IsDestroyRequested()) return item;
    }
    SceneObject* copy = Instantiate(source, parent);
    if (!copy) return nullptr;
    copy->SetActive(false);
    LoopItem* item = copy->GetComponent<LoopItem>();
    if (!item) item = copy->AddComponent<LoopItem>();
    item->templateName_ = source->name();
    item->owner_ = owner;
    return item;
}

void LoopItemPool::Give(LoopItem& item) {
    item.itemIndex_ = item.row_ = item.column_ = -1;
    if (SceneObject* obj = item.sceneObject()) obj->SetActive(false);
    PoolFor(item.templateName()).spare.push_back(Ref<LoopItem>(&item));
}

size_t LoopItemPool::spareCount(std::string_view name) const {
    for (const Pool& p : pools_) {
        if (p.name == name) return p.spare.size();
    }
    return 0;
}

}  // namespace engine
