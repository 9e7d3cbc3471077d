// The student kind pop-up: picture, name and description of a kind (a silhouette and "???" until the
// kind has been met), the cars such a student wants and the popularity at which the kind comes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

struct StudentCfg;

class UIStudentInfo : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;

    // "需要购买车辆", a no-break space, then brand and model of each target car joined by ",".
    static std::string WantedCarsText(const StudentCfg& row);
    // "需要知名度达到{0}" with the popularity of the kind's unlock condition (0 without one).
    static std::string NeededPopularityText(const StudentCfg& row);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    void Fill(const StudentCfg& row);

    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mName;
    engine::Ref<engine::Text> mDesc;
    engine::Ref<engine::Text> mNeedCar;
    engine::Ref<engine::Text> mNeedPopularity;
};
