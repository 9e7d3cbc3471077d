// The unlock pop-up, filled by the kind it shows: a student kind lists the cars it wishes for, a staff
// member its popularity reward and its buff line; ornaments and cars never reach it.
#include "screens/main/UINoticeUnlock.h"

#include <any>
#include <charconv>

#include "data/config/ConfigManager.h"
#include "data/config/SystemConst.h"
#include "data/player/PlayerData.h"
#include "data/player/StaffType.h"
#include "engine/serial/Json.h"
#include "engine/text/Format.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "guide/GuideManager.h"
#include "screens/main/HudOrder.h"

namespace {
// Checks whether a notice may appear, then fills one panel for the item type it is given.
// ShowNotice passes its parameters through Show to OnShown, which stores type and id and calls the
// matching fill method; these look up the config row and write to the widgets that OnInit found.
// The closing hint pulses without end from OnShown on, so both hiding and destroying stop it.
constexpr float kTipsSeconds = 2.0f;

// Text that does not start with a number gives 0, and so does one too large for int32_t, because
// from_chars then leaves value untouched. Trailing characters are ignored: "12a" reads as 12.
int32_t ToInt(const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A wished-car cell is the JSON text "[carId, weight]"; 0 when it does not read.
int32_t WishedCarId(const std::string& cell) {
    // The last argument turns exceptions off: malformed text yields a value that fails the array
    // test below instead of throwing. A cell "[1003, 5]" gives 1003.
    const engine::Json json = engine::Json::parse(cell, nullptr, false);
    if (!json.is_array() || json.empty() || !json[0].is_number_integer()) return 0;
    return json[0].get<int32_t>();
}
}  // namespace

// Both checks come before AddView, so a suppressed notice does not load the panel. Without
// PlayerData the unlock state cannot be read, and the notice is dropped.
void UINoticeUnlock::ShowNotice(const ObjectArray& parameters) {
    if (GuideManager::HasInstance() && GuideManager::Instance().IsWorking()) return;
    if (!PlayerData::HasInstance() ||
        !PlayerData::Instance().IsSystemUnlocked(SystemConst::STU_STAFF_NOTICE, false))
        return;
    UINoticeUnlock* panel = UIManager::Instance().AddView<UINoticeUnlock>();
    if (panel == nullptr) return;
    panel->Init();
    panel->Show(parameters);
}

void UINoticeUnlock::OnInit(const ObjectArray& /*parameters*/) {
    auto text = [this](const char* path) {
        return engine::Ref<engine::Text>(GetComponentByName<engine::Text>(path));
    };
    auto image = [this](const char* path) {
        return engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>(path));
    };
    _itemNameText = text("BG/Top/ItemNameText");
    _itemDesText = text("BG/Top/ItemDes");
    _itemImage = image("BG/Top/BG/ItemImage");
    _reward1NameText = text("BG/Bottom/Dian1/RewardText1");
    _reward1CountText = text("BG/Bottom/Dian1/RewardCountText1");
    _reward1Image = image("BG/Bottom/Dian1/CurrencyImage1");
    _reward2NameText = text("BG/Bottom/Dian2/RewardText2");
    _reward2CountText = text("BG/Bottom/Dian2/RewardCountText2");
    _reward2Image = image("BG/Bottom/Dian2/CurrencyImage2");
    _dian2 = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/Bottom/Dian2"));
    _unlockTextGo = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BG/UnlockText"));
    _unlockText = text("BG/UnlockText/Text");
    _closeTips = text("BG/CloseTips");
}

void UINoticeUnlock::OnShown(const ObjectArray& parameters) {
    AddBlackMask(true, kMaskAlpha);
    PulseCloseTips();
    HudOrder::PlaceRightAfterHud(*this);
    // The pointer form of any_cast gives null on a type mismatch, so a wrong parameter leaves the
    // field as it was. The id has to be passed as a std::string; a plain character pointer does
    // not match.
    if (parameters.size() >= 2) {
        if (const auto* type = std::any_cast<ItemType>(&parameters[0])) _itemType = *type;
        if (const auto* id = std::any_cast<std::string>(&parameters[1])) _itemId = *id;
    }
    // FillStudent appends to this text, so it must start again from the prefix at each showing or
    // the cars would pile up.
    carstr = "喜欢车辆 ";
    if (_itemType == ItemType::Student) FillStudent();
    if (_itemType == ItemType::Staff) FillStaff();
    BaseUI::OnShown(parameters);
}

