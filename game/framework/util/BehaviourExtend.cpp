// Re-parenting, rectangle stretching and the coin and date formats.
#include "framework/util/BehaviourExtend.h"

#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "framework/core/PBehaviour.h"

// Small helpers for placing transforms, playing animator states and formatting values. The three
// SetRoot overloads end in the Transform one, which parents first and resets afterwards, so the
// reset values are relative to the new parent. ResetRt can run the same Reset before it stretches
// a rectangle. Null objects are ignored at each entry point.
void BehaviourExtend::SetRoot(engine::Transform* trans, engine::Transform* parent, bool bChangeLayer) {
    if (!trans) return;
    trans->SetParent(parent, false);
    Reset(trans);
    // Force is true because ChangeLayer would otherwise stop when trans already has the parent's
    // layer, leaving children on other layers.
    if (bChangeLayer && parent) GameUtils::ChangeLayer(trans, parent->sceneObject()->layer(), true);
}

void BehaviourExtend::SetRoot(engine::SceneObject* go, engine::Transform* parent, bool bChangeLayer) {
    if (go) SetRoot(&go->transform(), parent, bChangeLayer);
}

void BehaviourExtend::SetRoot(PBehaviour* pMono, engine::Transform* parent, bool bChangeLaya) {
    if (pMono) SetRoot(pMono->CachedTransform(), parent, bChangeLaya);
}

void BehaviourExtend::Reset(engine::Transform* trans) {
    if (!trans) return;
    trans->SetLocalScale(glm::vec3(1.0f));
    trans->SetLocalPosition(glm::vec3(0.0f));
    trans->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void BehaviourExtend::ResetRt(engine::RectTransform* rt, bool isNeedBaseReset) {
    if (!rt) return;
    if (isNeedBaseReset) Reset(rt);
    rt->SetAnchorMax(glm::vec2(1.0f));
    rt->SetAnchorMin(glm::vec2(0.0f));
    rt->SetOffsetMax(glm::vec2(0.0f));
    rt->SetOffsetMin(glm::vec2(0.0f));
}

void BehaviourExtend::PlayEx(engine::Animator* anim, std::string_view stateName, int32_t layer, float normalizedTime,
                             float speed) {
    if (!anim) return;
    anim->Play(stateName, layer, normalizedTime);
    anim->SetSpeed(speed);
}

std::string BehaviourExtend::ToFloorString(const engine::Decimal& value) {
    // Floor comes before formatting, so the text shows a value that is already whole and cannot
    // round 12.99 up to 13.
    return engine::FormatNumber(value.Floor(), "0");
}

int32_t BehaviourExtend::ToShortDateInt(const engine::DateTime& dt) {
    // Month and day each get two decimal places, so the integers sort in date order: 20240305 is
    // below 20241201.
    return dt.year * 10000 + dt.month * 100 + dt.day;
}
