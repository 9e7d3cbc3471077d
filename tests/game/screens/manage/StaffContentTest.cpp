// The staff, delivery, batch-use and developer panels' templates and atlas are what tools/gen-staff.py
// writes from its layout now.
#include <gtest/gtest.h>

#include <string>

#include "support/GeneratorCheck.h"

namespace {

TEST(StaffContentTest, TheStaffScreensContentIsWhatItsGeneratorWrites) {
    testsupport::ExpectGeneratedFilesMatch("gen-staff.py");
}

}  // namespace