void UINoticeUnlock::OnHide(const ObjectArray& parameters) {
    KillCloseTips();
    BaseUI::OnHide(parameters);
}

// Stops the pulse here as well, for a panel that is destroyed without having been hidden.
void UINoticeUnlock::OnDestroy() {
    KillCloseTips();
    BaseUI::OnDestroy();
}

void UINoticeUnlock::PulseCloseTips() {
    engine::Text* tips = _closeTips.Get();
    if (tips == nullptr) return;
    TweenExtend::DOKillEx(tips);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    TweenExtend::DOFadeEx(tips, 1.0f, kTipsSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void UINoticeUnlock::KillCloseTips() {
    if (engine::Text* tips = _closeTips.Get()) TweenExtend::DOKillEx(tips);
}

// Uses the first reward line alone, as one text naming the cars; the second line and the first
// line's count and picture are switched off. An unknown id leaves the name, description and
// picture unset.
void UINoticeUnlock::FillStudent() {
    if (engine::SceneObject* line = _dian2.Get()) line->SetActive(false);
    SetText(_unlockText, "解锁了新学员！");
    SetActive(_reward1CountText.Get(), false);
    SetActive(_reward1Image.Get(), false);
    ConfigManager& config = ConfigManager::Instance();
    const StudentCfg* row = config.GetStudenCfg(ToInt(_itemId));
    if (row == nullptr) return;
    for (size_t i = 0; i < row->TargetCars.size(); ++i) {
        const CarCfg* car = config.GetCarCfg(WishedCarId(row->TargetCars[i]));
        if (car != nullptr) carstr += car->Brand + car->Model;
        // The comma depends on the position in the list: two known cars A and B read "A,B", with
        // none after the last.
        if (i + 1 < row->TargetCars.size()) carstr += ",";
    }
    SetText(_reward1NameText, carstr);
    SetPicture(_itemImage, "StudentIcon$" + row->Icon);
    SetText(_itemDesText, row->Desc);
    SetText(_itemNameText, row->Name);
}

// Switches on the parts that FillStudent switches off, so the result does not depend on what was
// filled before. Staff rows are looked up by the id text itself, whereas student ids are first
// turned into a number.
void UINoticeUnlock::FillStaff() {
    SetText(_unlockText, "解锁了新员工！");
    if (engine::SceneObject* line = _dian2.Get()) line->SetActive(true);
    const StaffCfg* row = ConfigManager::Instance().GetStaffCfg(_itemId);
    if (row == nullptr) return;
    SetText(_itemNameText, row->Name);
    SetText(_itemDesText, row->Des);
    SetPicture(_itemImage, "StaffIcon$" + row->Icon);
    SetText(_reward1NameText, "奖励知名度");
    SetActive(_reward1CountText.Get(), true);
    SetActive(_reward1Image.Get(), true);
    SetText(_reward1CountText, "+" + std::to_string(row->LevelUpReward));
    SetPicture(_reward1Image, "icon_zhimingdu");
    SetText(_reward2NameText, StaffBuffLine(*row));
}

// The staff type decides which values go into BuffDes: RepairMan and Marmot take two, in the order
// given here, and the others take Buff if the text contains {0}. A text without that mark is
// returned unchanged.
std::string UINoticeUnlock::StaffBuffLine(const StaffCfg& row) {
    const auto type = static_cast<StaffType>(row.Type);
    if (type == StaffType::RepairMan)
        return engine::Format(row.BuffDes, row.RecoverRepairTime, row.RepairCount);
    if (type == StaffType::Marmot) return engine::Format(row.BuffDes, row.WorkTime, row.RestTime);
    if (row.BuffDes.find("{0}") != std::string::npos) return engine::Format(row.BuffDes, row.Buff);
    return row.BuffDes;
}

void UINoticeUnlock::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void UINoticeUnlock::SetPicture(const engine::Ref<AtlasImage>& image, const std::string& sprite) {
    if (AtlasImage* i = image.Get()) {
        // The sprite has to be set first, because SetNativeSize takes its size from the current
        // one.
        i->spriteName(sprite);
        i->SetNativeSize();
    }
}

void UINoticeUnlock::SetActive(const engine::Component* component, bool active) {
    if (component != nullptr && component->sceneObject() != nullptr)
        component->sceneObject()->SetActive(active);
}
