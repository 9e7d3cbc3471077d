// The working marmot: picks the next drop point that holds something (coins before popularity, each
// point once per visiting cycle) and sends its burrowing figure to collect it, pausing MATMOT_CD
// seconds after each visit. Leaving the work stops a visit and gives the figure back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "framework/core/Task.h"
#include "simulation/staff/BaseStaffState.h"

class Marmot;

class MarmotWorkState : public BaseStaffState {
public:
    static constexpr const char* ANI_START = "groundhog_start";
    static constexpr const char* ANI_END = "groundhog_end";

    explicit MarmotWorkState(Marmot* owner);
    void OnEnter(const ObjectArray& args) override;
    void OnStay(const ObjectArray& args) override;
    void OnExit(const ObjectArray& args) override;

    bool IsTake() const { return isTake; }
    const std::vector<int32_t>& HasTake() const { return _hasTake; }
    const std::vector<int32_t>& DropList() const { return _dropList; }
    int32_t DropIndex() const { return _dropIndex; }
    engine::SceneObject* MarmotObj() const { return _marmotObj.Get(); }

private:
    void ScanCandidates();
    bool VisitRevisitableCoins();
    void StartVisit();
    void RemoveFromDropList(int32_t index);
    void FillDropList();
    void randomSort();
    engine::Routine iTakeMoney();
    void takeMoney(int32_t index);

    Marmot* _marmot;
    float _cdTime = 0.0f;
    float _aniTime = 1.0f;
    int32_t _coinCount = 0, _coinIndex = 0;
    int32_t _poCount = 0, _poIndex = 0;
    bool isTake = false;
    std::vector<int32_t> _hasTake;
    std::vector<int32_t> _dropList;
    std::vector<int32_t> _tempDrops, _newList;
    TaskPtr _workTask;
    int32_t _dropIndex = 0;
    int32_t _randValue = 0;
    engine::Ref<engine::SceneObject> _marmotObj;
    engine::Ref<engine::Animator> _marmotAni;
};
