// One car of red light, green light: the player's or a computer's, its speed per frame, its one draw per
// red phase (computer cars) and its explosion.
#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"
#include "screens/exam/WoodenManGameNode.h"

class ParticlePoolService;

enum class EWoodenManItemStatus { ALIVE = 0, DEAD = 1, PRE_DEAD = 2, PASSED = 3 };

class WoodenManItem : public BaseItem {
public:
    static constexpr const char* kExplosion = "Map/UI/explode_minigame";

    void SetData(bool isAI);
    void DoAccelerate();
    void DoSlowDown();
    void OnTick(const WoodenManGameNode& node);
    void Dead() { Status = EWoodenManItemStatus::DEAD; }
    // A car at the end line stops and leaves the red-light check, as a destroyed one does.
    void Pass() { Status = EWoodenManItemStatus::DEAD; }
    void ShowDestoryPPS();
    void Clear();
    bool IsAI() const { return mIsAI; }
    const std::string& FigureSprite() const;

    EWoodenManItemStatus Status = EWoodenManItemStatus::ALIVE;
    float Speed = 0.0f;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void MoveUp();

    engine::Ref<AtlasImage> mFigureImg;
    bool mIsAI = false;
    bool mIsCheckedAIDead = false;
    bool mIsAIWillBeDead = false;
    engine::Ref<ParticlePoolService> mDestoryPPS;
};
