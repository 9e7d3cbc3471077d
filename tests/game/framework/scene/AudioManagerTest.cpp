// The sound manager: pooled sources by clip name, recycling once a frame, the music and sound
// switches, and handles that go stale once their source carries another sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/AudioConst.h"
#include "framework/scene/AudioManager.h"
#include "support/ScriptedHost.h"
#include "support/TempFolder.h"

using engine::AudioSource;
using engine::SceneObject;
using ST = AudioManager::SoundType;

namespace {

constexpr float kStep = 1.0f / 30;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        // A host that never answers: the start-up of the application the manager brings along stops
        // before it builds the game, whose music would otherwise be playing already.
        host_ = testsupport::ScriptedHost::Attach();
        host_->answerInit = false;
        audio_ = AudioManager::Instance();
        engine_.Step(kStep);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kStep);
    }
    // The clips are tests/fixtures/Audio: click 0.25 s, click_coin and car_start 0.5 s, shadiao_fly
    // 2 s, bgm_main 10 s, bgm_outside 8 s.
    SoundHandle Sound(const std::string& name, bool loop = false) {
        return audio_->PlayAudio(name, ST::Normal, 1, 1, loop);
    }
    SoundHandle Music(const std::string& name) { return audio_->PlayAudio(name, ST::BGM, 1, 1, false); }
    static std::string NameOf(const SoundHandle& h) {
        return h.Get() ? h.Get()->sceneObject()->name() : "null";
    }
    SceneObject* SoundRoot() const { return audio_->sceneObject()->FindChild("#SoundRoot"); }
    std::string BgmClip() {
        return audio_->AudioSourceBGM()->clip() ? audio_->AudioSourceBGM()->clip()->name() : "";
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    AudioManager* audio_ = nullptr;
    std::shared_ptr<testsupport::ScriptedHost> host_;
};

TEST_F(AudioManagerTest, ASourceIsMadeOnceAndReusedAfterItsSoundEnded) {
    audio_->SetEnableSound(false);
    EXPECT_EQ(Sound(AudioConst::CLICK), nullptr);
    EXPECT_EQ(SoundRoot(), nullptr);  // no source made

    audio_->SetEnableSound(true);
    SoundHandle first = Sound(AudioConst::CLICK);
    EXPECT_EQ(NameOf(first), "#Sound1");
    EXPECT_TRUE(first.Get()->isPlaying());
    EXPECT_EQ(NameOf(Sound(AudioConst::CLICK_COIN)), "#Sound2");  // another clip meanwhile

    Steps(8);  // the click has ended and this frame's update took its source back
    EXPECT_EQ(NameOf(Sound(AudioConst::CAR_START)), "#Sound1");
    EXPECT_EQ(SoundRoot()->childCount(), 2u);
}

