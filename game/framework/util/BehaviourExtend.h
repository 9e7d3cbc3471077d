// Static helpers on transforms: re-parenting with a reset of the local placement, stretching a rectangle
// over its parent, list and record copies, component lookup by path, coin and date formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/runtime/DateTime.h"
#include "engine/serial/Serial.h"
#include "framework/util/GameUtils.h"

namespace engine {
class Animator;
}
class PBehaviour;

class BehaviourExtend {
public:
    // Puts trans under parent (nullptr: the scene's top level), then local scale 1, position 0, no
    // rotation. With bChangeLayer and a parent, trans and its whole subtree, inactive parts included,
    // take the parent's layer. A null trans (or pMono / go) is ignored.
    static void SetRoot(engine::Transform* trans, engine::Transform* parent, bool bChangeLayer);
    static void SetRoot(engine::SceneObject* go, engine::Transform* parent, bool bChangeLayer);
    static void SetRoot(PBehaviour* pMono, engine::Transform* parent, bool bChangeLaya);

    // Local scale (1, 1, 1), position 0, identity rotation, in this order.
    static void Reset(engine::Transform* trans);
    // Optionally Reset first; then anchors (0, 0)-(1, 1) and both offsets 0: the rectangle fills its parent.
    static void ResetRt(engine::RectTransform* rt, bool isNeedBaseReset);

    // A new list holding the same items in the same order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }
    // A deep copy through the record's JSON text: every field of its field list, and only those.
    template <engine::Record T>
    static T Clone(const T& obj);

    // The component T on the descendant of tran at the slash path, or nullptr.
    template <class T>
    static T* GetCom(engine::Transform* tran, std::string_view path) {
        return GameUtils::GetComponentByName<T>(path, tran);
    }

    // Plays stateName on layer from normalizedTime, then sets the animator's speed.
    static void PlayEx(engine::Animator* anim, std::string_view stateName, int32_t layer, float normalizedTime,
                       float speed);

    // The largest whole number not above value, without grouping: 12.99 -> "12", -1.5 -> "-2".
    static std::string ToFloorString(const engine::Decimal& value);
    // year * 10000 + month * 100 + day: 2024-03-05 -> 20240305.
    static int32_t ToShortDateInt(const engine::DateTime& dt);
};

template <engine::Record T>
T BehaviourExtend::Clone(const T& obj) {
    T copy{};
    engine::ReadJsonText(engine::DumpJson(engine::Write(obj)), copy, "BehaviourExtend::Clone");
    return copy;
}
