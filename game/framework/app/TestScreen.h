// The developer scene's component, for checking a device apart from the game: it shows the screen and
// safe-area sizes, moves two markers as a smoothness check and offers two buttons that ask the host for
// rewarded advertisements (nothing is granted). It adds its own host listener and does not wait for it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class TestScreen : public engine::Component {
public:
    static constexpr float kStepPerFrame = 10.0f;
    static constexpr float kSwingLimit = 300.0f;
    static constexpr float kMarkerTargetY = -500.0f;
    static constexpr float kMarkerSeconds = 3.0f;

    engine::Ref<engine::Text> ScreenSizeLabal;
    engine::Ref<engine::Text> SafeScreenSizeLabel;
    engine::Ref<engine::Transform> TweenTran1;  // moved by a tween
    engine::Ref<engine::Transform> TweenTran2;  // moved frame by frame
    int32_t fangxiang = 1;
    // The scene's two buttons: a click on the first runs OnClickResume, on the second OnClickPause.
    engine::Ref<engine::SceneObject> ResumeButton;
    engine::Ref<engine::SceneObject> PauseButton;

    // The buttons' handlers; their names come from the scene's buttons, not from what they do.
    void OnClickResume();
    void OnClickPause();

    // The first marker's endless tween (empty before the first frame or without a marker).
    const engine::Tween& MarkerTween() const { return mMarkerTween; }

    ENGINE_FIELDS_INSIDE(TestScreen, ScreenSizeLabal, SafeScreenSizeLabel, TweenTran1, TweenTran2, fangxiang,
                         ResumeButton, PauseButton)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowSizes();
    void StartMarkerTween();
    void BindButtons();

    engine::Tween mMarkerTween;
};
