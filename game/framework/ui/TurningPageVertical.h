// A book of page pictures whose pages turn with an animation: forward, the right-hand page sweeps away
// and uncovers the next one; backward, the previous page sweeps back in on the left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/texture/Texture.h"
#include "engine/ui/RawImage.h"

// The pieces are children of the book's template, wired to the fields there. A turn is a routine of
// this component whose first step runs inside the click, so a second click in the same frame is refused.
// A turn never outlives its book being shown: disabling or hiding the book mid-turn, Init and
// UnloadAssets end it at once in its end state. The masks and shadows a turn switches off go off when
// the book is next shown if it is hidden then (the engine may be walking its children). A turn asked of
// a hidden book is applied at once. Turns before Init (no pages) do nothing.
class TurningPageVertical : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_PageRoot_R;
    engine::Ref<engine::RectTransform> m_TurningPage_R;
    engine::Ref<engine::RectTransform> m_TurningMask_R;
    engine::Ref<engine::RectTransform> m_PageShadow_R;
    engine::Ref<engine::RectTransform> m_FrontMask_R;
    engine::Ref<engine::RectTransform> m_FrontPage_R;
    engine::Ref<engine::SceneObject> m_PageRoot_L;
    engine::Ref<engine::RectTransform> m_TurningPage_L;
    engine::Ref<engine::RectTransform> m_TurningMask_L;
    engine::Ref<engine::RectTransform> m_PageShadow_L;
    engine::Ref<engine::RectTransform> m_FrontMask_L;
    engine::Ref<engine::RectTransform> m_FrontPage_L;
    engine::Ref<engine::RawImage> m_NextPage;
    float m_TurnTime = 0.5f;
    // Elapsed fraction of a turn (0..1) to interpolation factor.
    engine::AnimationCurve m_AnimCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<std::shared_ptr<engine::Texture>> m_PageTexutures;
    int32_t m_CurrentPageIndex = 0;
    bool m_isTurning = false;

    // Nothing for an empty array; otherwise page 0 on the right front page, page 1 (or 0 when alone)
    // on the next page.
    void Init(const std::vector<std::shared_ptr<engine::Texture>>& textures);
    // Forward to the next page, when there is one and no turn runs.
    void OnTurnRightClick();
    // Back to the previous page, when there is one and no turn runs.
    void OnTurnLeftClick();
    // Forgets the pages and clears the pictures of the next page and both front pages.
    void UnloadAssets();

    ENGINE_FIELDS_INSIDE(TurningPageVertical, m_PageRoot_R, m_TurningPage_R, m_TurningMask_R, m_PageShadow_R,
                         m_FrontMask_R, m_FrontPage_R, m_PageRoot_L, m_TurningPage_L, m_TurningMask_L,
                         m_PageShadow_L, m_FrontMask_L, m_FrontPage_L, m_NextPage, m_TurnTime, m_AnimCurve,
                         m_PageTexutures, m_CurrentPageIndex)  // m_isTurning is run-time state only

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Direction { Forward = 0, Backward = 1 };

    static engine::Routine TurnRoutine(engine::Ref<TurningPageVertical> self, Direction direction);
    void StartTurn(Direction direction);
    // The turn's first step: pictures, masks and shadows on, the clock started.
    void BeginTurn(Direction direction);
    // Elapsed fraction of the running turn.
    float Elapsed() const;
    // The rotations at factor f (0..1); ApplyEndRotations sets the end ones exactly.
    void ApplyTurnAt(Direction direction, float f) const;
    void ApplyEndRotations(Direction direction) const;
    void ConcludeTurn(Direction direction);
    // Ends a running turn in its end state.
    void EndTurnNow();
    // Masks and shadows go off now while the book is shown, otherwise when it is next shown.
    void HideOrDefer(Direction direction);
    void HideTurningParts(Direction direction);
    void HidePendingParts();
    void ShowPage(engine::RawImage* image, int32_t page) const;
    engine::RawImage* FrontImage(Direction direction) const;

    engine::RoutineHandle turn_ = 0;
    Direction direction_ = Direction::Forward;
    bool hidePending_[2] = {false, false};
    double startTime_ = 0.0;
    float rate_ = 0.0f;
};
