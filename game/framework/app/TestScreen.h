// The developer scene's component, for checking a device apart from the game: it shows the screen and
// safe-area sizes, moves two markers as a smoothness check and offers two buttons that ask the host for
// rewarded advertisements (nothing is granted). It adds its own host listener and does not wait for it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

class TestScreen : public engine::Component {
public:
    static constexpr float kStepPerFrame = 10.0f;
    static constexpr float kSwingLimit = 300.0f;

    // The objects whose text shows the two sizes.
    engine::Ref<engine::SceneObject> ScreenSizeLabal;
    engine::Ref<engine::SceneObject> SafeScreenSizeLabel;
    engine::Ref<engine::Transform> TweenTran1;  // moved by a tween
    engine::Ref<engine::Transform> TweenTran2;  // moved frame by frame
    int32_t fangxiang = 1;

    // The buttons' handlers; their names come from the scene's buttons, not from what they do.
    void OnClickResume();
    void OnClickPause();

    // The label texts as shown.
    const std::string& ScreenSizeText() const { return mScreenSizeText; }
    const std::string& SafeScreenSizeText() const { return mSafeScreenSizeText; }

    // What the first marker's tween was asked for.
    struct MarkerTween {
        bool started = false;
        float targetLocalY = 0.0f;
        float duration = 0.0f;
        bool linear = false;
        bool yoyoForever = false;
    };
    const MarkerTween& MarkerTweenRequest() const { return mMarkerTween; }

    ENGINE_FIELDS_INSIDE(TestScreen, ScreenSizeLabal, SafeScreenSizeLabel, TweenTran1, TweenTran2, fangxiang)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Placeholders until the engine reports the screen: the design screen, all of it safe.
    static glm::ivec2 ScreenPixelSize() { return {750, 1334}; }
    static glm::ivec2 SafeAreaPixelSize() { return ScreenPixelSize(); }
    // Sets the label object's text, when it has one, and keeps the text shown.
    static void ShowOnLabel(const engine::Ref<engine::SceneObject>& label, std::string text,
                            std::string& shown);
    // Placeholder until the tween service exists: records the marker's endless back-and-forth tween.
    void StartMarkerTween();

    std::string mScreenSizeText;
    std::string mSafeScreenSizeText;
    MarkerTween mMarkerTween;
};
