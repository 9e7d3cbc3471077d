// Playing by name, the two switches, source pooling and the per-frame recycling.
#include "framework/scene/AudioManager.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Json.h"
#include "framework/app/App.h"
#include "framework/scene/ResourceManager.h"

// Plays music on one lasting source and effects on pooled ones, with clips cached by name.
// PlayAudio checks the switch, finds the clip and picks a source; a pooled source then stays in
// mPlayingAdSrcList until OnUpdate finds it no longer playing, raises its lease and moves it to
// mAudioSourceQueue for reuse. A handle carries the lease its source had when the handle was made,
// which tells it apart from later uses of the same source. Recycling depends on the update
// registered here.
void AudioManager::OnAwake() {
    SingletonBehaviour<AudioManager>::OnAwake();
    if (sceneObject()->IsDestroyRequested()) return;  // a second copy goes no further
    App::Instance()->RegisterUpdate(UpdateCallback::Bind<&AudioManager::OnUpdate>(this));
    PreloadClips();
}

void AudioManager::PreloadClips() {
    std::optional<std::string> text = engine::Resources::ReadText("Audio/clips");
    if (!text) return;  // a content set without the list loads each clip when it first plays
    engine::Json listing;
    if (!engine::ParseJsonOrLog(*text, listing, "Audio/clips refused: ")) return;
    const auto clips = listing.find("clips");
    if (clips == listing.end() || !clips->is_array()) {
        engine::Log::Error("Audio/clips refused: \"clips\" must be a list of clip names");
        return;
    }
    engine::AudioBackend& backend = engine::AudioSystem::Backend();
    for (const engine::Json& name : *clips) {
        // A bad entry is skipped without giving up the rest. FindClip fills the cache, so a later
        // request for the same name needs no load.
        if (!name.is_string()) continue;
        if (std::shared_ptr<engine::AudioClip> clip = FindClip(name.get<std::string>())) backend.Prepare(*clip);
    }
}

SoundHandle AudioManager::PlayAudio(const std::string& name, SoundType st, float volume, float pitch,
                                    bool bLoop) {
    if (st == SoundType::BGM) {
        // Stored before the switch is checked, so that music asked for while it is off can be
        // started by ResumeBGM once it is on.
        mBGMName = name;
        if (!mEnableBGM) return nullptr;
    } else if (st == SoundType::Normal) {
        if (!mEnableSound) return nullptr;
    } else {
        return nullptr;
    }
    std::shared_ptr<engine::AudioClip> clip = FindClip(name);
    if (!clip) return nullptr;
    if (st == SoundType::BGM) return PlayBGM(clip, volume, pitch);
    // Compared by the clip's own name. The restart keeps the source on its current lease, so
    // handles given out for it earlier still carry the right number.
    if (engine::AudioSource* source = FindHandedOut(clip->name())) {
        source->Stop();
        source->Play();
        return HandleOf(source);
    }
    return PlaySound(clip, volume, pitch, bLoop);
}

SoundHandle AudioManager::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
    if (!mEnableBGM) return nullptr;
    engine::AudioSource* source = AudioSourceBGM();
    // A null clip keeps the present track, which then restarts with the new volume and pitch; with
    // no track at all the source is returned without playing.
    if (clip) source->SetClip(clip);
    if (source->clip()) {
        source->SetVolume(volume);
        source->SetPitch(pitch);
        source->SetLoop(true);
        source->Stop();
        source->Play();
    }
    // The music source has no entry in mLeases, so LeaseOf answers 0 for it as well.
    return SoundHandle(source, 0);
}

SoundHandle AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch,
                                    bool bLoop) {
    if (!mEnableSound) return nullptr;
    engine::AudioSource* source = GetAudioSource();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetLoop(bLoop);
    source->Stop();  // a recycled source may have been left paused on this same clip
    source->Play();
    return HandleOf(source);
}

void AudioManager::PauseBGM() {
    engine::AudioSource* source = AudioSourceBGM();
    if (source->clip()) source->Pause();
}

void AudioManager::ResumeBGM() {
    engine::AudioSource* source = AudioSourceBGM();
    if (source->clip()) {
        source->Play();
    } else if (!mBGMName.empty()) {
        // Reached when the music source has no clip yet, for example because music was off when
        // the track was asked for. That request's volume and pitch were not kept, so both are 1;
        // the false for looping has no effect, since PlayBGM sets looping itself.
        PlayAudio(mBGMName, SoundType::BGM, 1.0f, 1.0f, false);
    }
}

void AudioManager::StopSound() {
    for (const auto& ref : mPlayingAdSrcList) {
        if (engine::AudioSource* source = ref.Get()) source->Stop();
    }
}

