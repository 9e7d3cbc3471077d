// One step of a tutorial guide, as the guide table builds it: the page it works on, its style and
// parameters, the overlay's targets and the hint's placement.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "framework/scene/ECameraType.h"
#include "guide/EGuideStyle.h"

struct GuideStepData {
    std::string GuidePage;
    std::string Signal;
    std::string CompleteSignal;
    std::string GuideParam;
    std::string HighlightArea;
    std::string HitDownArea;
    std::string GuideText;
    EGuideStyle GuideStyle = EGuideStyle::None;
    int32_t TextUseOffset = 0;
    glm::vec3 TextPos{0.0f};
    glm::vec3 FingerScale{1.0f};
    float MaskShow = 0.0f;
    float FingerZRotate = 0.0f;
    bool PauseFlag = false;
    bool IsForceOpenPage = false;
    bool IsCompletedBySignal = false;
    bool StepCompleteGuide = false;
    ECameraType CameraEnum = ECameraType::e2D;
};
