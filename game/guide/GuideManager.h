// The tutorial's guides for the run: loads every guide the player has not completed, starts one at a
// time when its open conditions hold and its page is on top, forwards the screens' signals to the
// running guide, and answers the touch filter every pointer listener asks before it acts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Singleton.h"

class Guide;
struct GuideData;
class StrongGuide;

class GuideManager : public Singleton<GuideManager> {
public:
    static constexpr float CHECK_TIME = 0.2f;
    static constexpr float kCheckNowTick = 0.22f;
    static constexpr const char* kObjectName = "##GuideManager";

    // The guides loaded in this run and not finished, in table order (the running one included).
    std::vector<engine::Ref<StrongGuide>> mStrongGuideList;

    void ClearAllGuide();
    void InitLocalGuides();
    void Init();
    void Reset() { ClearAllGuide(); }

    // Whether `go` may take a touch now.
    bool IsCanTouch(const engine::SceneObject* go) const;
    int32_t WorkingGuideID() const;
    bool IsWorking() const { return WorkingGuideID() > 0; }
    // Reaches only the running guide; dropped when none runs.
    void OnSendGuideSignal(const std::string& signal);

    bool IsGuideFinished(int32_t guideID) const;
    engine::SceneObject* GuideManagerObj() const { return mGuideManagerObj.Get(); }
    engine::SceneObject* LimitRaycastObj() const { return mLimitRaycastObj.Get(); }
    void SetLimitRaycastObj(engine::SceneObject* obj) { mLimitRaycastObj = engine::Ref<engine::SceneObject>(obj); }
    bool IsAllGuideCompleted() const { return mStrongGuideList.empty(); }
    bool IsWaitHandleNow() const;
    void CheckGuideNow() { mTimeTick = kCheckNowTick; }
    void SetGuideFinish(int32_t guideID, bool finish);
    // The running guide, null when none runs.
    Guide* WorkingGuide() const;
    // Starts `data` at once as the running guide without asking its open conditions or its page (the
    // developer screen and tests); nothing, and null, while another guide runs.
    StrongGuide* StartGuideNow(const GuideData& data);

    void OnGuideFinishConditionSatisfy(Guide* guide);
    void OnGuideAllFinish(Guide* guide);
    // Once a frame from the application object's list.
    void OnUpdate();

protected:
    void OnInit() override;
    void OnDispose() override;

private:
    friend class Singleton<GuideManager>;
    GuideManager() = default;

    void QueryGuideStatus();
    bool IsCurtainShown() const;

    std::vector<engine::Ref<StrongGuide>> mWorkingGuideList;
    float mTimeTick = 0.0f;
    engine::Ref<engine::SceneObject> mGuideManagerObj;
    engine::Ref<engine::SceneObject> mLimitRaycastObj;
};
