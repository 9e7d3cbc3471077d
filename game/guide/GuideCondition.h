// Base of a guide's open conditions: one per condition row of the guide table, built from its record;
// the raw test of a kind is the subclass's, negated by the row's "not" flag.
#pragma once

#include <memory>
#include <vector>

#include "guide/GuideConditionData.h"

class Guide;
class GuideStep;

class GuideCondition {
public:
    virtual ~GuideCondition() = default;

    // The condition of that kind, initialised; null for a kind that makes no condition.
    static std::unique_ptr<GuideCondition> CreateGuideCondition(const GuideConditionData& data, const Guide* ownerGuide,
                                                                const GuideStep* step);
    // Every member satisfies, each tested once in order (at most 31 members, as the table's loader
    // allows). An empty list is never asked for.
    static bool IsConditionListSatisfied(const std::vector<std::unique_ptr<GuideCondition>>& list);

    void Init(const GuideConditionData& data, const Guide* ownerGuide, const GuideStep* step);
    bool IsConditionSatisfy() const { return IsConditionSatisfyImp() != mIsNot; }

protected:
    virtual void OnInit() {}
    virtual bool IsConditionSatisfyImp() const { return false; }

    GuideConditionData mConditionData;
    bool mIsNot = false;
    const Guide* mOwnerGuide = nullptr;  // owns this condition, so outlives it
    const GuideStep* mOwnerStep = nullptr;
};
