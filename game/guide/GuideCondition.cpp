// The factory of the three condition kinds that act and the rule that combines a guide's conditions.
#include "guide/GuideCondition.h"

#include "guide/GC_CompletedGuide.h"
#include "guide/GC_UIShow.h"
#include "guide/GC_WaitExamCnt.h"

// Builds and sets up a condition from its table row, and tests a whole list as an AND over the
// first 31 entries. Kinds without a class here give null, which callers must check.
std::unique_ptr<GuideCondition> GuideCondition::CreateGuideCondition(const GuideConditionData& data,
                                                                     const Guide* ownerGuide, const GuideStep* step) {
    std::unique_ptr<GuideCondition> made;
    switch (data.TriggerCond) {
        case EGuideTriggerCondition::WAIT_EXAM_CNT: made = std::make_unique<GC_WaitExamCnt>(); break;
        case EGuideTriggerCondition::COMPLETED_GUIDE: made = std::make_unique<GC_CompletedGuide>(); break;
        case EGuideTriggerCondition::UI_SHOW: made = std::make_unique<GC_UIShow>(); break;
        default: return nullptr;
    }
    made->Init(data, ownerGuide, step);
    return made;
}

bool GuideCondition::IsConditionListSatisfied(const std::vector<std::unique_ptr<GuideCondition>>& list) {
    uint32_t satisfied = 0;
    const size_t count = list.size() < 31 ? list.size() : 31;
    for (size_t i = 0; i < count; ++i)
        if (list[i]->IsConditionSatisfy()) satisfied |= 1u << i;
    // Three conditions need the mask 7; if the second fails the result is 5 and the list is not
    // satisfied. An empty list compares 0 with 0 and passes.
    return satisfied == (1u << count) - 1u;
}

void GuideCondition::Init(const GuideConditionData& data, const Guide* ownerGuide, const GuideStep* step) {
    mConditionData = data;
    mOwnerGuide = ownerGuide;
    mOwnerStep = step;
    mIsNot = data.Not;
    // Last, since the subclasses read mConditionData in it.
    OnInit();
}
