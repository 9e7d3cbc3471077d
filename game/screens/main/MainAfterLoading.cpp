// The start-up's call into the main HUD at the end of the last curtain's hold.
#include "screens/main/MainAfterLoading.h"

#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"

void MainAfterLoading() {
    BaseUI* main = UIManager::Instance().TryGetView("UIMain");
    if (main == nullptr) return;
    // Joined at merge: static_cast<UIMain*>(main)->AfterLoading(), the HUD's opening sign and pop-ups.
}
