// Base of the managers that are components: Instance finds the component in the loaded scenes or makes
// a scene object named after the type with the component on it. The first copy survives scene changes;
// a later copy destroys its own scene object. The process-wide state reset forgets the instance.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/TypeName.h"

template <class T>
class SingletonBehaviour : public PBehaviour {
public:
    static T* Instance() {
        T* inst = sInstance.Get();
        if (!inst) {
            inst = engine::Engine::Instance().FindObjectOfType<T>();
            sInstance = inst;
        }
        if (!inst) {
            engine::SceneObject* obj = engine::SceneObject::Create(TypeName<T>());
            obj->AddComponent<T>();  // its creation sets the instance
            inst = sInstance.Get();
        }
        return inst;
    }
    static bool HasInstance() { return static_cast<bool>(sInstance); }

    static void DestroyInstance() {
        if (T* inst = sInstance.Get()) engine::Object::Destroy(inst->sceneObject());
        sInstance.Reset();
    }

    void Create() {
        if (mIsCreated) return;
        mIsCreated = true;
        T* inst = sInstance.Get();
        if (inst && inst->sceneObject() != sceneObject()) {
            engine::Object::Destroy(sceneObject());
            return;
        }
        if (!inst) sInstance = static_cast<T*>(this);
        engine::StateReset::Add([] { sInstance.Reset(); });
        sceneObject()->DontDestroyOnLoad();
    }

protected:
    void OnAwake() override {
        PBehaviour::OnAwake();
        Create();
    }
    void OnDestroy() override {
        T* inst = sInstance.Get();
        if (inst && inst->sceneObject() == sceneObject()) sInstance.Reset();
        PBehaviour::OnDestroy();
    }

private:
    bool mIsCreated = false;
    static inline engine::Ref<T> sInstance;
};
