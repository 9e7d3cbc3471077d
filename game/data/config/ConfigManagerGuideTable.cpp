// ConfigManager: the tutorial guides built from the guide table, one open condition and one step per row.
#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/TableBuild.h"

namespace {

// A name the enumeration lacks is a fault of the table: reported, and the empty value is used.
template <class E, class Parse>
E ParseMember(const std::string& name, E empty, Parse parse, std::string_view column, size_t row) {
    E value = empty;
    if (name.empty() || parse(name, value)) return value;
    engine::Log::Warning(
        engine::Format("Cfg/Guide[{0}]: {1} \"{2}\" is not known; the default is used", row, column, name));
    return empty;
}

GuideConditionData MakeCondition(const GuideCfg& row, size_t index) {
    GuideConditionData condition;
    condition.TriggerCond = ParseMember(row.OpenTriggerCond, EGuideTriggerCondition::None,
                                        TryParseEGuideTriggerCondition, "OpenTriggerCond", index);
    condition.TriggerParam = row.OpenTriggerParam;
    condition.Not = row.OpenNot == 1;
    return condition;
}

float EntryOr(const std::vector<float>& list, size_t i, float fallback) {
    return i < list.size() ? list[i] : fallback;
}

GuideStepData MakeStep(const GuideCfg& row, size_t index) {
    GuideStepData step;
    step.GuidePage = row.StepGuidePage;
    step.Signal = row.StepTriggerSignal;
    step.CompleteSignal = row.StepCompletedSignal;
    step.IsForceOpenPage = row.ForceOpenStepPage == 1;
    step.IsCompletedBySignal = row.CompletedBySignal == 1;
    step.GuideStyle =
        ParseMember(row.StepGuideStyle, EGuideStyle::None, TryParseEGuideStyle, "StepGuideStyle", index);
    step.CameraEnum =
        ParseMember(row.StepCamEnum, ECameraType::e2D, TryParseECameraType, "StepCamEnum", index);
    step.HighlightArea = row.StepHighlightArea;
    step.HitDownArea = row.StepHitDownArea;
    step.GuideText = row.StepGuideText;
    step.GuideParam = row.StepGuideParam;
    step.TextUseOffset = row.TextOffsetFlag;
    const std::vector<float>& pos = row.StepTextPos;
    step.TextPos = {EntryOr(pos, 0, 0.0f), EntryOr(pos, 1, 0.0f), EntryOr(pos, 2, 0.0f)};
    step.MaskShow = row.StepMaskAlpha;
    const std::vector<float>& finger = row.FingerDirection;
    if (finger.size() >= 3) step.FingerScale = {finger[0], finger[1], finger[2]};
    step.FingerZRotate = EntryOr(finger, 3, 0.0f);
    step.PauseFlag = row.PauseGame == 1;
    step.StepCompleteGuide = row.StepCompletedThisGuide == 1;
    return step;
}

GuideData MakeGuide(const GuideCfg& head) {
    GuideData guide;
    guide.GuideID = head.GuideID;
    guide.TriggerSystemBounds = head.TriggerSystemBounds;
    guide.SystemBounds = head.SystemBounds;
    guide.CompletedOtherGuides = head.CompletedOtherGuides;
    guide.OpenCondition.reserve(6);
    guide.StepData.reserve(6);
    return guide;
}

}  // namespace

// A row with a positive id other than the current guide's starts a guide; every row adds one condition and
// one step to the current guide. A later group reusing an id is built aside and dropped: the first stays.
void ConfigManager::BuildGuideTable() {
    mGuideDataMap.emplace();
    const std::vector<GuideCfg> rows = table_build::Rows<GuideCfg>();
    GuideData dropped;
    int32_t currentId = 0;
    bool dropping = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const GuideCfg& row = rows[i];
        if (row.GuideID > 0 && row.GuideID != currentId) {
            currentId = row.GuideID;
            dropping = mGuideDataMap->contains(currentId);
            if (dropping) {
                table_build::ReportDuplicate("Guide", currentId);
                dropped = MakeGuide(row);
            } else {
                mGuideDataMap->try_emplace(currentId, MakeGuide(row));
            }
        }
        if (currentId == 0) {
            engine::Log::Warning(
                engine::Format("Cfg/Guide[{0}]: a step before the first guide is skipped", i));
            continue;
        }
        GuideData& guide = dropping ? dropped : *mGuideDataMap->Get(currentId);
        guide.OpenCondition.push_back(MakeCondition(row, i));
        guide.StepData.push_back(MakeStep(row, i));
    }
}
