// The one-line toast in the middle of the screen: a bar opens, holds, rises and fades in about 1.55 s.
// One toast at a time and no queue: a new message cuts off the one on screen. Made on first use.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"

class UIToast : public BaseUI {
public:
    static constexpr const char* TOAST_SEQ_ID = "ui_toast";

    // Shows `content` as the toast, loading the panel on the first call. Nothing happens when the
    // panel's template cannot be loaded.
    static void ShowToast(std::string_view content);
    // The run's toast panel, or null before the first toast.
    static UIToast* Instance() { return mInstance.Get(); }
    // The run is over (the process-wide state reset calls it).
    static void ForgetInstance() { mInstance = {}; }

    const std::string& ContentText() const;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    static UIToast* MakeInstance();
    void Play(std::string_view content);

    static inline engine::Ref<UIToast> mInstance;
    engine::Ref<engine::CanvasGroup> mCG;
    engine::Ref<engine::RectTransform> mBG;
    engine::Ref<engine::Text> mContent;
    engine::Sequence mSeq;
    const glm::vec3 mStartScale{1.0f, 0.0f, 1.0f};
    const float mMoveY = 200.0f;
};
