// The picture movie on its real templates: a story's rows grouped into strips and stacked, the
// pictures of a strip flying in from alternate sides together, and closing by a tap, which stops the
// flight, gives the textures back and runs the opener's callback once.
#include <gtest/gtest.h>

#include <vector>

#include "StartUpFixture.h"
#include "game/framework/ui/ViewsTestSupport.h"
#include "data/config/ConfigManager.h"
#include "engine/resources/Resources.h"
#include "screens/main/UIMovie.h"

namespace startuptest {
namespace {

// Checks the movie at three depths: static grouping and placement on hand-made rows, a booted view
// driven by stepped frames and taps, and the configured stories' textures in the real assets
// folder. A story's rows become strips, the movie holds one item per strip, and an item holds the
// images that fly in. Row makes the input for the tests that bypass the story table. In the view
// tests the callback is set before the showing, and frames must be stepped before positions or
// arrival counts change.
TheatreCfg Row(int32_t cgNo, const char* res, int32_t layer = 1) {
    TheatreCfg row;
    row.CGNo = cgNo;
    row.CGRes = res;
    row.CGLayer = layer;
    return row;
}

// Keeps just the number of rows in each strip, so a grouping can be compared with a plain list of
// sizes.
std::vector<size_t> Sizes(const std::vector<std::vector<TheatreCfg>>& strips) {
    std::vector<size_t> sizes;
    for (const auto& strip : strips) sizes.push_back(strip.size());
    return sizes;
}

// A row begins a new strip when its number rises: 1, 1, 2, 3, 3 gives strips of 2, 1 and 2 rows.
// In 1, 2, 1, 3 the second 1 joins the strip begun by 2, and 3 begins another. No rows give no
// strips.
TEST(UIMovieStripsTest, RowsFormStripsByRisingNumbersAndStackAroundTheMiddle) {
    struct Case {
        std::vector<int32_t> numbers;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {{1, 1, 2, 3, 3}, {2, 1, 2}},
        {{1, 2, 1, 3}, {1, 2, 1}},  // a lower number stays in the strip begun last
        {{2, 2}, {2}},
        {{0, 0, 1}, {2, 1}},  // a first row without a number still begins a strip
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<TheatreCfg> rows;
        // Name and layer are the same in every row, so nothing but the number can part them.
        for (int32_t n : c.numbers) rows.push_back(Row(n, "x"));
        EXPECT_EQ(Sizes(UIMovie::GroupStrips(rows)), c.sizes) << ::testing::PrintToString(c.numbers);
    }
    // Strips stand 480 apart around y = 0, the first one highest. Two strips lie at 240 and -240,
    // three at 480, 0 and -480.
    EXPECT_EQ(UIMovie::StripPosition(0, 1), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(UIMovie::StripPosition(0, 2), glm::vec2(0.0f, 240.0f));
    EXPECT_EQ(UIMovie::StripPosition(1, 2), glm::vec2(0.0f, -240.0f));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(UIMovie::StripPosition(i, 3), glm::vec2(0.0f, 480.0f - 480.0f * static_cast<float>(i)));
}

// Each test starts with the movie view added and initialised but not shown; Open shows it.
class UIMovieTest : public StartUpFixture {
protected:
    void SetUp() override {
        Boot();
        movie = Views().AddView<UIMovie>();
        ASSERT_NE(movie, nullptr);
        movie->Init({});
    }
    // Sets a new counting callback before every showing, because a closed showing has used up its
    // own.
    void Open(int32_t theatreId) {
        movie->SetCallBack(engine::Action::FromLambda([this] { ++callbacks; }, movie));
        movie->Show({theatreId});
    }
    static float X(const engine::RawImage* image) { return image->rectTransform()->anchoredPosition().x; }

    UIMovie* movie = nullptr;
    // Adds up over all showings of one test; Open does not reset it.
    int callbacks = 0;
};

// Story 101: rows CGNo 1 (layer 2), 1 (layer 1), 2: two strips of 2 and 1 pictures.
TEST_F(UIMovieTest, AStorysPicturesFlyInFromBothSidesAndStayUntilTapped) {
    Open(101);
    // Pictures start half of the screen width plus 680 away from the middle: on a screen 750 wide,
    // (750 + 680) / 2 = 715. Even indexes start at the negative side, odd ones at the positive
    // side.
    const float outside = (Views().SCREEN_SIZE().x + 680.0f) / 2.0f;
    ASSERT_EQ(movie->Items().size(), 2u);
    MovieItem* first = movie->Items()[0].Get();
    EXPECT_EQ(first->CachedRect()->anchoredPosition(), glm::vec2(0.0f, 240.0f));
    EXPECT_EQ(movie->Items()[1]->CachedRect()->anchoredPosition(), glm::vec2(0.0f, -240.0f));
    const auto& pictures = first->Images();
    // The row may hold more images than the strip has pictures, hence at least two here; the loop
    // below requires the surplus ones to be inactive.
    ASSERT_GE(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->texture()->name(), "movie_101_1") << "the highest layer first";
    EXPECT_EQ(pictures[1]->texture()->name(), "movie_101_2");
    EXPECT_EQ(X(pictures[0].Get()), -outside);
    EXPECT_EQ(X(pictures[1].Get()), outside);
    for (size_t i = 2; i < pictures.size(); ++i) EXPECT_FALSE(pictures[i]->sceneObject()->activeSelf());

    // The extra 0.1 s puts the check past the end of the flight, where the positions must be
    // exactly 0 and both strips counted as finished.
    StepSeconds(MovieItem::kFlyTime + 0.1f);
    EXPECT_EQ(X(pictures[0].Get()), 0.0f);
    EXPECT_EQ(X(pictures[1].Get()), 0.0f);
    EXPECT_EQ(movie->FinishedStrips(), 2);
    StepSeconds(3.0f);
    EXPECT_TRUE(movie->IsShow()) << "only a tap ends a showing";
    EXPECT_EQ(callbacks, 0);

    TapScreen();
    EXPECT_FALSE(movie->IsShow());
    EXPECT_EQ(callbacks, 1);
    // The item outlives the closing, so it can still be asked: its own count of loaded textures
    // must be zero, and the image must no longer point at a texture.
    EXPECT_EQ(first->LoadedTextureCount(), 0u);
    EXPECT_EQ(pictures[0]->texture(), nullptr);
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIMovieTest, ClosingMidFlightStopsThePicturesAndRunsTheCallbackOnce) {
    Open(102);
    // Three frames are enough to leave the start and too few to arrive, so the tap falls within
    // the flight.
    Step(3);
    MovieItem* first = movie->Items()[0].Get();
    // Read before the tap, so the exact comparison below also rules out movement while the tap is
    // handled.
    const float midway = X(first->Images()[0].Get());
    TapScreen();
    EXPECT_FALSE(movie->IsShow());
    EXPECT_EQ(callbacks, 1);
    // One second is longer than a whole flight, since a strip arrives within 0.5 s in a test
    // below. A flight still running would have brought the picture to 0 and counted its strip as
    // finished.
    StepSeconds(1.0f);
    EXPECT_EQ(X(first->Images()[0].Get()), midway) << "the flight was stopped";
    EXPECT_EQ(movie->FinishedStrips(), 0);
    EXPECT_EQ(callbacks, 1);

    // The next showing reuses the rows and starts afresh.
    Open(101);
    // The same item object serves the next showing, so its position must be set back to the start
    // and not continue from where the last flight stopped.
    EXPECT_EQ(movie->Items()[0].Get(), first);
    EXPECT_EQ(X(first->Images()[0].Get()), -(Views().SCREEN_SIZE().x + 680.0f) / 2.0f);
}

TEST_F(UIMovieTest, AStripWithMorePicturesThanItsRowCopiesTheFirstAndAlternatesSides) {
    Open(101);
    // In story 101 this strip has a single picture; giving it four rows forces it to add images.
    MovieItem* strip = movie->Items()[1].Get();
    // The same picture twice: loaded twice, given back twice without harm.
    const std::vector<TheatreCfg> rows = {Row(1, "movie_101_1"), Row(1, "movie_101_2"), Row(1, "movie_101_1"),
                                          Row(1, "movie_102_1")};
    int arrived = 0;
    // Fills the strip directly, past the movie, with its own arrival callback. That callback runs
    // once for the strip, not once for each of the four pictures.
    strip->SetData(rows, {0.0f, 0.0f}, 0.0f, engine::Action::FromLambda([&] { ++arrived; }, strip));
    const float outside = (Views().SCREEN_SIZE().x + 680.0f) / 2.0f;
    ASSERT_EQ(strip->Images().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(X(strip->Images()[i].Get()), i % 2 == 0 ? -outside : outside) << i;
        EXPECT_TRUE(strip->Images()[i]->sceneObject()->activeSelf()) << i;
    }
    // The two steps end 0.1 s before and 0.1 s after the flight time, which pins the arrival
    // between them.
    StepSeconds(MovieItem::kFlyTime - 0.1f);
    EXPECT_EQ(arrived, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(arrived, 1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(X(strip->Images()[i].Get()), 0.0f) << "all arrive together";
    TapScreen();
    // Index 2 shows the same picture as index 0, so this is the second of the two references given
    // back.
    EXPECT_EQ(strip->Images()[2]->texture(), nullptr);
    // Story 101 begins with the picture that was just released twice; it must load again under its
    // own name.
    Open(101);
    ASSERT_NE(movie->Items()[0]->Images()[0]->texture(), nullptr);
    EXPECT_EQ(movie->Items()[0]->Images()[0]->texture()->name(), "movie_101_1");
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIMovieTest, APictureThatDoesNotLoadIsLoggedAndTheStripStillFliesIn) {
    Open(101);
    MovieItem* strip = movie->Items()[1].Get();
    int arrived = 0;
    strip->SetData({Row(1, "no_such_picture")}, {0.0f, 0.0f}, 0.0f,
                   engine::Action::FromLambda([&] { ++arrived; }, strip));
    // Both messages are logged within SetData, before any frame is stepped. The count is asserted
    // first because the next lines index the list.
    ASSERT_EQ(errors_.size(), 2u) << Errors();
    // rfind with position 0 matches at the start alone, so this is a prefix test and whatever the
    // log adds after the path is ignored.
    EXPECT_EQ(errors_[0].rfind("加载出来图片为空 path:Textures/Movie/no_such_picture", 0), 0u) << errors_[0];
    EXPECT_EQ(errors_[1].rfind("图片为空", 0), 0u) << errors_[1];
    // The missing picture must not hold up the strip: its arrival callback still runs, which the
    // movie needs to count strips as finished.
    StepSeconds(0.5f);
    EXPECT_EQ(arrived, 1);
}

// The opener's way in: the close callback runs once, when the movie is tapped away, or at once when
// the movie's panel cannot load (so what the opener cleans up there is never left behind).
TEST_F(UIMovieTest, PlayingAStoryRunsTheCloseCallbackWhenTheMovieIsTappedAway) {
    int closed = 0;
    // Play finds the view added in SetUp instead of making another, which is why movie can be
    // asked about the showing afterwards.
    EXPECT_TRUE(UIMovie::Play(102, engine::Action::FromLambda([&] { ++closed; }, movie)));
    EXPECT_TRUE(movie->IsShow());
    EXPECT_EQ(movie->TheatreId(), 102);
    // Long enough for the pictures to arrive: arriving must not count as closing.
    StepSeconds(1.0f);
    EXPECT_EQ(closed, 0);
    TapScreen();
    EXPECT_EQ(closed, 1);
    // A tap after the closing must not run the callback again.
    TapScreen();
    EXPECT_EQ(closed, 1);
}

TEST(UIMoviePlayTest, AMovieThatCannotLoadRunsTheCloseCallbackAtOnce) {
    viewstest::ViewsWorld world;  // its templates hold no movie
    viewstest::BuildInterface();
    // With no movie to own the callback, a bare scene object takes that part.
    engine::SceneObject* owner = engine::SceneObject::Create("Opener");
    int closed = 0;
    // No frame is stepped before the count is checked, so the callback has to run inside Play
    // itself, along with the false result.
    EXPECT_FALSE(UIMovie::Play(101, engine::Action::FromLambda([&] { ++closed; }, owner)));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(UIManager::Instance().TryGetView<UIMovie>(), nullptr);
}

TEST(UIMovieContentTest, EveryStoryPictureHasATexture) {
    // Declared before the engine, so it is destroyed after it and the data folder exists for the
    // engine's whole life.
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    ConfigManager::Instance().Create();
    const std::vector<int32_t> ids = ConfigManager::Instance().GetAllTheatreIdList();
    // With an empty list the loops below would check nothing and the test would pass.
    ASSERT_FALSE(ids.empty());
    for (int32_t id : ids)
        for (const TheatreCfg& row : *ConfigManager::Instance().GetTheatreCGList(id))
            EXPECT_NE(engine::Resources::Load<engine::Texture>("Textures/Movie/" + row.CGRes), nullptr) << row.CGRes;
}

}  // namespace
}  // namespace startuptest
