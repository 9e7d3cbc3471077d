// The mixer backend on SDL's dummy device (no sound card is touched): files play on their channel,
// the null timing decides when they end, and a run with it times sounds exactly as a headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 30;

class SdlMixerBackendTest : public ::testing::Test {
protected:
    SdlMixerBackendTest() {
        std::filesystem::create_directories(assets_ / "Audio");
        // The file lasts longer than the clip's length: the timing, not the file, ends the sound.
        testsupport::WriteAllText(assets_ / "Audio/beep.json", R"({"length": 0.25})");
        audiotest::WriteWav(assets_ / "Audio/beep.wav", 2.0f);
        testsupport::WriteAllText(assets_ / "Audio/quiet.json", R"({"length": 0.25})");
        testsupport::WriteAllText(assets_ / "Audio/broken.json", R"({"length": 0.25})");
        testsupport::WriteAllText(assets_ / "Audio/broken.wav", "this is not a sound file");
    }
    void SetUp() override {
        RegisterAudioTypes();
        std::string why;
        auto mixer = SdlMixerBackend::Open(why);
        if (!mixer) GTEST_SKIP() << "SDL's dummy audio device did not open: " << why;
        mixer_ = mixer.get();
        AudioSystem::UseBackend(std::move(mixer));
    }
    AudioSource* MakeSource(const char* clip) {
        auto* source = SceneObject::Create(clip)->AddComponent<AudioSource>();
        source->SetClip(Resources::Load<AudioClip>(std::string("Audio/") + clip));
        return source;
    }

    audiotest::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    testsupport::TempFolder assets_;
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.assetsDir = assets_.str(), .dataDir = data_.str()}};
    SdlMixerBackend* mixer_ = nullptr;
};

// Plays one script of calls on `source` and records isPlaying after each frame.
std::vector<bool> RunScript(Engine& engine, AudioSource* source) {
    std::vector<bool> playing;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kStep);
            playing.push_back(source->isPlaying());
        }
    };
    source->Play();
    frames(4);
    source->Pause();
    frames(3);
    source->Play();
    frames(3);
    source->SetPitch(2.0f);
    frames(3);
    source->SetLoop(true);
    source->Play();
    frames(20);
    source->SetLoop(false);
    frames(10);
    return playing;
}

TEST_F(SdlMixerBackendTest, TheFilePlaysOnItsChannelUntilTheTimingEndsIt) {
    auto clip = Resources::Load<AudioClip>("Audio/beep");
    const VoiceId voice = mixer_->OpenVoice();
    mixer_->Apply(voice, VoiceSettings{.pitch = 8.0f});  // the timing runs 8 times as fast as the mixer
    mixer_->Play(voice, clip, 0.0f);
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));
    mixer_->Pause(voice);
    EXPECT_FALSE(mixer_->IsChannelPlaying(voice));
    mixer_->Resume(voice);
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));

    int frames = 0;
    while (mixer_->State(voice) == VoiceState::Playing && frames < 100) {
        engine_.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_FALSE(mixer_->IsChannelPlaying(voice));  // halted although the mixer would play 2 s

    mixer_->Apply(voice, VoiceSettings{.loop = true});
    mixer_->Play(voice, clip, 0.1f);
    for (int i = 0; i < 30; ++i) engine_.Step(kStep);
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));
    mixer_->Stop(voice);
    EXPECT_FALSE(mixer_->IsChannelPlaying(voice));

    mixer_->Apply(voice, VoiceSettings{});
    mixer_->Play(voice, clip, 0.1f);  // part-way into the file
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));
    mixer_->Seek(voice, 2.0f);  // the clip's end: the next frame ends it
    engine_.Step(kStep);
    EXPECT_EQ(mixer_->State(voice), VoiceState::Stopped);
    EXPECT_FALSE(mixer_->IsChannelPlaying(voice));
    mixer_->CloseVoice(voice);
    EXPECT_FALSE(mixer_->IsChannelPlaying(voice));
}

