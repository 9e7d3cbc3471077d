// Every clip the game names comes with the program: each loads from the shipped assets with a length.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/AudioConst.h"
#include "support/TempFolder.h"

namespace {

TEST(AudioConstTest, EveryNamedClipShipsWithALength) {
    // Kept by hand: a constant added to AudioConst is checked only once it is listed here too.
    // "coinbounds" is spelled out as a literal.
    const char* names[] = {
        AudioConst::BGM_LAUNCHER,      AudioConst::BGM_MAIN,
        AudioConst::BGM_OUTSIDE,       AudioConst::BGM_WOODENMAN,
        AudioConst::BOOST_START,       AudioConst::BOOST_END,
        AudioConst::CAR_START,         AudioConst::CLICK,
        AudioConst::CLICK_COIN,        AudioConst::CLICK_POPULARITY,
        AudioConst::CLOSE_DOOR,        AudioConst::EXAM_COMPLETED,
        AudioConst::EXAM_PHASE1,       AudioConst::EXAM_PHASE2,
        AudioConst::EXAM_PHASE3,       AudioConst::SEND_LEAFLETS,
        AudioConst::SUBJ_DIDI,         AudioConst::UNLOCK,
        AudioConst::UPGRADE,           AudioConst::SHADIAO_FLY,
        AudioConst::SHADIAO_XUXU,      AudioConst::WOODENMAN_SINGSONG,
        AudioConst::WOODENMAN_JIGUANG, AudioConst::WOODENMAN_BAOZHA,
        AudioConst::QA_RIGHT,          AudioConst::QA_WRONG,
        AudioConst::GAME_WIN,          AudioConst::GAME_DEFEAT,
        AudioConst::ACHIEVEMENT_PAPER, "coinbounds",
    };
    engine::RegisterAudioTypes();
    // Keeps the engine's data folder apart from the shipped assets, and is declared first so that
    // it outlives the engine using it.
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
    std::set<std::string> seen;
    for (const char* name : names) {
        // Adds the clip's name to any failure inside the loop, which would otherwise not tell
        // which entry it was.
        SCOPED_TRACE(name);
        // insert reports false for a name already in the set, so two constants with the same text
        // are caught.
        EXPECT_TRUE(seen.insert(name).second) << "named twice";
        auto clip = engine::Resources::Load<engine::AudioClip>(std::string("Audio/") + name);
        // ASSERT, since the next line dereferences the clip; the first missing one therefore ends
        // the test and later names go unchecked.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0f);
    }
}

}  // namespace
