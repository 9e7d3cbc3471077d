// The start-up's call into the main HUD at the end of the last curtain's hold.
#include "screens/main/MainAfterLoading.h"

#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"

void MainAfterLoading() {
    if (UIMain* main = UIManager::Instance().TryGetView<UIMain>()) main->AfterLoading();
}
