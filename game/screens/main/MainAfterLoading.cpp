// The start-up's call into the main HUD at the end of the last curtain's hold.
#include "screens/main/MainAfterLoading.h"

#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"

void MainAfterLoading() {
    UIMain* main = UIManager::Instance().TryGetView<UIMain>();
    if (main == nullptr) return;
    // Joined at merge: main->AfterLoading(), the HUD's opening sign and its pop-ups.
}