// A closed voice's slot, and so its channel, goes to the next voice: calls with the old id must leave
// the new voice's sound alone.
TEST_F(SdlMixerBackendTest, CallsWithAClosedVoicesIdLeaveTheChannelsNewVoiceSounding) {
    auto clip = Resources::Load<AudioClip>("Audio/beep");
    const VoiceId closed = mixer_->OpenVoice();
    mixer_->CloseVoice(closed);
    const VoiceId voice = mixer_->OpenVoice();
    ASSERT_NE(voice, closed);
    mixer_->Play(voice, clip, 0.0f);
    ASSERT_TRUE(mixer_->IsChannelPlaying(voice));

    mixer_->Play(closed, clip, 0.0f);
    mixer_->Play(closed, nullptr, 0.0f);
    mixer_->Pause(closed);
    mixer_->Stop(closed);
    mixer_->Seek(closed, 0.1f);
    mixer_->Apply(closed, VoiceSettings{.volume = 0.0f, .loop = true});
    mixer_->CloseVoice(closed);
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));
    EXPECT_EQ(mixer_->State(voice), VoiceState::Playing);
}

TEST_F(SdlMixerBackendTest, AClipWithoutAPlayableFileIsTimedSilentlyWithOneWarningPerFile) {
    testsupport::LogCapture log;
    AudioSource* quiet = MakeSource("quiet");
    AudioSource* broken = MakeSource("broken");
    quiet->Play();
    broken->Play();
    broken->Play();
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_TRUE(broken->isPlaying());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("broken.wav"), std::string::npos);
    for (int i = 0; i < 8; ++i) engine_.Step(kStep);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
}

// Prepared files are decoded on the backend's own thread; playing takes the result at once (or decodes
// a file the thread has not reached), and a file that does not decode is one warning, as unprepared.
TEST_F(SdlMixerBackendTest, PreparedFilesPlayAtOnceAndABrokenOneWarnsOnceWhenPlayed) {
    for (int i = 0; i < 4; ++i) {
        testsupport::WriteAllText(assets_ / ("Audio/beep" + std::to_string(i) + ".json"), R"({"length": 0.25})");
        audiotest::WriteWav(assets_ / ("Audio/beep" + std::to_string(i) + ".wav"), 1.0f);
    }
    testsupport::LogCapture log;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const char* name : {"beep0", "beep1", "broken", "beep2", "beep3", "beep"}) {
        clips.push_back(Resources::Load<AudioClip>(std::string("Audio/") + name));
        mixer_->Prepare(*clips.back());
        mixer_->Prepare(*clips.back());  // twice is once
    }
    EXPECT_TRUE(log.warnings.empty()) << "faults are told when the file is played";
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {  // the last queued first: decoded here
        const VoiceId voice = mixer_->OpenVoice();
        mixer_->Play(voice, *it, 0.0f);
        EXPECT_EQ(mixer_->IsChannelPlaying(voice), (*it)->name() != "broken") << (*it)->name();
    }
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("broken.wav"), std::string::npos);
}

// A backend closed with files still queued or being decoded ends its thread and frees what it made.
TEST_F(SdlMixerBackendTest, ClosingWithFilesStillBeingDecodedEndsCleanly) {
    for (int i = 0; i < 8; ++i) {
        testsupport::WriteAllText(assets_ / ("Audio/long" + std::to_string(i) + ".json"), R"({"length": 1})");
        audiotest::WriteWav(assets_ / ("Audio/long" + std::to_string(i) + ".wav"), 3.0f);
        mixer_->Prepare(*Resources::Load<AudioClip>("Audio/long" + std::to_string(i)));
    }
    const VoiceId voice = mixer_->OpenVoice();
    mixer_->Play(voice, Resources::Load<AudioClip>("Audio/long0"), 0.0f);  // the first one, waited for
    EXPECT_TRUE(mixer_->IsChannelPlaying(voice));
    AudioSystem::UseBackend(std::make_unique<NullAudioBackend>());  // closes the mixer; the sanitizers check the rest
    mixer_ = nullptr;
    EXPECT_EQ(AudioSystem::Backend().name(), "null");
}

TEST_F(SdlMixerBackendTest, ARunWithTheMixerTimesSoundsExactlyAsAHeadlessRun) {
    const std::vector<bool> withMixer = RunScript(engine_, MakeSource("beep"));
    AudioSystem::UseBackend(std::make_unique<NullAudioBackend>());
    const std::vector<bool> headless = RunScript(engine_, MakeSource("beep"));
    EXPECT_EQ(withMixer, headless);
    EXPECT_NE(std::find(headless.begin(), headless.end(), false), headless.end());
}

}  // namespace
