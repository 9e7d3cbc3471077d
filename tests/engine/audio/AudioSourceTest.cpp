// The audio source component over the running engine: play, pause, stop, loop, clip changes,
// activation, template fields, and voices that belong to a backend that has been replaced.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Drives an AudioSource through a real Engine that is stepped by hand, so that every expected time
// is a number of fixed steps multiplied by the pitch. The fixture owns a data folder and an
// engine, and its helpers create a source, advance frames and count the frames until a sound ends.
// Tests act on the source and read back its state, and two also count the voices open in the
// backend behind it. Nothing moves between steps, so a position read straight after Play is
// exactly zero.
constexpr float kStep = 1.0f / 30;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }

    // The clip is set after the component is added, and the source is not started here. The tests
    // lean on the clip lengths: 0.25 s for Audio/click and 1 s for Audio/tick.
    AudioSource* MakeSource(const char* clip = "Audio/click") {
        auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Resources::Load<AudioClip>(clip));
        return source;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    // Frames until the source stops, up to `limit`; -1 when it still plays.
    int FramesUntilStopped(const AudioSource* source, int limit = 1000) {
        // The step comes before the check, so the smallest result is 1 and the frame in which the
        // sound ended is counted.
        for (int frame = 1; frame <= limit; ++frame) {
            engine_.Step(kStep);
            if (!source->isPlaying()) return frame;
        }
        return -1;
    }
    // The cast is to a reference, so a backend of another type throws std::bad_cast and fails the
    // test instead of yielding a null pointer.
    NullAudioBackend& Backend() { return dynamic_cast<NullAudioBackend&>(AudioSystem::Backend()); }

    // Declared before engine_ because engine_'s initializer reads its path; members are destroyed
    // in reverse, so the folder also outlives the engine.
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverItsPitchInEngineFrames) {
    AudioSource* source = MakeSource();  // 0.25 s
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.25 s is 7.5 steps of 1/30 s, so the end falls within the 8th frame.
    EXPECT_EQ(FramesUntilStopped(source), 8);
    EXPECT_EQ(source->time(), 0.0f);

    // Set while the source is stopped, the pitch must still reach the next Play: 0.25 s at double
    // speed is 3.75 steps, hence 4 frames.
    source->SetPitch(2.0f);
    source->Play();
    EXPECT_EQ(FramesUntilStopped(source), 4);
}

TEST_F(AudioSourceTest, ALoopingSourceKeepsPlayingAndItsTimeWraps) {
    AudioSource* source = MakeSource("Audio/tick");  // 1 s
    source->SetLoop(true);
    source->Play();
    // 45 steps are 1.5 s, one whole pass of the 1 s clip and half of the next.
    Steps(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, PlayResumesAPausedSourceAndRestartsAPlayingOne) {
    AudioSource* source = MakeSource("Audio/tick");
    source->Play();
    Steps(6);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // A full second passes while paused, as long as the clip itself, yet the position stays at the
    // 0.2 s reached by the first 6 steps.
    Steps(30);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);

    source->Play();  // continues
    Steps(3);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);
    source->Play();  // restarts
    EXPECT_EQ(source->time(), 0.0f);

    // Pausing at position zero still counts as a pause: UnPause goes on from there, and 3 steps
    // give 0.1 s.
    source->Pause();
    source->UnPause();
    Steps(3);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // Stop discards the paused state, so UnPause has nothing to resume and must not start the
    // source.
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSourceAndTheSameClipDoesNot) {
    AudioSource* source = MakeSource("Audio/tick");
    source->Play();
    // Loading the same path again must count as the same clip, or reassigning it would cut the
    // sound off.
    source->SetClip(Resources::Load<AudioClip>("Audio/tick"));
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(Resources::Load<AudioClip>("Audio/click"));
    EXPECT_FALSE(source->isPlaying());
    // With no clip, Play is a no-op and not an error.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayAndDeactivationStopsIt) {
    AudioSource* source = MakeSource("Audio/tick");
    // Turned off so that reactivation below cannot start the sound by itself and hide whether the
    // earlier Play was remembered.
    source->SetPlayOnAwake(false);
    source->Play();
    source->sceneObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // A Play on an inactive object is dropped, not queued: the source is still silent once the
    // object is active again.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->sceneObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);  // play on awake plays on each enable
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreClampedOrIgnoredWhenOutOfRange) {
    AudioSource* source = MakeSource();
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->volume(), 0.0f);
    // A non-finite pitch is ignored, so the pitch stays 1; the 8-frame count below depends on that
    // too.
    source->SetPitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(source->pitch(), 1.0f);
    source->SetMute(true);
    source->Play();
    EXPECT_EQ(FramesUntilStopped(source), 8);  // a muted source keeps its time
}

