// The student kind pop-up, opened by the collection book's student cells, met kinds or not.
#include "screens/manage/UIStudentInfo.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "simulation/students/Student.h"

namespace {
// Shows one student kind, chosen by an int32_t id in the first show parameter. OnInit looks the
// widgets up once; OnShown turns the id into a config row and either hides the pop-up or passes
// the row to Fill. Fill asks the player data whether the kind has been met and masks picture, name
// and description by that, while the two static text builders depend on the row and the config
// tables alone.
constexpr const char* kNoBreakSpace = "\u00A0";
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Black at full alpha: the tint takes the picture's colours away but keeps its outline visible.
const engine::Color kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void UIStudentInfo::OnInit(const ObjectArray& /*parameters*/) {
    mIcon = GetComponentByName<AtlasImage>("BG/IconBG/Icon");
    mName = GetComponentByName<engine::Text>("BG/Name");
    mDesc = GetComponentByName<engine::Text>("BG/Desc");
    mNeedCar = GetComponentByName<engine::Text>("BG/NeedCar/Value");
    mNeedPopularity = GetComponentByName<engine::Text>("BG/NeedStoreLevel/Value");
    AddBlackMask(true, kMaskAlpha, engine::Action::FromLambda([this] { Hide(); }, this));
}

void UIStudentInfo::OnShown(const ObjectArray& parameters) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a missing,
    // mistyped or unknown id ends in the same null row below.
    const int32_t* id = parameters.empty() ? nullptr : std::any_cast<int32_t>(&parameters[0]);
    const StudentCfg* row = id ? ConfigManager::Instance().GetStudenCfg(*id) : nullptr;
    if (row == nullptr) {
        // Leaves before BaseUI::OnShown and Fill, so no half-filled pop-up stays on screen.
        Hide();
        return;
    }
    BaseUI::OnShown(parameters);
    Fill(*row);
}

void UIStudentInfo::Fill(const StudentCfg& row) {
    const bool met = PlayerData::Instance().IsStudentUnlock(row.ID);
    if (AtlasImage* icon = mIcon.Get()) {
        icon->spriteName("StudentIcon$" + row.Icon);
        // Comes after the sprite is set, because the native size is that of the current sprite.
        icon->SetNativeSize();
        icon->SetColor(met ? kWhite : kSilhouette);
    }
    if (engine::Text* name = mName.Get()) name->SetText(met ? row.Name : "???");
    if (engine::Text* desc = mDesc.Get()) desc->SetText(met ? row.Desc : "???");
    // The two requirement lines are written whether or not the kind has been met, so the player
    // can see how to attract it.
    if (engine::Text* cars = mNeedCar.Get()) cars->SetText(WantedCarsText(row));
    if (engine::Text* popularity = mNeedPopularity.Get()) popularity->SetText(NeededPopularityText(row));
}

// Deliberate: the "," follows every entry but the last, also one that names no car.
std::string UIStudentInfo::WantedCarsText(const StudentCfg& row) {
    std::string text = std::string("需要购买车辆") + kNoBreakSpace;
    for (size_t i = 0; i < row.TargetCars.size(); ++i) {
        int32_t carId = 0;
        int32_t weight = 0;
        if (Student::ReadTargetCar(row.TargetCars[i], carId, weight))
            if (const CarCfg* car = ConfigManager::Instance().GetCarCfg(carId)) text += car->Brand + car->Model;
        // Comparing i + 1 with the size avoids size() - 1, which would wrap on an empty list.
        // Three entries of which the middle one names no known car give "A1,,B2".
        if (i + 1 < row.TargetCars.size()) text += ",";
    }
    return text;
}

std::string UIStudentInfo::NeededPopularityText(const StudentCfg& row) {
    const UnlockConditionCfg* condition = ConfigManager::Instance().GetUnlockConditionCfg(row.UnlockCondition);
    // A missing condition and a negative popularity both read as 0, so the text keeps its form
    // with a number in it.
    const int64_t need = condition && condition->NeedPopularity > 0 ? condition->NeedPopularity : 0;
    return engine::Format("需要知名度达到{0}", need);
}
