// Voice timing without sound: length / pitch of frame time, loops, pause and resume, the frame a
// voice starts in, and ids that stay unique after a voice is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 30;

// Counts the voices the timing reports as ended, as an output backend would halt them.
class RecordingBackend : public NullAudioBackend {
public:
    std::vector<VoiceId> ended;

protected:
    void OnVoiceChanged(VoiceId voice, VoiceChange change) override {
        if (change == VoiceChange::Ended) ended.push_back(voice);
    }
};

class NullAudioBackendTest : public ::testing::Test {
protected:
    // One engine frame, then the advance the audio system makes at its start.
    void Frame(float step = kStep) {
        engine_.Step(step);
        backend_.Advance(step);
    }
    // Frames until the voice stops, up to `limit`; -1 when it still plays.
    int FramesUntilStopped(VoiceId voice, float step, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame(step);
            if (backend_.State(voice) != VoiceState::Playing) return frame;
        }
        return -1;
    }
    static std::shared_ptr<AudioClip> Clip(float length) {
        return std::make_shared<AudioClip>("Audio/t", length);
    }

    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    RecordingBackend backend_;
};

TEST_F(NullAudioBackendTest, AClipPlaysForItsLengthOverItsPitch) {
    struct Case {
        float length, pitch, step;
        int frames;  // the first frame after the start in which the voice no longer plays
    };
    const Case cases[] = {
        {0.25f, 1.0f, kStep, 8},
        {0.25f, 2.0f, kStep, 4},
        {0.5f, 0.5f, kStep, 30},
        {1.0f, 1.0f, 0.1f, 10},
        {1.0f, 3.0f, kStep, 10},
        {1.0f, 1.0f, 1.0f / 60, 60},
        {0.0f, 1.0f, kStep, 1},
        {2.0f, 1.0f, 0.5f, 4},
        // float steps that add up to a hair under the length still end in that frame
        {0.1f, 1.0f, 0.02f, 5},
        {0.15f, 0.5f, 0.1f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "length " << c.length << " pitch " << c.pitch << " step " << c.step);
        const VoiceId voice = backend_.OpenVoice();
        backend_.Apply(voice, VoiceSettings{.pitch = c.pitch});
        Frame();
        backend_.Play(voice, Clip(c.length), 0.0f);
        EXPECT_EQ(FramesUntilStopped(voice, c.step), c.frames);
        EXPECT_EQ(backend_.Position(voice), 0.0f);
        EXPECT_EQ(backend_.ended, std::vector<VoiceId>{voice});
        backend_.ended.clear();
        backend_.CloseVoice(voice);
    }
}

TEST_F(NullAudioBackendTest, AVoiceStartedInAFrameIsNotMovedOnInThatFrame) {
    const VoiceId early = backend_.OpenVoice();
    const VoiceId late = backend_.OpenVoice();
    engine_.Step(kStep);
    backend_.Play(early, Clip(1.0f), 0.0f);  // before this frame's advance, as from an input handler
    backend_.Advance(kStep);
    backend_.Play(late, Clip(1.0f), 0.0f);  // after it, as from an update
    EXPECT_EQ(backend_.Position(early), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(backend_.Position(early), kStep);
    EXPECT_FLOAT_EQ(backend_.Position(late), kStep);
}

TEST_F(NullAudioBackendTest, ALoopStartsAgainAndNeverEnds) {
    const VoiceId voice = backend_.OpenVoice();
    backend_.Apply(voice, VoiceSettings{.loop = true});
    backend_.Play(voice, Clip(1.0f), 0.0f);
    for (int i = 0; i < 3; ++i) Frame(0.4f);
    EXPECT_EQ(backend_.State(voice), VoiceState::Playing);
    EXPECT_NEAR(backend_.Position(voice), 0.2f, 1e-5);
    for (int i = 0; i < 100; ++i) Frame(0.4f);
    EXPECT_EQ(backend_.State(voice), VoiceState::Playing);
    EXPECT_LT(backend_.Position(voice), 1.0f);
    EXPECT_TRUE(backend_.ended.empty());

    backend_.Apply(voice, VoiceSettings{.loop = false});  // the current pass is its last
    EXPECT_GT(FramesUntilStopped(voice, 0.4f), 0);
}

TEST_F(NullAudioBackendTest, PauseHoldsThePlaceResumeGoesOnStopGoesBackToTheStart) {
    const VoiceId voice = backend_.OpenVoice();
    backend_.Play(voice, Clip(1.0f), 0.0f);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    backend_.Pause(voice);
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_EQ(backend_.State(voice), VoiceState::Paused);
    EXPECT_NEAR(backend_.Position(voice), 0.3f, 1e-5);

    backend_.Resume(voice);
    EXPECT_EQ(FramesUntilStopped(voice, 0.1f), 7);  // the 0.7 s that were left

    backend_.Play(voice, Clip(1.0f), 0.0f);
    Frame(0.1f);
    backend_.Stop(voice);
    EXPECT_EQ(backend_.State(voice), VoiceState::Stopped);
    EXPECT_EQ(backend_.Position(voice), 0.0f);
    backend_.Pause(voice);
    backend_.Resume(voice);
    EXPECT_EQ(backend_.State(voice), VoiceState::Stopped);  // neither starts a stopped voice
}

TEST_F(NullAudioBackendTest, APitchChangeTakesEffectForTheRestOfTheClip) {
    const VoiceId voice = backend_.OpenVoice();
    backend_.Play(voice, Clip(1.0f), 0.0f);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    backend_.Apply(voice, VoiceSettings{.pitch = 2.5f});
    EXPECT_EQ(FramesUntilStopped(voice, 0.1f), 2);
}

TEST_F(NullAudioBackendTest, PitchAtOrBelowZeroHoldsStillAndBadTimesAreClamped) {
    const VoiceId voice = backend_.OpenVoice();
    for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        backend_.Apply(voice, VoiceSettings{.pitch = pitch});
        backend_.Play(voice, Clip(1.0f), 0.5f);
        for (int i = 0; i < 10; ++i) Frame(0.5f);
        EXPECT_EQ(backend_.State(voice), VoiceState::Playing);
        EXPECT_FLOAT_EQ(backend_.Position(voice), 0.5f);
    }
    backend_.Seek(voice, 7.0f);
    EXPECT_FLOAT_EQ(backend_.Position(voice), 1.0f);
    backend_.Seek(voice, -3.0f);
    EXPECT_FLOAT_EQ(backend_.Position(voice), 0.0f);
    backend_.Seek(voice, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(backend_.Position(voice), 0.0f);
    backend_.Play(voice, nullptr, 0.0f);
    EXPECT_EQ(backend_.State(voice), VoiceState::Stopped);
}

TEST_F(NullAudioBackendTest, AClosedVoiceIsForgottenAndItsIdNeverComesBack) {
    const VoiceId first = backend_.OpenVoice();
    backend_.CloseVoice(first);
    const VoiceId second = backend_.OpenVoice();  // takes the freed slot
    EXPECT_NE(first, second);
    EXPECT_EQ(backend_.OpenVoiceCount(), 1u);

    backend_.Play(first, Clip(1.0f), 0.0f);
    EXPECT_EQ(backend_.State(second), VoiceState::Stopped);
    backend_.Play(second, Clip(1.0f), 0.0f);
    backend_.Stop(first);
    backend_.CloseVoice(first);
    backend_.CloseVoice(kNoVoice);
    EXPECT_EQ(backend_.State(second), VoiceState::Playing);
    EXPECT_EQ(backend_.OpenVoiceCount(), 1u);
}

}  // namespace
