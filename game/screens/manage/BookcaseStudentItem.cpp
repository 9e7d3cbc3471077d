// The collection book's student cell.
#include "screens/manage/BookcaseStudentItem.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"

namespace {
// Fills a cell from a student's table row and the player's unlock record, and opens the student's
// pop-up on a tap. SetData may be called again on a recycled cell, so it sets the colours and the
// name on each fill.
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void BookcaseStudentItem::OnInit(const ObjectArray& /*parameters*/) {
    mIcon = GetComponentByName<AtlasImage>("Icon");
    mName = GetComponentByName<engine::Text>("Name");
    ClickEventTriggerListener::Get(sceneObject(), "click", false)->onClick =
        engine::Action::Bind<&BookcaseStudentItem::OnClick>(this);
}

void BookcaseStudentItem::SetData(int32_t studentId) {
    // The cell may be filled before it was initialised; Init binds the icon and label used below.
    if (!HasInited()) Init();
    mStudentId = studentId;
    mCfg = ConfigManager::Instance().GetStudenCfg(studentId);
    const bool met = PlayerData::Instance().IsStudentUnlock(studentId);
    if (AtlasImage* icon = mIcon.Get(); icon && mCfg) {
        icon->spriteName("StudentIcon$" + mCfg->Icon);
        icon->SetNativeSize();
        // Tinting the sprite black keeps its outline and hides the picture.
        icon->SetColor(met ? kWhite : kSilhouette);
    }
    if (engine::Text* name = mName.Get()) {
        name->SetText(met && mCfg ? mCfg->Name : "???");
        name->SetColor(kWhite);
    }
    Show();
}

void BookcaseStudentItem::OnClick() {
    BaseUI* info = UIManager::Instance().AddView("UIStudentInfo");
    if (info == nullptr) return;
    info->Init();
    info->Show({mStudentId});
}
