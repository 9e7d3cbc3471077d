// A car of red light, green light: set-up, acceleration and braking, the tick and the explosion.
#include "screens/exam/WoodenManItem.h"

#include <algorithm>
#include <string>

#include "data/config/GameConst.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/SceneObjectManager.h"
#include "screens/exam/MiniGameSettlement.h"

namespace {
// Moves one car up its lane by Speed units per frame and decides whether a computer's car stops at
// red. SetData prepares the car for a game, then OnTick runs each frame with the shared light
// phase. The player's speed is set from outside through DoAccelerate and DoSlowDown before the
// tick, while a computer's car calls them itself. The screen reads Speed after the tick to choose
// whom to shoot, so a car that brakes to 0 within its tick survives.
float RangeAt(const std::vector<float>& range, size_t i) { return i < range.size() ? range[i] : 0.0f; }
}  // namespace

void WoodenManItem::OnInit(const ObjectArray& /*parameters*/) {
    mFigureImg = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Figure"));
}

void WoodenManItem::SetData(bool isAI) {
    Init();
    mIsAI = isAI;
    if (AtlasImage* figure = mFigureImg.Get()) {
        // The upper end of DrawInt is left out, so computer cars get "car1" to "car4"; the
        // player's is plain "car".
        figure->spriteName(isAI ? "car" + std::to_string(MiniGameSettlement::DrawInt(1, 5)) : std::string("car"));
        figure->SetNativeSize();
        // The car takes its picture's size, and the screen uses the car's height to decide when it
        // has crossed the end line.
        if (engine::RectTransform* own = sceneObject()->rectTransform())
            own->SetSizeDelta(figure->sceneObject()->rectTransform()->sizeDelta());
    }
    // Cars come from a pool, so status, speed and the red-light draw of the last game must be
    // cleared.
    Status = EWoodenManItemStatus::ALIVE;
    Speed = 0.0f;
    mIsCheckedAIDead = mIsAIWillBeDead = false;
    Show();
}

void WoodenManItem::DoAccelerate() {
    const float max = GameConst::WOODEN_MAN_MAX_SPEED();
    if (mIsAI) {
        const std::vector<float>& range = GameConst::WOODEN_MAN_AI_ACC_RANGE();
        Speed += GameConst::WOODEN_MAN_AI_ACC() * MiniGameSettlement::DrawFloat(RangeAt(range, 0), RangeAt(range, 1));
        // Keeps a computer's car rolling when the draw leaves it at or below 0.
        if (Speed <= 0.0f) Speed = GameConst::WOODEN_MAN_AI_ACC() * MiniGameSettlement::DrawFloat(0.1f, 0.2f);
    } else if (Speed < max) {
        Speed += GameConst::WOODEN_MAN_PLAYER_ACC();
    }
    Speed = std::min(Speed, max);
}

void WoodenManItem::DoSlowDown() {
    if (Speed <= 0.0f) return;
    // A computer's car stops in one frame, the player's by steps: from 0.5 with a step of 0.2 it
    // goes to 0.3, 0.1 and 0, so the player must let go before red.
    Speed = mIsAI ? 0.0f : std::max(0.0f, Speed - GameConst::WOODEN_MAN_PLAYER_ACC_ANTI());
}

void WoodenManItem::OnTick(const WoodenManGameNode& node) {
    if (Status == EWoodenManItemStatus::DEAD || Status == EWoodenManItemStatus::PASSED) return;
    if (!mIsAI) {
        if (Speed > 0.0f) MoveUp();
        return;
    }
    if (node.GameStatus == EWoodenManGameStatus::STOP) {
        if (!mIsCheckedAIDead) {
            mIsCheckedAIDead = true;
            // With a chance of 0.3, a draw of 0.25 dooms the car: it keeps its speed and is shot
            // in this same frame. A draw of 0.6 brakes it to 0.
            mIsAIWillBeDead = MiniGameSettlement::DrawUnit() <= GameConst::WOODEN_MAN_AI_DEAD_PROP();
        }
        if (!mIsAIWillBeDead) DoSlowDown();
    } else if (node.GameStatus == EWoodenManGameStatus::RUN) {
        // Green clears the draw, so the next red decides anew.
        mIsCheckedAIDead = mIsAIWillBeDead = false;
        DoAccelerate();
    }
    MoveUp();
}

void WoodenManItem::MoveUp() {
    if (engine::RectTransform* rt = sceneObject()->rectTransform())
        rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(0.0f, Speed));
}

void WoodenManItem::ShowDestoryPPS() {
    if (!mDestoryPPS.Get())
        mDestoryPPS = engine::Ref<ParticlePoolService>(
            SceneObjectManager::Instance().AddEffect(kExplosion, &sceneObject()->transform(), true, true));
    if (ParticlePoolService* pps = mDestoryPPS.Get()) pps->Play();
}

void WoodenManItem::Clear() {
    if (ParticlePoolService* pps = mDestoryPPS.Get()) pps->StopAndDestroy();
    // Emptying the Ref makes a second Clear harmless and lets the next explosion load its own
    // effect.
    mDestoryPPS = {};
}

const std::string& WoodenManItem::FigureSprite() const {
    static const std::string none;
    const AtlasImage* figure = mFigureImg.Get();
    return figure ? figure->spriteName() : none;
}