TEST_F(AudioManagerTest, TheSameClipStillHandedOutRestartsOnItsSourceWithItsOldSettings) {
    SoundHandle first = audio_->PlayAudio(AudioConst::CLICK, ST::Normal, 0.5f, 2.0f, false);
    Steps(2);
    SoundHandle again = audio_->PlayAudio(AudioConst::CLICK, ST::Normal, 1.0f, 1.0f, true);
    ASSERT_EQ(again.Get(), first.Get());
    AudioSource* source = again.Get();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(source->pitch(), 2.0f);
    EXPECT_FALSE(source->loop());

    audio_->StopSound(AudioConst::CLICK);  // stopped this frame, not yet taken back
    EXPECT_EQ(Sound(AudioConst::CLICK).Get(), source);
    EXPECT_TRUE(source->isPlaying());
    Steps(1);
    source->Pause();  // paused by its holder: asked again, it starts over rather than going on
    EXPECT_EQ(Sound(AudioConst::CLICK).Get(), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(SoundRoot()->childCount(), 1u);
}

TEST_F(AudioManagerTest, ALoopKeepsItsSourceUntilStoppedByNameAndIdleSourcesComeBackFirstInFirstOut) {
    SoundHandle fly = Sound(AudioConst::SHADIAO_FLY, true);
    SoundHandle click = Sound(AudioConst::CLICK);
    SoundHandle coin = Sound(AudioConst::CLICK_COIN);
    Steps(90);
    EXPECT_TRUE(fly.Get()->isPlaying());
    EXPECT_EQ(click, nullptr);  // #Sound2 went back first, then #Sound3
    EXPECT_EQ(coin, nullptr);

    audio_->StopSound(AudioConst::SHADIAO_FLY);
    EXPECT_FALSE(fly.Get()->isPlaying());
    Steps(1);
    EXPECT_EQ(fly, nullptr);
    EXPECT_EQ(NameOf(Sound("click")), "#Sound2");
    EXPECT_EQ(NameOf(Sound("click_coin")), "#Sound3");
    EXPECT_EQ(NameOf(Sound("car_start")), "#Sound1");
    EXPECT_EQ(NameOf(Sound("shadiao_fly")), "#Sound4");
}

TEST_F(AudioManagerTest, ASourceLeftPausedGoesBackAndPlaysItsNextSoundFromTheStart) {
    SoundHandle fly = Sound(AudioConst::SHADIAO_FLY, true);
    AudioSource* source = fly.Get();
    Steps(15);
    source->Pause();  // by the caller that held it: a paused source counts as not playing
    Steps(1);
    EXPECT_EQ(fly, nullptr);
    SoundHandle again = Sound(AudioConst::SHADIAO_FLY, true);
    ASSERT_EQ(again.Get(), source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioManagerTest, TurningSoundsOffStopsEveryoneAndOnAgainPlaysNothingUntilAsked) {
    SoundHandle fly = Sound(AudioConst::SHADIAO_FLY, true);
    SoundHandle click = Sound(AudioConst::CLICK);
    audio_->SetEnableSound(false);
    EXPECT_FALSE(fly.Get()->isPlaying());
    EXPECT_FALSE(click.Get()->isPlaying());
    EXPECT_EQ(audio_->PlaySound(fly.Get()->clip(), 1, 1, false), nullptr);
    audio_->SetEnableSound(true);
    Steps(1);
    EXPECT_EQ(fly, nullptr);
    EXPECT_EQ(click, nullptr);
    for (size_t i = 0; i < SoundRoot()->childCount(); ++i) {
        EXPECT_FALSE(SoundRoot()->GetChild(i)->GetComponent<AudioSource>()->isPlaying());
    }
}

TEST_F(AudioManagerTest, MusicAskedForWhileOffIsRememberedButTheHeldTrackResumes) {
    SoundHandle music = Music(AudioConst::BGM_MAIN);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music.Get()->loop());
    Steps(30);
    audio_->SetEnableBGM(false);
    EXPECT_FALSE(music.Get()->isPlaying());
    EXPECT_EQ(Music(AudioConst::BGM_OUTSIDE), nullptr);
    EXPECT_EQ(BgmClip(), "bgm_main");

    audio_->SetEnableBGM(true);
    EXPECT_EQ(BgmClip(), "bgm_main");
    EXPECT_TRUE(music.Get()->isPlaying());
    EXPECT_NEAR(music.Get()->time(), 1.0f, 1e-3);  // it continues where it paused
    Steps(600);
    EXPECT_TRUE(music.Get()->isPlaying());  // the track loops; its handle never goes stale
}

TEST_F(AudioManagerTest, OnAFreshStartTheRememberedMusicPlaysWhenMusicIsTurnedOn) {
    audio_->PauseBGM();
    audio_->ResumeBGM();
    EXPECT_EQ(BgmClip(), "");  // nothing asked for yet: nothing happens

    audio_->SetEnableBGM(false);
    EXPECT_EQ(Music(AudioConst::BGM_OUTSIDE), nullptr);
    EXPECT_EQ(BgmClip(), "");
    audio_->SetEnableBGM(true);
    EXPECT_EQ(BgmClip(), "bgm_outside");
    EXPECT_TRUE(audio_->AudioSourceBGM()->isPlaying());
}

TEST_F(AudioManagerTest, PlayingMusicStartsTheTrackFromItsBeginningWithTheGivenSettings) {
    Music(AudioConst::BGM_MAIN);
    Steps(30);
    SoundHandle again = audio_->PlayAudio(AudioConst::BGM_MAIN, ST::BGM, 0.3f, 1.5f, false);
    EXPECT_EQ(again.Get()->time(), 0.0f);
    EXPECT_EQ(again.Get()->volume(), 0.3f);
    EXPECT_EQ(again.Get()->pitch(), 1.5f);
    EXPECT_TRUE(again.Get()->loop());
    EXPECT_EQ(audio_->PlayBGM(nullptr, 1, 1).Get(), again.Get());  // keeps the track it holds
    EXPECT_EQ(BgmClip(), "bgm_main");
}

TEST_F(AudioManagerTest, EnableWorkSetsBothSwitches) {
    SoundHandle music = Music(AudioConst::BGM_MAIN);
    SoundHandle fly = Sound(AudioConst::SHADIAO_FLY, true);
    audio_->SetEnableWork(false);
    EXPECT_FALSE(audio_->EnableBGM());
    EXPECT_FALSE(audio_->EnableSound());
    EXPECT_FALSE(music.Get()->isPlaying());
    EXPECT_FALSE(fly.Get()->isPlaying());
    audio_->SetEnableWork(true);
    EXPECT_TRUE(music.Get()->isPlaying());
    EXPECT_FALSE(fly.Get()->isPlaying());
    EXPECT_TRUE(audio_->EnableSound());
}

TEST_F(AudioManagerTest, AMissingClipOrAnUnknownTypeGivesNullAndMakesNothing) {
    EXPECT_EQ(Sound("no_such_clip"), nullptr);
    EXPECT_EQ(Sound(""), nullptr);
    EXPECT_EQ(Sound("../Audio/click"), nullptr);
    EXPECT_EQ(audio_->PlayAudio(AudioConst::CLICK, static_cast<ST>(7), 1, 1, false), nullptr);
    EXPECT_EQ(SoundRoot(), nullptr);
}

TEST_F(AudioManagerTest, SourcesSitBelowTheManagerAtUnitScaleAndSurviveSceneChanges) {
    EXPECT_EQ(audio_->sceneObject()->name(), "AudioManager");
    Sound(AudioConst::CLICK);
    engine::Transform* root = audio_->AudioSourceRoot();
    EXPECT_EQ(root, audio_->AudioSourceRoot());
    EXPECT_EQ(audio_->sceneObject()->FindPath("#SoundRoot/#Sound1")->transform().localScale(),
              glm::vec3(1.0f));
    EXPECT_EQ(audio_->sceneObject()->FindPath("#SoundRoot/#Sound1")->transform().localPosition(),
              glm::vec3(0.0f));
    EXPECT_NE(audio_->AudioSourceBGM(), nullptr);
    EXPECT_EQ(audio_->AudioSourceBGM()->sceneObject()->parent(), audio_->sceneObject());

    engine_.ChangeScene("Next", nullptr);
    EXPECT_EQ(AudioManager::Instance(), audio_);
    EXPECT_EQ(NameOf(Sound(AudioConst::CLICK)), "#Sound1");
}

// A source handed out again after its sound ended must not answer to the caller that held it before,
// or a car setting its sound's pitch every frame would re-pitch (or stop) the next sound there.
TEST_F(AudioManagerTest, AHandleGoesStaleOnceItsSourceIsTakenBack) {
    SoundHandle car = Sound(AudioConst::CAR_START);
    ASSERT_NE(car, nullptr);
    car.Get()->SetPitch(2.0f);  // while its sound plays, the holder steers it
    Steps(8);
    EXPECT_EQ(car, nullptr);

    SoundHandle click = Sound(AudioConst::CLICK);
    EXPECT_EQ(NameOf(click), "#Sound1");
    if (AudioSource* stale = car.Get()) {
        stale->SetPitch(3.0f);
        stale->Stop();
    }
    EXPECT_EQ(click.Get()->pitch(), 1.0f);
    EXPECT_TRUE(click.Get()->isPlaying());
    int frames = 0;
    while (click.Get() && click.Get()->isPlaying() && frames < 100) {
        engine_.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
}

TEST_F(AudioManagerTest, TwoHoldersOfOneClipShareItsSource) {
    SoundHandle a = Sound(AudioConst::SHADIAO_FLY, true);
    SoundHandle b = Sound(AudioConst::SHADIAO_FLY, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.Get(), b.Get());
    Steps(10);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
}

TEST(AudioManagerRetryTest, AClipMissingOnceIsLookedForAgain) {
    engine::RegisterAudioTypes();
    testsupport::TempFolder assets, data;
    std::filesystem::create_directories(assets / "Audio");
    engine::Engine engine{engine::EngineOptions{.assetsDir = assets.str(), .dataDir = data.str()}};
    AudioManager* audio = AudioManager::Instance();
    EXPECT_EQ(audio->PlayAudio("late", ST::Normal, 1, 1, false), nullptr);
    testsupport::WriteAllText(assets / "Audio/late.json", R"({"length": 1})");
    EXPECT_NE(audio->PlayAudio("late", ST::Normal, 1, 1, false), nullptr);
}

}  // namespace
