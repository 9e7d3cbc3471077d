// The scene controller of the school: StartGame builds what the title screen needs (drop points,
// cameras, the player data, the map, the reception and the subject centres), EnterGame starts play
// (school centre, car centre, guest centre), OnUpdate ticks the centres in a fixed order, and it is the
// directory through which the simulation reaches its points, its map and every centre. It owns the
// centres; the centres own their students, teachers, staff and cars.
#pragma once

#include <cstdint>
#include <map>
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/player/EAssetsType.h"
#include "data/player/PropNode.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/Singleton.h"

class CarCenter;
class DialogueCenter;
class DropPoint;
class GuestCenter;
class Map;
class ReceptionCenter;
class RedDotManager;
class SchoolCenter;
class Subject1Center;
class Subject23Center;

class GameCtrl : public Singleton<GameCtrl>, public IPEventHandler {
public:
    static constexpr float GC_INTERVAL = 300.0f;

    void StartGame();
    void EnterGame();
    // The simulation tick, once a frame from the application object's update list.
    void OnUpdate();

    // Drop point number `no` (1-based), or null.
    DropPoint* GetDropPoint(int32_t no) const;
    engine::Transform* GetSubjectPassPoint(const std::string& name) const;
    // A drop on point `no`; nothing when the point does not exist.
    void ResDrop(int32_t no, const engine::Decimal& coin, int32_t popularity);
    // Registered for nothing; answers true.
    bool OnEvent(PEvent evt, const PEventInfo& info) override;

    // Switches the music unless `bgm` is already the current track.
    void ChangedBGM(const std::string& bgm);
    // A pooled skeletal figure "Skelvane/{path}" (scene) or "Skelvane(UIX)/{path}" (interface).
    engine::SkeletonFigure* GetSkelvane(const std::string& path);
    engine::UISkeletonFigure* GetSkelvane_UIX(const std::string& path);
    // Opens the info panel of one reward; nothing for another kind or a panel that does not load.
    void ShowPropInfo(const PropNode* pn);
    void ShowPropInfo(EAssetsType type, const std::string& id);
    // A random drop point holding drop items, or null.
    DropPoint* GetRangeDropPointWithMoney();

    // The row template of the reward cells that GetPropItems makes.
    static constexpr const char* PROP_ITEM_PATH = "ViewItem/NotListPropItem";
    // One reward cell per node under `root`: the cells of `items` are reused in order (a dead one is
    // replaced), missing ones are taken from the pool of PROP_ITEM_PATH, put under `root` and
    // initialised; cell i is shown and filled with node i, the cells beyond the nodes are hidden.
    // Returns `items`, which the caller keeps and passes again: cells are hidden, never destroyed.
    // Filling stops at the first cell the template cannot give.
    // TItem is the reward cell PropItem (screens/manage/PropItem.h); any BaseItem with its
    // SetData(const PropNode&, bool isShowPropInfo, engine::Action) fills the same way.
    template <class TItem>
    std::vector<engine::Ref<TItem>>& GetPropItems(engine::Transform* root, std::vector<engine::Ref<TItem>>& items,
                                                  std::span<const PropNode> nodes, bool isShowPropInfo,
                                                  const engine::Action& action);

    engine::Transform* SceneRoot() const { return mSceneRoot.Get(); }
    const std::vector<engine::Ref<DropPoint>>& DropPoints() const { return mDropPoints; }
    engine::Transform* MamortStandbyPoint() const { return mMarmotStandbyPoint.Get(); }
    engine::Transform* DropPiePoint() const { return mDropPiePoint.Get(); }
    Map* SceneMap() const;
    SchoolCenter* SCHCenter() const { return mSCHCenter.get(); }
    CarCenter* CCenter() const { return mCCenter.get(); }
    ReceptionCenter* ReceCenter() const { return mReceCenter.get(); }
    Subject1Center* Sub1Center() const { return mSub1Center.get(); }
    Subject23Center* Sub23Center() const { return mSub23Center.get(); }
    GuestCenter* GstCenter() const { return mGstCenter.get(); }
    // Who may speak in a bubble; made by StartGame.
    DialogueCenter* DialogCenter() const { return mDialogCenter.get(); }
    // The red-dot tree, built by StartGame before any panel exists; null before.
    RedDotManager* RedDotCtrl() const { return mRedDotCtrl.get(); }
    const std::string& CurrentBGM() const { return mCurrentBGM; }
    bool IsGameEntered() const { return mSCHCenter != nullptr; }

