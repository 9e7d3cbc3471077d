// The hand-over from the start-up's last curtain to the main HUD: run at the end of the curtain's
// hold, while the screen is still covered.
#pragma once

// The HUD's after-loading chain, when the HUD is loaded; nothing otherwise.
void MainAfterLoading();
