// The developer panel of shortcuts: the log viewer, coins, popularity, every ornament level, every
// car, an extra game speed typed in a text field, and random graduates. Nothing in the game opens it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "framework/ui/BaseUI.h"

class UICheat : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.7f;
    static constexpr int32_t kAddCoins = 10000;
    static constexpr int32_t kAddPopularity = 100;
    static constexpr int32_t kGraduates = 10;
    // Written by the set-speed button; nothing in the game reads it.
    static inline int32_t GAME_EXTRA_SPEED = 0;

    engine::InputField* SpeedInput() const { return mSpeedInput.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClickConsole();
    void OnClickAddCoin();
    void OnClickAddGem();
    void OnClickAllOrnaments();
    void OnClickAllCars();
    void OnClickSetSpeed();
    void OnClickRandomGraduates();
    void Bind(const char* path, engine::Action handler);

    engine::Ref<engine::InputField> mSpeedInput;
    std::optional<std::vector<int32_t>> mStudentIds;  // fetched once
};
