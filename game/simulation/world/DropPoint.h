// A place where coins and popularity fall: it sums what fell, shows a capped heap of pooled items with
// shadows, and hands one kind at a time to the player on a tap of its pick-up button (or to the marmot).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Decimal.h"
#include "framework/core/PBehaviour.h"
#include "simulation/world/IUIMain.h"

class DropPoint : public PBehaviour {
public:
    using ObjList = std::vector<engine::Ref<engine::SceneObject>>;

    // Sets the number once; later calls do nothing.
    void Init(int32_t no);
    glm::vec3 GetRandomPos() const;
    // Adds a drop: coins when coinValue > 0, else popularity; neither is an error.
    void ResDrop(const engine::Decimal& coinValue, int32_t popularity);
    // The marmot's pick-up: the same as a tap.
    void TakeDropItem() { OnClickPickUpItem(); }
    void OnClickPickUpItem();

    int32_t No() const { return mNo; }
    const engine::Decimal& DropCoin() const { return mDropCoin; }
    int32_t DropPopularity() const { return mDropPopularity; }
    const ObjList& DropCoinObjList() const { return mDropCoinObjList; }
    const ObjList& DropPopularityObjList() const { return mDropPopularityObjList; }
    engine::RectTransform* PickUpItem() const { return mPickUpItem.Get(); }

private:
    engine::SceneObject* TakeItem(const char* path, std::string_view pool);
    static void PushOutOldest(ObjList& items, ObjList& shadows);
    static void ReturnAll(ObjList& list);
    void FetchPickUpItem();
    void PlacePickUpItem();
    void OnPickUpLanded(EAssetsBoundsType kind);

    engine::Ref<engine::RectTransform> mPickUpItem;
    int32_t mNo = 0;
    bool mIsInited = false;
    engine::Decimal mDropCoin;
    int32_t mDropPopularity = 0;
    engine::Ref<engine::Animator> mDropAnim;
    engine::Ref<engine::SceneObject> mDropObj;
    engine::Ref<engine::SceneObject> mShadowObj;
    ObjList mDropCoinObjList;
    ObjList mCoinShadowList;
    ObjList mDropPopularityObjList;
    ObjList mPopularityShadowList;
    std::vector<engine::Transform*> mFlightFrom;  // working list of a pick-up
};
