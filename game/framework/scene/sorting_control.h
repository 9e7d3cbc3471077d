// Raises or lowers the drawing order of the sorting group on the child "car"; its template's
// animation calls LayerUp and LayerDown by name through animation events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"

class sorting_control : public engine::Component {
public:
    static constexpr int32_t kUpOrder = 100;
    static constexpr int32_t kDownOrder = 0;

    // "LayerUp" and "LayerDown", sent by animation events.
    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

protected:
    void Awake() override;

private:
    void LayerUp();
    void LayerDown();

    engine::Ref<engine::SortingGroup> mSG;
};
