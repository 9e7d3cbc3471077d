// The HUD's content files are what tools/gen-hud.py writes from its layout now.
#include <gtest/gtest.h>

#include <string>

#include "support/GeneratorCheck.h"

namespace {

TEST(HudContentTest, TheHudContentIsWhatItsGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-hud.py");
}

}  // namespace
