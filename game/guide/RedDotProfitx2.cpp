// The double-profit button's checker. The HUD is looked up only in the expiry second.
#include "guide/RedDotProfitx2.h"

#include "data/player/PlayerData.h"
#include "framework/app/App.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"

void RedDotProfitx2::OnCheck() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    bool active = info && App::HasInstance() && info->DoubleProfitExpireTime == App::Instance()->NowUnixTime();
    if (active) {
        const UIMain* hud = UIManager::HasInstance() ? UIManager::Instance().TryGetView<UIMain>() : nullptr;
        active = hud && hud->Profitx2Red();
    }
    AfterCheck(active);
}
