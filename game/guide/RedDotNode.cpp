// The red-dot node: its badges and the walk up the tree that recomputes the values.
#include "guide/RedDotNode.h"

#include <algorithm>

// Each node keeps a local flag and a shown flag, and OnUpdate derives the second from the first
// and from the children's shown flags. Nodes do not own each other, and badges are held by
// references that turn null once the object is destroyed. Such dead references are dropped on each
// bind or unbind and whenever ApplyToBadges meets one.
void RedDotNode::AddChild(RedDotNode* node) {
    if (!node) return;
    mChildNodeList.push_back(node);
    node->mParentNode = this;
}

void RedDotNode::BindRedDot(engine::SceneObject* obj, bool bind) {
    const engine::Ref<engine::SceneObject> key(obj);
    auto bound = std::find_if(mRedDotObjs.begin(), mRedDotObjs.end(),
                              [&](const engine::Ref<engine::SceneObject>& ref) { return obj && ref.id() == key.id(); });
    if (bind) {
        if (obj && bound == mRedDotObjs.end()) mRedDotObjs.push_back(key);
    } else if (!obj) {
        for (const auto& ref : mRedDotObjs) {
            // Hidden before it is forgotten: after the clear this node no longer switches the
            // badge, so a lit one would stay lit.
            if (engine::SceneObject* badge = ref.Get(); badge && badge->activeSelf()) badge->SetActive(false);
        }
        mRedDotObjs.clear();
    } else if (bound != mRedDotObjs.end()) {
        if (obj->activeSelf()) obj->SetActive(false);
        mRedDotObjs.erase(bound);
    }
    DropDestroyedBadges();
}

void RedDotNode::OnUpdate() {
    for (RedDotNode* node = this; node; node = node->mParentNode) {
        bool value = node->mLocalValue;
        // Reads the children's shown values, which may still be last frame's. If two lit siblings
        // go dark together, the first one's walk leaves the parent lit, and the second one's walk
        // then clears it.
        for (size_t i = 0; !value && i < node->mChildNodeList.size(); ++i) value = node->mChildNodeList[i]->mNodeValue;
        node->mNodeValue = value;
        node->ApplyToBadges();
    }
}

// Only a badge whose state differs is touched.
void RedDotNode::ApplyToBadges() {
    bool anyDestroyed = false;
    for (const auto& ref : mRedDotObjs) {
        engine::SceneObject* badge = ref.Get();
        if (!badge) {
            // Only noted here, since erasing inside the loop would invalidate its iterator.
            anyDestroyed = true;
            continue;
        }
        if (badge->activeSelf() != mNodeValue) badge->SetActive(mNodeValue);
    }
    if (anyDestroyed) DropDestroyedBadges();
}

void RedDotNode::DropDestroyedBadges() {
    std::erase_if(mRedDotObjs, [](const engine::Ref<engine::SceneObject>& ref) { return ref.IsNull(); });
}