TEST_F(AudioSourceTest, ATemplateCarriesTheClipAndSettingsAndPlaysOnAwake) {
    auto tpl = Template::FromText(R"({"name": "Horn", "components": [{"type": "AudioSource", "fields":
        {"clip": "Audio/tick", "volume": 0.5, "pitch": 2, "loop": true, "playOnAwake": true}}]})",
                                  "Test/Horn", "Test/Horn.json");
    ASSERT_NE(tpl, nullptr);
    auto* source = engine::Instantiate(*tpl)->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "tick");
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    // 6 steps are 0.2 s of frame time, which pitch 2 turns into 0.4 s of clip time.
    Steps(6);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);

    // Cloned while the original is 0.4 s in: the copy shares the clip but starts its own playback
    // from the beginning.
    auto* copy = engine::Instantiate(source->sceneObject())->GetComponent<AudioSource>();
    EXPECT_EQ(copy->clip(), source->clip());
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.0f);  // its own voice
}

TEST_F(AudioSourceTest, ATemplateNamingAMissingClipIsReportedAndLeavesNoClip) {
    // Created before the template is parsed, so a message is caught whether parsing or
    // instantiation reports the missing clip.
    testsupport::LogCapture log;
    auto tpl = Template::FromText(R"({"name": "Horn", "components": [{"type": "AudioSource", "fields":
        {"clip": "Audio/none", "loop": true}}]})",
                                  "Test/Horn", "Test/Horn.json");
    ASSERT_NE(tpl, nullptr);
    auto* source = engine::Instantiate(*tpl)->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), nullptr);
    // One unresolved field must not discard the others: loop is still applied.
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->isPlaying());
    // Passes when at least one message was logged, at either level.
    EXPECT_FALSE(log.warnings.empty() && log.errors.empty());
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsVoiceBack) {
    AudioSource* source = MakeSource();
    source->Play();
    EXPECT_EQ(Backend().OpenVoiceCount(), 1u);
    Object::Destroy(source->sceneObject());
    // The voice has to be gone only after one more step, which leaves room for a destroy that
    // completes during the frame.
    Steps(1);
    EXPECT_EQ(Backend().OpenVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, AVoiceOfAReplacedBackendIsNeverConfusedWithANewOne) {
    AudioSource* old = MakeSource("Audio/tick");
    old->Play();
    AudioSystem::UseBackend(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(old->isPlaying());

    AudioSource* fresh = MakeSource("Audio/tick");
    fresh->Play();  // its voice id is the one the old source held in the old backend
    // If the old id reached the new backend, Stop would silence the fresh source, and pitch 3
    // would carry it through 1.5 s in the 15 steps, past the end of its 1 s clip.
    old->Stop();
    old->SetPitch(3.0f);
    Steps(15);
    EXPECT_TRUE(fresh->isPlaying());
    EXPECT_NEAR(fresh->time(), 0.5f, 1e-4);

    // The old source is still usable: playing again opens a voice in the new backend, which makes
    // two with the fresh one.
    old->Play();
    EXPECT_TRUE(old->isPlaying());
    EXPECT_EQ(Backend().OpenVoiceCount(), 2u);
}

}  // namespace
