// The developer panel's buttons call the player data's own operations, so each grant goes through the
// same events, task counts and saves as play does.
#include "screens/manage/UICheat.h"

#include <charconv>
#include <string>

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "framework/ui/input/ClickEventTriggerListener.h"

namespace {
// Binds each button of the panel to a handler that calls the player data, the log viewer or a
// static speed value. OnInit does all the wiring through Bind, and afterwards the handlers run
// independently of one another. The only state kept between clicks is the speed field's reference,
// the student id list and the static speed.
constexpr const char* kClickSound = "click";
}  // namespace

void UICheat::OnInit(const ObjectArray& /*parameters*/) {
    Bind("FunctionZone/ConsoleBtn", engine::Action::Bind<&UICheat::OnClickConsole>(this));
    Bind("FunctionZone/Coin/Add10000", engine::Action::Bind<&UICheat::OnClickAddCoin>(this));
    Bind("FunctionZone/Gem/Add100", engine::Action::Bind<&UICheat::OnClickAddGem>(this));
    Bind("FunctionZone/Decoration/AllUnlock", engine::Action::Bind<&UICheat::OnClickAllOrnaments>(this));
    Bind("FunctionZone/Car/AllUnlock", engine::Action::Bind<&UICheat::OnClickAllCars>(this));
    Bind("FunctionZone/GameSpeed/SetSpeed", engine::Action::Bind<&UICheat::OnClickSetSpeed>(this));
    Bind("FunctionZone/ExamPeople/RandomSend", engine::Action::Bind<&UICheat::OnClickRandomGraduates>(this));
    mSpeedInput = engine::Ref<engine::InputField>(GetComponentByName<engine::InputField>("FunctionZone/GameSpeed/InputField"));
    AddBlackMask(true, kMaskAlpha);  // a tap on the mask gives the panel back (DestroySelf)
}

void UICheat::Bind(const char* path, engine::Action handler) {
    // A path that the panel does not hold is skipped, so the other buttons still work without it.
    if (engine::SceneObject* obj = GetSceneObjectByName(path))
        ClickEventTriggerListener::Get(obj, kClickSound, false)->onClick = std::move(handler);
}

void UICheat::OnClickConsole() {
    if (!engine::Engine::HasInstance()) return;
    if (auto* viewer = engine::Engine::Instance().FindObjectOfType<engine::LogViewer>()) viewer->Show();
}

void UICheat::OnClickAddCoin() { PlayerData::Instance().ChangedCoin(engine::Decimal(kAddCoins), true, true); }

void UICheat::OnClickAddGem() { PlayerData::Instance().ChangedPopularity(kAddPopularity, true, false); }

void UICheat::OnClickAllOrnaments() {
    ConfigManager& configs = ConfigManager::Instance();
    PlayerData& player = PlayerData::Instance();
    for (const std::string& type : configs.GetOrnamentTypeList()) {
        // Levels are tried from 1 until the table has no entry: a type with levels 1 to 5 stops at
        // 6. A gap in the numbering would end the loop early.
        for (int32_t level = 1; configs.GetOrnamentCfg(type, level) != nullptr; ++level) {
            player.UnlockOrUpgradeOrnament(type, level, true, true);
            // Each level is put in use right after its unlock, so the highest level is the last
            // one used.
            player.UseOrnament(type, level);
        }
    }
}

void UICheat::OnClickAllCars() {
    std::vector<std::string> ids;
    // The ids are gathered first, so the config map is no longer being walked while GetNewCar
    // runs. It takes the id as text, hence to_string.
    for (const auto& [id, car] : ConfigManager::Instance().CarCfgMap()) ids.push_back(std::to_string(car.ID));
    for (const std::string& id : ids) PlayerData::Instance().GetNewCar(id, true);
}

void UICheat::OnClickSetSpeed() {
    const engine::InputField* input = mSpeedInput.Get();
    if (input == nullptr || input->text().empty()) return;
    const std::string& text = input->text();
    int32_t speed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // The whole text must be one int32 number: "12" and "-3" pass, while "1.5", "2x", "+3" and a
    // leading space are refused, as is a value out of range. A refused text leaves the old speed
    // in place.
    if (ec != std::errc() || end != text.data() + text.size()) return;
    GAME_EXTRA_SPEED = speed;
}

void UICheat::OnClickRandomGraduates() {
    // The optional tells "not fetched yet" from "fetched but empty", so an empty list is not asked
    // for again.
    if (!mStudentIds) mStudentIds = ConfigManager::Instance().GetAllStudentIds();
    const std::vector<int32_t>& ids = *mStudentIds;
    if (ids.empty() || !engine::Engine::HasInstance()) return;
    engine::Random& random = engine::Engine::Instance().random();
    for (int32_t i = 0; i < kGraduates; ++i) {
        // The size is passed as the upper bound, which relies on Range leaving it out: with 4 ids
        // the pick must be 0 to 3. Draws are independent, so the same student kind can come up
        // more than once.
        const int32_t pick = random.Range(0, static_cast<int32_t>(ids.size()));
        PlayerData::Instance().AddGraduatesStudents({ids[static_cast<size_t>(pick)]});
    }
}
