// The marmot's work: the choice of the next drop point, the visit routine and the take.
#include "simulation/staff/MarmotWorkState.h"

#include <algorithm>

#include "data/config/GameConst.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/GameUtils.h"
#include "simulation/staff/FrameTimeWait.h"
#include "simulation/staff/Marmot.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/SimRandom.h"

namespace {
// Sends the marmot's figure to one drop point at a time and collects what lies there. While no
// visit runs, OnStay scans _dropList, falls back to coins at points in _hasTake, and starts
// iTakeMoney for _dropIndex. That routine holds isTake true until its closing pause is over, which
// keeps OnStay from choosing again. Points are handled as indices into GameCtrl's list, so every
// lookup goes through PointAt.
constexpr glm::vec3 kOutOfSight{10000.0f, 10000.0f, 10000.0f};

DropPoint* PointAt(int32_t index) {
    const auto& points = GameCtrl::Instance().DropPoints();
    // An index outside the list gives null, which the two counters below turn into 0 items, so
    // such a point is passed over.
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return nullptr;
    return points[static_cast<size_t>(index)].Get();
}
int32_t CoinItems(int32_t index) {
    const DropPoint* point = PointAt(index);
    return point ? static_cast<int32_t>(point->DropCoinObjList().size()) : 0;
}
int32_t PopularityItems(int32_t index) {
    const DropPoint* point = PointAt(index);
    return point ? static_cast<int32_t>(point->DropPopularityObjList().size()) : 0;
}
}  // namespace

MarmotWorkState::MarmotWorkState(Marmot* owner) : BaseStaffState(owner, EStateType::STAFF_WORK), _marmot(owner) {}

void MarmotWorkState::OnEnter(const ObjectArray&) {
    // OnExit can stop a visit before the routine clears this flag; left true, it would make OnStay
    // return at once for the whole new work period.
    isTake = false;
    _cdTime = 2.0f;
    if (!_marmot->sceneObject()->activeSelf()) _marmot->sceneObject()->SetActive(true);
    _dropList.clear();
    FillDropList();
    _marmotObj = _marmot->MarmotGO();
    if (!_marmotObj) _marmotObj = Marmot::TakeParkedFigure(Marmot::MARMOT_FIGURE_PATH);
    _marmotAni = _marmotObj ? _marmotObj->GetComponentInChildren<engine::Animator>() : nullptr;
}

// Deliberate: the candidates restart from every point at each work period, while the visited list
// keeps the current cycle across work periods.
void MarmotWorkState::OnStay(const ObjectArray&) {
    if (isTake) return;
    // takeMoney adds an index only once, so equal sizes mean that every point has had its visit:
    // with 3 points, {2, 0, 1} ends the cycle.
    if (_hasTake.size() == GameCtrl::Instance().DropPoints().size()) _hasTake.clear();
    if (_dropList.empty()) FillDropList();
    ScanCandidates();
    if (_coinCount > 0) {
        _dropIndex = _coinIndex;
        RemoveFromDropList(_dropIndex);
        StartVisit();
    } else if (_poCount <= 0) {
        // The started visit reads _dropIndex and not a place in _hasTake, so shuffling the list
        // now only changes which point the next fallback looks at first.
        if (VisitRevisitableCoins()) randomSort();
    } else {
        _dropIndex = _poIndex;
        RemoveFromDropList(_dropIndex);
        StartVisit();
        // takeMoney resets only _coinCount; without this line a later scan that finds nothing
        // would send the figure to _poIndex again.
        _poCount = 0;
    }
}

void MarmotWorkState::OnExit(const ObjectArray&) {
    // The routine must end before the figure goes back, or it would go on playing clips and moving
    // it.
    if (_workTask) _workTask->Stop();
    _workTask = nullptr;
    // When the figure is the one the marmot itself refers to, that reference is dropped too,
    // before the figure is given back.
    if (_marmotObj.Get() == _marmot->MarmotGO()) _marmot->ForgetMarmotGO();
    SceneObjectManager::Instance().DestroyObject(_marmotObj.Get(), true, false);
    _marmotObj = {};
    _marmotAni = {};
}