    ~GameCtrl() override;

protected:
    void OnDispose() override;

private:
    friend class Singleton<GameCtrl>;
    GameCtrl();

    void DeclarePools();
    void FindSceneRoot();
    void FindDropPoints();
    void RegisterSceneCamera();
    void FindPassPoints();
    void InitMap();
    void InitRecepction();
    void InitSub1();
    void InitSub23();
    void InitSchoolCenter();
    void InitCarCenter();
    void InitGuestCenter();
    void OpenTitleScreen();
    engine::Transform* FindBelowRoot(const char* path) const;
    // A pooled reward-cell object put under `root`, or null when the template does not load.
    static engine::SceneObject* TakePropItemObject(engine::Transform* root);
    template <class TItem>
    static TItem* NewPropItem(engine::Transform* root);

    engine::Ref<engine::Transform> mSceneRoot;
    std::vector<engine::Ref<DropPoint>> mDropPoints;
    std::map<std::string, engine::Ref<engine::Transform>> mSubjectPassPointMap;
    engine::Ref<engine::Transform> mMarmotStandbyPoint;
    engine::Ref<engine::Transform> mDropPiePoint;
    float mGCTimer = 0.0f;
    engine::Ref<Map> mSceneMap;
    std::unique_ptr<SchoolCenter> mSCHCenter;
    std::unique_ptr<CarCenter> mCCenter;
    std::unique_ptr<ReceptionCenter> mReceCenter;
    std::unique_ptr<Subject1Center> mSub1Center;
    std::unique_ptr<Subject23Center> mSub23Center;
    std::unique_ptr<GuestCenter> mGstCenter;
    std::unique_ptr<RedDotManager> mRedDotCtrl;
    std::unique_ptr<DialogueCenter> mDialogCenter;
    std::string mCurrentBGM;
    engine::Ref<engine::Component> mSkelvane;
    std::vector<int32_t> mRangePoint;
};

template <class TItem>
TItem* GameCtrl::NewPropItem(engine::Transform* root) {
    engine::SceneObject* obj = TakePropItemObject(root);
    if (obj == nullptr) return nullptr;
    TItem* item = obj->GetComponent<TItem>();
    if (item == nullptr) item = obj->AddComponent<TItem>();
    item->Init();
    return item;
}

template <class TItem>
std::vector<engine::Ref<TItem>>& GameCtrl::GetPropItems(engine::Transform* root,
                                                        std::vector<engine::Ref<TItem>>& items,
                                                        std::span<const PropNode> nodes, bool isShowPropInfo,
                                                        const engine::Action& action) {
    const size_t count = std::max(items.size(), nodes.size());
    for (size_t i = 0; i < count; ++i) {
        if (i == items.size() || !items[i]) {
            TItem* made = NewPropItem<TItem>(root);
            if (made == nullptr) break;
            if (i == items.size()) {
                items.emplace_back(made);
            } else {
                items[i] = engine::Ref<TItem>(made);
            }
        }
        TItem* item = items[i].Get();
        if (i >= nodes.size()) {
            item->Hide();
            continue;
        }
        // Shown first: a cell hidden by an earlier, shorter list would otherwise stay hidden.
        item->Show();
        item->SetData(nodes[i], isShowPropInfo, action);
    }
    return items;
}
