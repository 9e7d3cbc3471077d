// The page-turning book: page pictures, the turn routine and its rotations.
#include "framework/ui/TurningPageVertical.h"

#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

namespace {

// Turns a page by rotating one side's pieces between fixed quarter-turn poses. A click changes
// m_CurrentPageIndex at once, then StartTurn leads through BeginTurn, repeated ApplyTurnAt steps
// and ConcludeTurn, which sets the exact end pose. m_isTurning spans the whole turn and makes
// further clicks do nothing. Init, UnloadAssets and OnDisable finish a running turn through
// EndTurnNow instead of leaving it halfway, and pieces that cannot be hidden while the book is
// inactive are remembered in hidePending_.
const glm::quat kMinus90 = engine::Quaternion::AngleAxis(-90.0f, glm::vec3(0.0f, 0.0f, 1.0f));
const glm::quat kPlus90 = engine::Quaternion::AngleAxis(90.0f, glm::vec3(0.0f, 0.0f, 1.0f));
const glm::quat kNone = engine::Quaternion::Identity();

// Where each piece turns from and to: the turning mask, page and shadow share one pair.
struct TurnPose {
    glm::quat turningFrom, turningTo;
    glm::quat frontMaskFrom, frontMaskTo;
    glm::quat frontPageFrom, frontPageTo;
};

const TurnPose& PoseOf(int direction) {
    // Indexed by the Direction value, so the row order must match the enum. Backward is forward
    // with the from and to of each pair swapped.
    static const TurnPose kPoses[2] = {
        {kMinus90, kNone, kNone, kPlus90, kNone, kMinus90},  // forward
        {kNone, kMinus90, kPlus90, kNone, kMinus90, kNone},  // backward
    };
    return kPoses[direction];
}

// One side's pieces, resolved for one call.
struct Pieces {
    engine::RectTransform* turningPage;
    engine::RectTransform* turningMask;
    engine::RectTransform* pageShadow;
    engine::RectTransform* frontMask;
    engine::RectTransform* frontPage;
};

void SetLocal(engine::RectTransform* t, const glm::quat& q) {
    if (t) t->SetLocalRotation(q);
}

void SetActive(engine::RectTransform* t, bool active) {
    if (t) t->sceneObject()->SetActive(active);
}

void SetActive(engine::SceneObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

Pieces PiecesOf(const TurningPageVertical& book, bool forward) {
    if (forward) {
        return {book.m_TurningPage_R.Get(), book.m_TurningMask_R.Get(), book.m_PageShadow_R.Get(),
                book.m_FrontMask_R.Get(), book.m_FrontPage_R.Get()};
    }
    return {book.m_TurningPage_L.Get(), book.m_TurningMask_L.Get(), book.m_PageShadow_L.Get(),
            book.m_FrontMask_L.Get(), book.m_FrontPage_L.Get()};
}

// The turning mask, page and shadow share one rotation; the shadow's is in world space.
void ApplyRotations(const Pieces& p, const glm::quat& turning, const glm::quat& frontMask,
                    const glm::quat& frontPage) {
    SetLocal(p.turningMask, turning);
    SetLocal(p.turningPage, turning);
    if (p.pageShadow) p.pageShadow->SetRotation(turning);
    SetLocal(p.frontMask, frontMask);
    SetLocal(p.frontPage, frontPage);
}

}  // namespace

void TurningPageVertical::Init(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
    // An empty list leaves the present book as it is; UnloadAssets is the way to clear it.
    if (textures.empty()) return;
    EndTurnNow();
    HidePendingParts();
    m_PageTexutures = textures;
    m_CurrentPageIndex = 0;
    // With a single picture both images show page 0.
    ShowPage(m_NextPage.Get(), m_PageTexutures.size() > 1 ? 1 : 0);
    ShowPage(FrontImage(Direction::Forward), 0);
}

void TurningPageVertical::OnTurnRightClick() {
    if (m_isTurning || m_PageTexutures.empty()) return;
    // With 3 pages the last index is 2, and 2 + 1 >= 3 refuses the turn.
    if (m_CurrentPageIndex + 1 >= static_cast<int32_t>(m_PageTexutures.size())) return;
    // Moved before the turn starts, because BeginTurn reads it as the page being turned to.
    ++m_CurrentPageIndex;
    SetActive(m_PageRoot_R.Get(), true);
    SetActive(m_PageRoot_L.Get(), false);
    StartTurn(Direction::Forward);
}

void TurningPageVertical::OnTurnLeftClick() {
    if (m_isTurning || m_PageTexutures.empty()) return;
    if (m_CurrentPageIndex <= 0) return;
    --m_CurrentPageIndex;
    SetActive(m_PageRoot_L.Get(), true);
    SetActive(m_PageRoot_R.Get(), false);
    StartTurn(Direction::Backward);
}

void TurningPageVertical::UnloadAssets() {
    EndTurnNow();
    m_PageTexutures.clear();
    // Page -1 is out of range, which makes ShowPage take the picture off the image.
    ShowPage(m_NextPage.Get(), -1);
    ShowPage(FrontImage(Direction::Forward), -1);
    ShowPage(FrontImage(Direction::Backward), -1);
}

void TurningPageVertical::OnEnable() { HidePendingParts(); }

void TurningPageVertical::OnDisable() { EndTurnNow(); }

engine::Routine TurningPageVertical::TurnRoutine(engine::Ref<TurningPageVertical> self, Direction direction) {
    TurningPageVertical* book = self.Get();
    book->BeginTurn(direction);
    float f = 0.0f;
    for (;;) {
        book->ApplyTurnAt(direction, f);
        co_yield nullptr;
        // The book may have been destroyed while the routine was suspended, so the pointer is
        // fetched again after every yield.
        book = self.Get();
        if (!book) co_return;
        const float elapsed = book->Elapsed();
        f = book->m_AnimCurve.Evaluate(elapsed);
        // The last f is not applied: ConcludeTurn sets the end pose itself, so the turn ends
        // exactly there even if the curve does not end at 1.
        if (elapsed >= 1.0f) break;
    }
    book->ConcludeTurn(direction);
}

void TurningPageVertical::StartTurn(Direction direction) {
    // Must come before BeginTurn: a hide left pending from an earlier turn would otherwise switch
    // off the mask and shadow of this one when it is carried out.
    HidePendingParts();
    direction_ = direction;
    // An inactive or disabled book makes the whole turn in this call, so the page still changes
    // but without animation.
    if (!isActiveAndEnabled()) {
        BeginTurn(direction);
        ConcludeTurn(direction);
        return;
    }
    turn_ = StartRoutine(TurnRoutine(engine::Ref<TurningPageVertical>(this), direction));
}

void TurningPageVertical::BeginTurn(Direction direction) {
    m_isTurning = true;
    const int32_t n = m_CurrentPageIndex;
    if (direction == Direction::Forward) {
        // Turning from page 0 to 1, n is 1: the next-page image shows 1 and the turning front
        // still shows 0.
        ShowPage(m_NextPage.Get(), n);
        ShowPage(FrontImage(direction), n - 1);
        SetActive(m_TurningMask_R.Get(), true);
        SetActive(m_PageShadow_R.Get(), true);
    } else {
        // Turning back from page 2 to 1, n is 1: the front brings in 1 while the next-page image
        // shows 2, the page being left.
        ShowPage(FrontImage(direction), n);
        ShowPage(m_NextPage.Get(), n + 1);
        SetActive(m_TurningMask_L.Get(), true);
        SetActive(m_PageShadow_L.Get(), true);
    }
    startTime_ = engine::Time::time();
    // Makes Elapsed a fraction of the turn rather than seconds: a turn time of 0.5 gives a rate of
    // 2, so 0.25 seconds in it returns 0.5.
    rate_ = m_TurnTime > 0.0f ? 1.0f / m_TurnTime : 0.0f;
}

float TurningPageVertical::Elapsed() const {
    if (rate_ <= 0.0f) return 1.0f;  // no duration: the turn ends at its next step
    return static_cast<float>(engine::Time::time() - startTime_) * rate_;
}

void TurningPageVertical::ApplyTurnAt(Direction direction, float f) const {
    const TurnPose& pose = PoseOf(static_cast<int>(direction));
    ApplyRotations(PiecesOf(*this, direction == Direction::Forward),
                   engine::Quaternion::Lerp(pose.turningFrom, pose.turningTo, f),
                   engine::Quaternion::Lerp(pose.frontMaskFrom, pose.frontMaskTo, f),
                   engine::Quaternion::Lerp(pose.frontPageFrom, pose.frontPageTo, f));
}

void TurningPageVertical::ApplyEndRotations(Direction direction) const {
    const TurnPose& pose = PoseOf(static_cast<int>(direction));
    ApplyRotations(PiecesOf(*this, direction == Direction::Forward), pose.turningTo, pose.frontMaskTo,
                   pose.frontPageTo);
}

// The common end of every turn, whether the routine ran out, was cut short or never started.
void TurningPageVertical::ConcludeTurn(Direction direction) {
    ApplyEndRotations(direction);
    HideOrDefer(direction);
    m_isTurning = false;
    turn_ = 0;
}

void TurningPageVertical::EndTurnNow() {
    if (!m_isTurning) return;
    // Stopped first, because ConcludeTurn zeroes turn_; a stopped routine does not reach its own
    // ConcludeTurn, so the call below does that work.
    if (turn_ != 0) StopRoutine(turn_);
    ConcludeTurn(direction_);
}

void TurningPageVertical::HideOrDefer(Direction direction) {
    // Switching a child off while the engine walks this object's deactivation would skip that child's
    // own disable hooks, so a hidden book leaves it to OnEnable.
    if (sceneObject()->activeInHierarchy()) {
        HideTurningParts(direction);
    } else {
        hidePending_[static_cast<int>(direction)] = true;
    }
}

void TurningPageVertical::HideTurningParts(Direction direction) {
    // Cleared here so that a later OnEnable does not hide the parts a second time.
    hidePending_[static_cast<int>(direction)] = false;
    const Pieces p = PiecesOf(*this, direction == Direction::Forward);
    SetActive(p.turningMask, false);
    SetActive(p.pageShadow, false);
}

void TurningPageVertical::HidePendingParts() {
    // While the book is still inactive in the hierarchy the flags are kept for a later call.
    if (!sceneObject()->activeInHierarchy()) return;
    for (Direction d : {Direction::Forward, Direction::Backward}) {
        if (hidePending_[static_cast<int>(d)]) HideTurningParts(d);
    }
}

void TurningPageVertical::ShowPage(engine::RawImage* image, int32_t page) const {
    if (!image) return;
    const bool inRange = page >= 0 && page < static_cast<int32_t>(m_PageTexutures.size());
    image->SetTexture(inRange ? m_PageTexutures[static_cast<size_t>(page)] : nullptr);
}

engine::RawImage* TurningPageVertical::FrontImage(Direction direction) const {
    engine::RectTransform* front =
        direction == Direction::Forward ? m_FrontPage_R.Get() : m_FrontPage_L.Get();
    return front ? front->sceneObject()->GetComponent<engine::RawImage>() : nullptr;
}
