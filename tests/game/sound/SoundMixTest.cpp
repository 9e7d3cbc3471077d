// What a headless run sounds like, measured on its mix: music under the title and in the school, a
// click under the finger, a chime for picked-up coins, and silence with both switches off from the
// first frame of the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../screens/main/StartUpFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "framework/scene/AudioManager.h"
#include "simulation/world/DropPoint.h"

namespace {

using startuptest::StartUpFixture;

constexpr size_t kPerFrame = engine::MixOutput::kRate / 30;  // 735 samples a frame at 30 fps

class SoundMixTest : public StartUpFixture {
protected:
    // The mix starts before the scene loads, as --audio-out does.
    void Listen() {
        auto* timing = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::Backend());
        ASSERT_NE(timing, nullptr);
        timing->SetMixOutput(&mix_);
    }
    size_t Now() const { return mix_.samples().size(); }
    // Root mean square of the mix over [from, to), full scale 1.
    double Rms(size_t from, size_t to) const {
        const auto& s = mix_.samples();
        to = std::min(to, s.size());
        if (from >= to) return 0.0;
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += (s[i] / 32767.0) * (s[i] / 32767.0);
        return std::sqrt(sum / static_cast<double>(to - from));
    }
    // The loudness of what the next `seconds` bring.
    double RmsOfNext(float seconds) {
        const size_t from = Now();
        StepSeconds(seconds);
        return Rms(from, Now());
    }
    static void Switches(bool music, bool sounds) {
        AudioManager::Instance()->SetEnableBGM(music);
        AudioManager::Instance()->SetEnableSound(sounds);
        Info().EnableBGM = music;
        Info().EnableSound = sounds;
    }
    void EnterSchool() {
        TapScreen();
        ASSERT_TRUE(StepUntil([] { return Entered() && !Curtain()->IsShow(); }, 6.0f));
    }

    engine::MixOutput mix_;
};

constexpr double kAudible = 0.01;  // about -40 dB of full scale

TEST_F(SoundMixTest, MusicPlaysUnderTheTitleAndInTheSchool) {
    WriteSave({{"FinishStartCG", true}});
    Listen();
    Boot();
    EXPECT_GT(RmsOfNext(2.0f), kAudible) << "the title is silent";
    EnterSchool();
    EXPECT_GT(RmsOfNext(3.0f), kAudible) << "the school is silent";
    EXPECT_EQ(Now() % kPerFrame, 0u);
}

TEST_F(SoundMixTest, ATapClicksAndAPickUpChimesOverSilence) {
    WriteSave({{"FinishStartCG", true}, {"EnableBGM", false}});
    Listen();
    Boot();
    EXPECT_LT(RmsOfNext(1.0f), 1e-6) << "music is off and nothing was tapped";
    const size_t tap = Now();
    TapScreen();
    StepSeconds(0.25f);
    EXPECT_GT(Rms(tap, Now()), kAudible) << "no click under the title's tap";
    ASSERT_TRUE(StepUntil([] { return Entered() && !Curtain()->IsShow(); }, 6.0f));
    StepSeconds(1.0f);  // a car may close its door as the school fills: let it pass
    DropPoint* point = GameCtrl::Instance().GetDropPoint(1);
    ASSERT_NE(point, nullptr);
    point->ResDrop(engine::Decimal(30), 0);
    Step(1);
    const size_t quiet = Now();
    StepSeconds(0.3f);
    const double before = Rms(quiet, Now());
    const size_t pick = Now();
    point->OnClickPickUpItem();
    StepSeconds(0.5f);
    EXPECT_GT(Rms(pick, Now()), std::max(kAudible, 3 * before)) << "no chime for the coins";
}

TEST_F(SoundMixTest, BothSwitchesOffKeepTheNextStartSilentFromItsFirstFrame) {
    WriteSave({{"FinishStartCG", true}});
    Boot();
    Switches(false, false);
    engine_->NotifyPause(true);  // the pause saves
    Step(1);
    Relaunch();
    Listen();
    Boot();
    EXPECT_FALSE(AudioManager::Instance()->EnableBGM());
    TapScreen();
    ASSERT_TRUE(StepUntil([] { return Entered() && !Curtain()->IsShow(); }, 6.0f));
    StepSeconds(2.0f);
    EXPECT_EQ(Rms(0, Now()), 0.0) << Now() << " samples, not all silent";
}

}  // namespace