void MarmotWorkState::ScanCandidates() {
    for (int32_t index : _dropList) {
        // The first point holding anything wins, and coins outrank popularity only within one
        // point: with popularity at 0 and coins at 1, the order {0, 1} picks 0.
        if (const int32_t coins = CoinItems(index); coins > 0) {
            _coinCount = coins;
            _coinIndex = index;
            return;
        }
        if (const int32_t popularity = PopularityItems(index); popularity > 0) {
            _poCount = popularity;
            _poIndex = index;
            return;
        }
    }
}

// Only coins are looked for among the points already visited in this cycle.
bool MarmotWorkState::VisitRevisitableCoins() {
    for (int32_t index : _hasTake) {
        const int32_t coins = CoinItems(index);
        if (coins <= 0) continue;
        _coinCount = coins;
        _coinIndex = index;
        _dropIndex = index;
        StartVisit();
        return true;
    }
    return false;
}

void MarmotWorkState::StartVisit() {
    // One figure serves all visits, so an earlier routine must not run beside the new one.
    if (_workTask) _workTask->Stop();
    _workTask = TaskManager::Instance()->CreateTask(_marmot, iTakeMoney(), true);
}

void MarmotWorkState::RemoveFromDropList(int32_t index) {
    if (auto it = std::find(_dropList.begin(), _dropList.end(), index); it != _dropList.end()) _dropList.erase(it);
}

void MarmotWorkState::FillDropList() {
    const size_t count = GameCtrl::Instance().DropPoints().size();
    for (size_t i = 0; i < count; ++i) _dropList.push_back(static_cast<int32_t>(i));
}

void MarmotWorkState::randomSort() {
    _tempDrops = _hasTake;
    _newList.clear();
    for (size_t i = 0; i < _hasTake.size(); ++i) {
        // Draws without replacement: from {4, 1, 7} a draw of 1 moves the 1 over and leaves {4,
        // 7}. Range must leave out its upper bound, or the draw could index past the end.
        _randValue = SimRandom::Instance().Range(0, static_cast<int32_t>(_tempDrops.size()));
        _newList.push_back(_tempDrops[static_cast<size_t>(_randValue)]);
        _tempDrops.erase(_tempDrops.begin() + _randValue);
    }
    _hasTake.swap(_newList);
}

engine::Routine MarmotWorkState::iTakeMoney() {
    isTake = true;
    engine::SceneObject* figure = _marmotObj.Get();
    if (engine::Animator* ani = _marmotAni.Get()) ani->Play(ANI_START, 0, 0.0f);
    if (figure)
        if (const DropPoint* point = PointAt(_dropIndex)) figure->transform().SetLocalPosition(point->transform().localPosition());
    co_yield WaitFrameTime(GameUtils::GetAnimTime(_marmotAni.Get(), ANI_START));
    // The take falls between the two clips. With clips of 1 s and 0.5 s and a pause of 3 s, it
    // happens after 1 s and the next choice after 4.5 s.
    takeMoney(_dropIndex);
    if (engine::Animator* ani = _marmotAni.Get()) ani->Play(ANI_END, 0, 0.0f);
    co_yield WaitFrameTime(GameUtils::GetAnimTime(_marmotAni.Get(), ANI_END));
    if (engine::SceneObject* parked = _marmotObj.Get()) parked->transform().SetLocalPosition(kOutOfSight);
    co_yield WaitFrameTime(GameConst::MATMOT_CD());
    isTake = false;
}

void MarmotWorkState::takeMoney(int32_t index) {
    if (!_marmot->sceneObject()->activeSelf()) _marmot->sceneObject()->SetActive(true);
    // Reset ahead of the null check, so that a point that is gone does not keep OnStay choosing
    // it.
    _coinCount = 0;
    DropPoint* point = PointAt(index);
    if (point == nullptr) return;
    point->TakeDropItem();
    if (!point->DropPopularityObjList().empty()) point->TakeDropItem();
    if (std::find(_hasTake.begin(), _hasTake.end(), index) == _hasTake.end()) _hasTake.push_back(index);
}

