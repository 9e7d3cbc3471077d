// A row of the guide table: one step of a tutorial guide; the head row of a guide also carries its lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct GuideCfg {
    int32_t GuideID = 0;
    std::string OpenTriggerCond;
    std::string OpenTriggerParam;
    int32_t OpenNot = 0;
    std::vector<int32_t> CompletedOtherGuides;
    int32_t StepCompletedThisGuide = 0;
    std::vector<int32_t> TriggerSystemBounds;
    std::vector<int32_t> SystemBounds;
    int32_t ForceOpenStepPage = 0;
    std::string StepGuidePage;
    std::string StepGuideStyle;
    std::string StepGuideParam;
    std::string StepTriggerSignal;
    std::string StepCompletedSignal;
    int32_t CompletedBySignal = 0;
    int32_t PauseGame = 0;
    std::string StepCamEnum;
    std::string StepHighlightArea;
    std::string StepHitDownArea;
    std::string StepGuideText;
    int32_t TextOffsetFlag = 0;
    std::vector<float> StepTextPos;
    std::vector<float> FingerDirection;  // scale x, y, z [, rotation about z]
    float StepMaskAlpha = 0.0f;
};
ENGINE_FIELDS(GuideCfg, GuideID, OpenTriggerCond, OpenTriggerParam, OpenNot, CompletedOtherGuides,
              StepCompletedThisGuide, TriggerSystemBounds, SystemBounds, ForceOpenStepPage, StepGuidePage,
              StepGuideStyle, StepGuideParam, StepTriggerSignal, StepCompletedSignal, CompletedBySignal,
              PauseGame, StepCamEnum, StepHighlightArea, StepHitDownArea, StepGuideText, TextOffsetFlag,
              StepTextPos, FingerDirection, StepMaskAlpha)
