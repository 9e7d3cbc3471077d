// The red-dot tree: one node per hint code, five checkers that write the leaves once a frame from the
// player's state, and the badge objects panels bind to codes. The scene controller owns the one manager.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serial/OrderedMap.h"
#include "guide/ERedDotType.h"
#include "guide/RedDotChecker.h"
#include "guide/RedDotNode.h"

class RedDotManager {
public:
    // Registers Update in the application object's per-frame list; the tree starts empty.
    RedDotManager();
    ~RedDotManager();
    RedDotManager(const RedDotManager&) = delete;
    RedDotManager& operator=(const RedDotManager&) = delete;

    // Builds the nodes and the checkers anew; badges bound before are forgotten.
    void ReInitRedDot();
    // A panel binds each badge once at set-up; the node then shows or hides it every frame. Nothing for
    // a code without a node or before the tree is built.
    void BindRedDot(ERedDotType type, engine::SceneObject* obj);
    // The same for the badge at the slash path below `root` (nothing when it is missing).
    void BindRedDot(ERedDotType type, engine::Transform* root, std::string_view path);
    // Hides and forgets the badge, or every badge of the code when `obj` is null.
    void UnBindRedDot(ERedDotType type, engine::SceneObject* obj = nullptr);
    void SetValue(ERedDotType type, bool active);
    // The checkers, then every node in ascending code order walks up to its root.
    void Update();

    // The node of a code, or null.
    const RedDotNode* GetNode(ERedDotType type) const;
    // Whether the badges of the code show now (false for a code without a node).
    bool IsLit(ERedDotType type) const;
    size_t CheckerCount() const { return mChekerList.size(); }

private:
    RedDotNode* FindNode(ERedDotType type) const;

    engine::OrderedMap<ERedDotType, std::unique_ptr<RedDotNode>> mRedDotMap;
    std::vector<std::unique_ptr<RedDotChecker>> mChekerList;
};
