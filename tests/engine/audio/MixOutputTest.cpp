// The headless mix: what the voice timing plays is what is mixed, sample for sample, at each voice's
// volume and pitch, looping without a gap; muted, paused and stopped voices add nothing; the WAV file
// it writes is one the clip reader takes back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/PcmSound.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

constexpr int kRate = MixOutput::kRate;

// A clip of `frames` samples of constant 0.5 at the mix rate (or `rate`).
std::shared_ptr<AudioClip> FlatClip(size_t frames, int rate = kRate) {
    auto pcm = std::make_shared<PcmSound>();
    pcm->rate = rate;
    pcm->channels = 1;
    pcm->samples.assign(frames, 16384);
    auto clip = std::make_shared<AudioClip>("Audio/flat", 0.0f);
    clip->SetPcm(pcm);
    return clip;
}

class MixOutputTest : public ::testing::Test {
protected:
    MixOutputTest() { backend_.SetMixOutput(&mix_); }
    // Frames of exactly `samples` mix samples each.
    void Frames(int count, int samples = 735) {
        const float step = static_cast<float>(samples) / kRate;
        for (int i = 0; i < count; ++i) {
            engine_.Step(step);
            backend_.Advance(step);
        }
    }
    // Sum of |sample| over [from, to) of the mix, in units of full scale.
    double Loudness(size_t from, size_t to) const {
        const auto& s = mix_.samples();
        double sum = 0.0;
        for (size_t i = from; i < std::min(to, s.size()); ++i) sum += std::abs(s[i]) / 32767.0;
        return sum;
    }
    VoiceId PlayNow(std::shared_ptr<AudioClip> clip, VoiceSettings settings = {}) {
        const VoiceId voice = backend_.OpenVoice();
        backend_.Apply(voice, settings);
        backend_.Play(voice, std::move(clip), 0.0f);
        return voice;
    }

    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    MixOutput mix_;
    NullAudioBackend backend_;
};

// A run that mixes decodes a clip's WAV file as the clip is readied; one that only times voices never does.
TEST_F(MixOutputTest, OnlyAMixingBackendDecodesTheClipsItIsToldToReady) {
    const std::string file = data_.str() + "/tone.wav";
    audiotest::WriteWav(file, 0.5f);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavLayout layout;
    std::string why;
    ASSERT_TRUE(ScanWav(bytes, layout, why)) << why;
    auto clip = std::make_shared<AudioClip>("Audio/tone", 9.0f, file);
    clip->SetWavLayout(layout);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    NullAudioBackend timingOnly;
    timingOnly.Prepare(*clip);
    EXPECT_FALSE(clip->pcmDecoded());
    backend_.Prepare(*clip);
    EXPECT_TRUE(clip->pcmDecoded());
    ASSERT_NE(clip->pcm(), nullptr);
    EXPECT_EQ(clip->pcm()->frames(), 11025u);
    PlayNow(clip);
    Frames(4);
    EXPECT_GT(Loudness(735, 4 * 735), 0.0);
}

TEST_F(MixOutputTest, AVoiceIsMixedForAsLongAsItsTimingPlaysIt) {
    Frames(1);
    PlayNow(FlatClip(1470), {.volume = 0.5f});  // two frames of sound at half volume
    Frames(3);
    ASSERT_EQ(mix_.samples().size(), 4u * 735);
    // nothing before it started, then two frames of 0.25 from the next frame on, then nothing
    EXPECT_EQ(Loudness(0, 735), 0.0);
    EXPECT_NEAR(Loudness(735, 2205) / 1470, 0.25, 1e-3);
    EXPECT_EQ(Loudness(2205, 2940), 0.0);
}

TEST_F(MixOutputTest, PitchLoopAndMuteChangeWhatIsMixed) {
    Frames(1);
    PlayNow(FlatClip(1470), {.pitch = 2.0f});  // twice as fast: one frame
    const VoiceId looped = PlayNow(FlatClip(100), {.volume = 0.5f, .loop = true});
    PlayNow(FlatClip(1470), {.mute = true});
    Frames(3);
    // first frame: the fast clip (0.5) and the loop (0.25) sum to 0.75; then the loop alone, gapless
    EXPECT_NEAR(Loudness(735, 1470) / 735, 0.75, 1e-3);
    EXPECT_NEAR(Loudness(1470, 2940) / 1470, 0.25, 1e-3);
    backend_.Pause(looped);
    Frames(1);
    EXPECT_EQ(Loudness(2940, 3675), 0.0);
}

TEST_F(MixOutputTest, ASlowerClipRateIsStretchedToTheMixRate) {
    Frames(1);
    PlayNow(FlatClip(11025 / 30, 11025));  // a thirtieth of a second at half the mix rate
    Frames(2);
    EXPECT_NEAR(Loudness(735, 1470) / 735, 0.5, 2e-3);
    EXPECT_EQ(Loudness(1470, 2205), 0.0);
}

TEST_F(MixOutputTest, TheWrittenFileReadsBackAsTheMix) {
    MixOutput file;
    std::string why;
    const std::string path = data_.str() + "/mix.wav";
    ASSERT_TRUE(file.OpenFile(path, why)) << why;
    backend_.SetMixOutput(&file);
    Frames(1);
    PlayNow(FlatClip(2000));
    Frames(3);
    ASSERT_TRUE(file.Close(why)) << why;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PcmSound back;
    ASSERT_TRUE(DecodeWav(bytes, back, why)) << why;
    EXPECT_EQ(back.rate, kRate);
    ASSERT_EQ(back.frames(), 4u * 735);
    EXPECT_EQ(back.samples[0], 0);
    EXPECT_NEAR(back.MonoAt(735 + 1000), 0.5f, 1e-3f);
}

TEST(MixOutputFileTest, AFolderThatCannotHoldTheFileSaysWhy) {
    MixOutput mix;
    std::string why;
    EXPECT_FALSE(mix.OpenFile("/nonexistent-folder/mix.wav", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
