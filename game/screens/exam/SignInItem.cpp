// The sign-in dialog's day cell: marks by today's day and the reward of its row, drawn by kind.
#include "screens/exam/SignInItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/PropNode.h"
#include "engine/text/Format.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/GameUtils.h"
#include "simulation/world/GameCtrl.h"

namespace {

constexpr const char* kTodayCountColor = "FAEB84FF";

// Entries 0, 1 and 2 are read here as the reward's kind, id and count. A row that is too short
// reads as 0, so {1, 5} gives a count of 0.
int32_t BoundAt(const SignInCfg& row, size_t i) {
    return row.Bounds.size() > i ? row.Bounds[i] : 0;
}

// Switches the object only when its state really changes, and ignores an empty reference.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool on) {
    if (engine::SceneObject* obj = ref.Get(); obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

void SignInItem::OnInit(const ObjectArray& /*parameters*/) {
    mBGAfter = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BGAfter"));
    mBGBefore = engine::Ref<engine::SceneObject>(GetSceneObjectByName("BGBefore"));
    mIcon = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Icon"));
    mDayValue = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Day/Value"));
    mCount = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Count"));
    mSelected = engine::Ref<engine::SceneObject>(GetSceneObjectByName("Selected"));
    mGotFlag = engine::Ref<engine::SceneObject>(GetSceneObjectByName("GotFlag"));
    ClickEventTriggerListener::Get(sceneObject(), "click", false)->onClick =
        engine::Action::Bind<&SignInItem::OnClickSelf>(this);
}

void SignInItem::SetData(bool isNewbie, int32_t day) {
    Init();
    // The first week uses rows 1 to 7 and the regular week rows 8 to 14: day 3 reads row 3 for a
    // newbie and row 10 otherwise.
    const SignInCfg* row = ConfigManager::Instance().GetSignInCfg(isNewbie ? day : day + 7);
    if (row == nullptr) {
        // Without a row the cell is not redrawn or shown, and dropping the old row makes Cfg
        // return null and a tap do nothing.
        mCfg.reset();
        return;
    }
    // The row is copied, so the cell does not depend on the configuration's own storage. It has to
    // be set before ShowReward, which dereferences it unchecked.
    mCfg = *row;
    ShowMarks(day);
    if (engine::Text* value = mDayValue.Get())
        value->SetText(engine::Format("第{0}天", GameUtils::ConverArabNumber2Chinese(day)));
    ShowReward();
    Show();
}

// Everything is derived from today's day number, not from a record for each day. With today 4 and
// already signed, days 1 to 4 carry the got flag, day 4 is also selected, and days 5 to 7 have the
// BGAfter background. Without runtime data the cell assumes day 1, not yet signed.
void SignInItem::ShowMarks(int32_t day) {
    const RuntimeProperty* runtime = PlayerData::Instance().RuntimeInfo();
    const int32_t today = runtime ? runtime->TodaySignDay : 1;
    const bool signedToday = runtime && runtime->IsSignToday;
    SetActive(mSelected, day == today);
    SetActive(mGotFlag, day < today || (day == today && signedToday));
    if (engine::Text* count = mCount.Get())
        count->SetColor(day == today ? GameUtils::ConverHexToColor(kTodayCountColor)
                                     : engine::Color::White());
    SetActive(mBGAfter, day > today);
    SetActive(mBGBefore, day <= today);
}

// The icon and the text of the row's reward, by its kind (a prop, a staff member, a car, an ornament).
void SignInItem::ShowReward() {
    // Precondition: mCfg holds a row, as SetData ensures before calling.
    const SignInCfg& row = *mCfg;
    AtlasImage* icon = mIcon.Get();
    engine::Text* count = mCount.Get();
    if (icon == nullptr || count == nullptr) return;
    if (engine::RectTransform* rt = icon->sceneObject()->rectTransform()) {
        // A missing coordinate counts as 0, so a row without IconPos puts the icon at its anchor.
        const float x = row.IconPos.size() > 0 ? row.IconPos[0] : 0.0f;
        const float y = row.IconPos.size() > 1 ? row.IconPos[1] : 0.0f;
        rt->SetAnchoredPosition({x, y});
        rt->SetLocalScale(glm::vec3(row.IconScale));
    }
    ConfigManager& config = ConfigManager::Instance();
    const int32_t id = BoundAt(row, 1);
    // A kind not listed here keeps the icon and text the cell had before. A prop writes its count
    // even when its own row is missing, while the other kinds write nothing in that case.
    switch (static_cast<EAssetsType>(BoundAt(row, 0))) {
        case EAssetsType::PROP:
            if (const PropCfg* prop = config.GetPropCfg(id))
                icon->spriteName(engine::Format("{0}${1}", prop->AtlasRes, prop->IconRes));
            count->SetText("x" + std::to_string(BoundAt(row, 2)));
            break;
        case EAssetsType::STAFF:
            // For staff the id is a staff type, and the picture and name are those of level 1.
            if (const StaffCfg* staff = config.GetStaffCfgByTypeAndLevel(id, 1)) {
                icon->spriteName("StaffHeadIcon$" + staff->BigHeadIcon);
                count->SetText(staff->Name);
            }
            break;
        case EAssetsType::CAR:
            if (const CarCfg* car = config.GetCarCfg(id)) {
                icon->spriteName("CarIcon$" + car->Icon);
                count->SetText(car->Brand + "  " + car->Model);
            }
            break;
        case EAssetsType::ORNAMENT:
            // An ornament is found by the row's OrnamentId; the id from Bounds plays no part.
            if (const OrnamentCfg* ornament = config.GetOrnamentCfg(row.OrnamentId)) {
                icon->spriteName(engine::Format("Ornament{0}${1}", ornament->Level, ornament->Icon));
                count->SetText(ornament->OrnamentName);
            }
            break;
        default:
            break;
    }
    // Comes after the switch because the native size is that of the sprite just chosen.
    icon->SetNativeSize();
}

void SignInItem::OnClickSelf() {
    if (!mCfg) return;
    // The node is a local passed by address, so the pointer is good only until this method
    // returns.
    const PropNode node{static_cast<EAssetsType>(BoundAt(*mCfg, 0)), BoundAt(*mCfg, 1), BoundAt(*mCfg, 2), 0,
                        mCfg->OrnamentId};
    GameCtrl::Instance().ShowPropInfo(&node);
}