void AudioManager::StopSound(const std::string& name) {
    for (const auto& ref : mPlayingAdSrcList) {
        engine::AudioSource* source = ref.Get();
        if (source && source->clip() && source->clip()->name() == name) source->Stop();
    }
}

void AudioManager::SetEnableBGM(bool value) {
    // The flag has to change first: ResumeBGM may go through PlayAudio, which returns null while
    // it is false.
    mEnableBGM = value;
    if (value) {
        ResumeBGM();
    } else {
        PauseBGM();
    }
}

void AudioManager::SetEnableSound(bool value) {
    mEnableSound = value;
    if (!value) StopSound();
}

void AudioManager::SetEnableWork(bool value) {
    SetEnableBGM(value);
    mEnableSound = value;
    if (!value) StopSound();
}

engine::AudioSource* AudioManager::AudioSourceBGM() {
    // A destroyed source reads as null, so a new one is made, without a clip until one is set.
    if (engine::AudioSource* source = mAudioSourceBGM.Get()) return source;
    engine::AudioSource* source = MakeChild("#BGM", sceneObject())->AddComponent<engine::AudioSource>();
    mAudioSourceBGM = source;
    return source;
}

engine::Transform* AudioManager::AudioSourceRoot() {
    if (engine::Transform* root = mAudioSourceRoot.Get()) return root;
    engine::Transform* root = &MakeChild("#SoundRoot", sceneObject())->transform();
    mAudioSourceRoot = root;
    return root;
}

uint32_t AudioManager::LeaseOf(const engine::AudioSource* source) const {
    if (!source) return 0;
    auto it = mLeases.find(source->GetInstanceID());
    return it == mLeases.end() ? 0 : it->second;
}

// Sources that stopped, lost their clip or were paused go back to the idle queue; a source that no
// longer exists is dropped.
void AudioManager::OnUpdate() {
    // Going backwards keeps the erase below from skipping an entry: with three entries, erasing
    // index 1 moves the last one, already visited, to index 1, and the walk goes on to 0.
    for (size_t i = mPlayingAdSrcList.size(); i-- > 0;) {
        engine::AudioSource* source = mPlayingAdSrcList[i].Get();
        if (source && source->clip() && source->isPlaying()) continue;
        if (source) {
            // Raised when the source goes idle, not when it is next handed out, so a handle on
            // lease 1 is out of date as soon as the source is queued with lease 2.
            ++mLeases[source->GetInstanceID()];
            mAudioSourceQueue.push_back(mPlayingAdSrcList[i]);
        }
        mPlayingAdSrcList.erase(mPlayingAdSrcList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

engine::AudioSource* AudioManager::GetAudioSource() {
    engine::AudioSource* source = nullptr;
    // References to destroyed sources are popped and dropped until a live one turns up or the
    // queue is empty.
    while (!source && !mAudioSourceQueue.empty()) {
        source = mAudioSourceQueue.front().Get();
        mAudioSourceQueue.pop_front();
    }
    if (!source) {
        engine::SceneObject* child =
            MakeChild("#Sound" + std::to_string(mSoundId), AudioSourceRoot()->sceneObject());
        source = child->AddComponent<engine::AudioSource>();
        // Leases start at 1, which leaves 0 to mean a source outside the pool.
        mLeases[source->GetInstanceID()] = 1;
        ++mSoundId;
    }
    // A recycled source still has its former clip, volume, pitch and loop here; PlaySound
    // overwrites all four.
    mPlayingAdSrcList.push_back(source);
    return source;
}

std::shared_ptr<engine::AudioClip> AudioManager::FindClip(const std::string& name) {
    auto cached = mAudioClipMap.find(name);
    if (cached != mAudioClipMap.end()) return cached->second;
    // Without this check an empty name would ask for the bare path "Audio/".
    if (name.empty()) return nullptr;
    std::shared_ptr<engine::AudioClip> clip =
        ResourceManager::Instance().LoadAsset<engine::AudioClip>("Audio/" + name);
    if (clip) mAudioClipMap.emplace(name, clip);
    return clip;
}

engine::AudioSource* AudioManager::FindHandedOut(const std::string& clipName) const {
    // A source that stopped since the last update is still listed, so it is restarted in place
    // instead of a second one being taken.
    for (const auto& ref : mPlayingAdSrcList) {
        engine::AudioSource* source = ref.Get();
        if (source && source->clip() && source->clip()->name() == clipName) return source;
    }
    return nullptr;
}

engine::SceneObject* AudioManager::MakeChild(const std::string& name, engine::SceneObject* parent) const {
    engine::SceneObject* child = engine::SceneObject::Create(name, parent);
    child->transform().SetLocalScale(glm::vec3(1.0f));
    child->transform().SetLocalPosition(glm::vec3(0.0f));
    return child;
}
