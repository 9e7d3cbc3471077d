// Comparing a replay's checksums with a recorded stream: a recorded sum holds until the next one, the
// first frame that differs is kept (and nothing after it), and frames past the session are not compared.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/StateSumCheck.h"

namespace engine {
namespace {

// The recorded stream: 10 at frames 2..4, 20 at 5..6, 30 from 7 to the session's end at frame 9.
StateSumCheck Recorded() {
    return StateSumCheck({{2, 10}, {5, 20}, {7, 30}}, 9);
}

// Replays `sums` from frame 1 on; the frame of the first difference, 0 for none.
int64_t FirstDifference(const std::vector<uint64_t>& sums) {
    StateSumCheck check = Recorded();
    for (size_t i = 0; i < sums.size(); ++i) check.Note(static_cast<int64_t>(i) + 1, sums[i]);
    return check.firstDifference() ? check.firstDifference()->frame : 0;
}

TEST(StateSumCheckTest, TheFirstFrameThatDiffersIsFound) {
    struct Case {
        std::vector<uint64_t> sums;  // frames 1, 2, ...
        int64_t differsAt;
    };
    const Case cases[] = {
        {{99, 10, 10, 10, 20, 20, 30, 30, 30}, 0},     // frame 1 comes before the stream
        {{0, 10, 10, 10, 20, 20, 30, 30, 30, 77}, 0},  // frame 10 is past the session
        {{0, 10, 10, 11, 20, 20, 30, 30, 30}, 4},      // a sum that holds is still compared
        {{0, 10, 10, 10, 10, 20, 30, 30, 30}, 5},      // a change that came a frame late
        {{0, 10, 10, 10, 20, 20, 20, 30, 30}, 7},
        {{0, 10, 10, 10, 20, 20, 30, 30, 31}, 9},  // the last frame of the session
        {{0, 11, 12, 13, 14, 15, 16, 17, 18}, 2},  // only the first is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sums));
        EXPECT_EQ(FirstDifference(c.sums), c.differsAt);
    }
}

TEST(StateSumCheckTest, TheDifferenceKeepsBothSumsAndLaterFramesAnswerFalse) {
    StateSumCheck check = Recorded();
    EXPECT_TRUE(check.Note(2, 10));
    EXPECT_TRUE(check.Note(5, 20));  // frames may be skipped
    EXPECT_FALSE(check.Note(6, 21));
    ASSERT_TRUE(check.firstDifference());
    EXPECT_EQ(check.firstDifference()->frame, 6);
    EXPECT_EQ(check.firstDifference()->recorded, 20u);
    EXPECT_EQ(check.firstDifference()->replayed, 21u);
    EXPECT_FALSE(check.Note(7, 30)) << "the replay has left its session for good";
    EXPECT_EQ(check.firstDifference()->frame, 6);
}

}  // namespace
}  // namespace engine
