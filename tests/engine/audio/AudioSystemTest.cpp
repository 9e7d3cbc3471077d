// Backend choice and lifetime: headless runs never open a device, a run without one falls back with
// one warning, the backend closes with its engine, and voices follow the frame's unscaled step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Checks when the audio backend comes into being, which kind is chosen and when it goes away. The
// tests create and destroy engines themselves and watch AudioSystem's static state, namely the
// current backend and a generation number. Where sound timing matters, they play a fixture clip
// and step the engine by a fixed amount.
constexpr float kStep = 1.0f / 30;

// Holds no Engine, because the engine's lifetime is part of what is tested; each test builds the
// one it needs on this data folder.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }
    testsupport::TempFolder data_;
};

TEST_F(AudioSystemTest, AHeadlessEngineTimesSoundsWithTheNullBackendAndLogsNothing) {
    // Declared before the engine so that messages logged during its start are caught as well.
    testsupport::LogCapture log;
    Engine engine{EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    EXPECT_EQ(AudioSystem::Current(), nullptr);  // nothing starts before a sound needs it
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Audio/click"));
    source->Play();
    EXPECT_EQ(AudioSystem::Backend().name(), "null");
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AudioSystemTest, WithoutASoundDeviceTheMixerFallsBackWithOneWarning) {
    // Names a driver SDL does not have, so opening a device fails on any machine; the previous
    // value returns at the end of the test.
    audiotest::ScopedEnv driver("SDL_AUDIODRIVER", "ds-no-such-driver");
    testsupport::LogCapture log;
    std::unique_ptr<AudioBackend> backend = AudioSystem::MakeBackend(false);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("audio"), std::string::npos);

    EXPECT_EQ(AudioSystem::MakeBackend(true)->name(), "null");
    EXPECT_EQ(log.warnings.size(), 1u);  // headless does not even try
}

TEST_F(AudioSystemTest, TheBackendClosesWithItsEngineAndTheNextEngineStartsAFreshOne) {
    // Held in an optional so that reset() can destroy the engine in the middle of the test.
    std::optional<Engine> first{std::in_place, EngineOptions{.dataDir = data_.str()}};
    // Asks for the backend so that there is one for the engine to close.
    AudioSystem::Backend();
    const uint64_t generation = AudioSystem::Generation();
    first.reset();
    EXPECT_EQ(AudioSystem::Current(), nullptr);

    Engine second{EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Audio/click"));
    source->Play();
    // Comparing generations tells a new backend from the old one even if both were allocated at
    // the same address.
    EXPECT_GT(AudioSystem::Generation(), generation);
    int frames = 0;
    // The cap of 100 makes a voice that never advances fail the count below instead of hanging the
    // test.
    while (source->isPlaying() && frames < 100) {
        second.Step(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 8);  // the new engine advances its voices
}

TEST_F(AudioSystemTest, VoicesFollowTheUnscaledStep) {
    Engine engine{EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Audio/tick"));
    source->Play();
    // Scaled time stands still from here, so the 0.5 s reached after 15 steps can come only from
    // the unscaled step.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 15; ++i) engine.Step(kStep);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
}

}  // namespace
