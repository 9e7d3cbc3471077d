// One node of the red-dot tree: the badge objects bound to its code, the value a checker wrote (local)
// and the value its badges show (local, or any child lit).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "guide/ERedDotType.h"

class RedDotNode {
public:
    explicit RedDotNode(ERedDotType type) : mNodeType(type) {}

    ERedDotType NodeType() const { return mNodeType; }
    RedDotNode* ParentNode() const { return mParentNode; }
    const std::vector<RedDotNode*>& ChildNodes() const { return mChildNodeList; }
    bool NodeValue() const { return mNodeValue; }
    bool LocalValue() const { return mLocalValue; }
    size_t BoundCount() const { return mRedDotObjs.size(); }

    void AddChild(RedDotNode* node);
    void SetValue(bool value) { mLocalValue = value; }
    // Bind adds the badge once (by instance id); unbind hides and forgets it, or every badge when `obj`
    // is null. Both then drop the badges that have been destroyed.
    void BindRedDot(engine::SceneObject* obj, bool bind);
    // From this node up to the root: each takes its local value or, when that is false, any child's
    // value, and shows it on its badges.
    void OnUpdate();

private:
    void ApplyToBadges();
    void DropDestroyedBadges();

    ERedDotType mNodeType;
    RedDotNode* mParentNode = nullptr;
    std::vector<RedDotNode*> mChildNodeList;
    std::vector<engine::Ref<engine::SceneObject>> mRedDotObjs;  // unique instance ids, bind order
    bool mNodeValue = false;
    bool mLocalValue = false;
};
