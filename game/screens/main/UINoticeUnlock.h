// The unlock pop-up for a new staff member or student kind: picture, name, description and what it
// brings; it stays until the player taps outside it, and is made afresh after every close.
#pragma once

#include <string>

#include "data/player/ItemType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

struct StaffCfg;
struct StudentCfg;

class UINoticeUnlock : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;

    // Parameters [ItemType, id text]. Opens the pop-up unless the tutorial runs or the staff and
    // student notices are locked; a pop-up already shown keeps what it shows.
    static void ShowNotice(const ObjectArray& parameters);

    ItemType ShownType() const { return _itemType; }
    const std::string& ShownId() const { return _itemId; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void PulseCloseTips();
    void KillCloseTips();
    void FillStudent();
    void FillStaff();
    static std::string StaffBuffLine(const StaffCfg& row);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
    static void SetPicture(const engine::Ref<AtlasImage>& image, const std::string& sprite);
    static void SetActive(const engine::Component* component, bool active);

    engine::Ref<engine::Text> _itemNameText;
    engine::Ref<engine::Text> _itemDesText;
    engine::Ref<AtlasImage> _itemImage;
    engine::Ref<engine::Text> _reward1NameText;
    engine::Ref<engine::Text> _reward1CountText;
    engine::Ref<AtlasImage> _reward1Image;
    engine::Ref<engine::Text> _reward2NameText;
    engine::Ref<engine::Text> _reward2CountText;
    engine::Ref<AtlasImage> _reward2Image;
    engine::Ref<engine::SceneObject> _dian2;
    engine::Ref<engine::SceneObject> _unlockTextGo;
    engine::Ref<engine::Text> _unlockText;
    engine::Ref<engine::Text> _closeTips;
    ItemType _itemType = ItemType::Ornament;
    std::string _itemId;
    std::string carstr;
};
