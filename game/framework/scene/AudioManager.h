// Music and sound effects by clip name: one looping music source, a pool of sound sources that grows
// on demand and is recycled once a frame, a cache of every clip loaded, and the music and sound
// switches (the player's record keeps them; whoever changes one sets both).
// Deliberate: one clip sounds at most once at a time — asking again for a clip whose source is still
// handed out restarts it there with that source's volume, pitch and loop; sources and clips live for
// the whole run.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/scene/SoundHandle.h"

class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    enum class SoundType { Normal = 0, BGM = 1 };

    // The source that plays, or null: the deciding switch is off, the type is unknown, or there is no
    // clip "Audio/<name>" (nothing is cached then, so the next request looks again).
    SoundHandle PlayAudio(const std::string& name, SoundType st, float volume, float pitch, bool bLoop);
    // Null when music is off. A present clip replaces the track; the track plays from its start, looping.
    SoundHandle PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);
    // Null when sounds are off; otherwise a pooled source playing the clip from its start.
    SoundHandle PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch,
                          bool bLoop);

    void PauseBGM();
    // Continues the music source's track; without one, plays the music last asked for.
    void ResumeBGM();
    // Stops every handed-out sound source, or those playing the clip `name`; they are recycled by
    // the next frame's update.
    void StopSound();
    void StopSound(const std::string& name);

    bool EnableBGM() const { return mEnableBGM; }
    void SetEnableBGM(bool value);
    bool EnableSound() const { return mEnableSound; }
    void SetEnableSound(bool value);
    // Both switches at once. Nothing calls it.
    void SetEnableWork(bool value);

    // Made on first read below this manager's object: "#BGM" and "#SoundRoot".
    engine::AudioSource* AudioSourceBGM();
    engine::Transform* AudioSourceRoot();

    // Loads every clip "Audio/clips" lists (its sound file checked, not decoded) and readies it in the
    // audio backend, which decodes what it will sound or mix, so that no frame that plays a clip
    // decodes anything; a backend that only times voices decodes nothing. Run once as the manager wakes.
    void PreloadClips();

    // The lease a pooled source is on (0 for any other source); it grows each time it is recycled.
    uint32_t LeaseOf(const engine::AudioSource* source) const;

protected:
    void OnAwake() override;

private:
    void OnUpdate();
    engine::AudioSource* GetAudioSource();
    std::shared_ptr<engine::AudioClip> FindClip(const std::string& name);
    engine::AudioSource* FindHandedOut(const std::string& clipName) const;
    SoundHandle HandleOf(engine::AudioSource* source) const { return SoundHandle(source, LeaseOf(source)); }
    engine::SceneObject* MakeChild(const std::string& name, engine::SceneObject* parent) const;

    bool mEnableBGM = true;
    bool mEnableSound = true;
    std::string mBGMName;
    engine::Ref<engine::AudioSource> mAudioSourceBGM;
    engine::Ref<engine::Transform> mAudioSourceRoot;
    int32_t mSoundId = 1;
    // Walked from the last entry to the first once a frame; nothing else runs during that walk.
    std::vector<engine::Ref<engine::AudioSource>> mPlayingAdSrcList;
    std::deque<engine::Ref<engine::AudioSource>> mAudioSourceQueue;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> mAudioClipMap;
    std::unordered_map<engine::InstanceId, uint32_t> mLeases;  // pooled source -> its current lease
};
