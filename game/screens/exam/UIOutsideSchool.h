// The leaflet screen: the street in front of the school with its picture by store level, a stream of
// walkers who take or refuse a leaflet, the leaflet count with its recovery countdown, the refill
// (free a few times, then for an advertisement) and the door to the store level-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/config/StudentCfg.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/texture/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/BaseUI.h"
#include "screens/exam/OutsideStudent.h"

class UIOutsideSchool : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr int32_t kRefillLeaflets = 15;
    static constexpr float kFirstDelay = 0.8f;
    static constexpr float kCurtainSeconds = 0.2f;
    static constexpr float kStreetMargin = 50.0f;
    static constexpr const char* kFingerEffect = "Map/items/finger";
    static constexpr const char* kStudentPath = "ViewItem/OutsideStudent";

    void UpdateLeafletText();
    void OnShowEffect(bool isShow);
    void UpdateStore();
    int32_t LeftCount() const;
    void ShowFinger();
    void ShowLevelUpFinger();
    // The walkers not tapped yet, in their current order; the same list object on every call.
    std::vector<OutsideStudent*>& GetRandomOutsideStudent();
    // A walker who reached his goal leaves the street.
    void RemoveStudent(const OutsideStudent* student);

    const std::array<float, 2>& LimitPosX() const { return _limitPosX; }
    const std::array<float, 2>& LimitPosY() const { return _limitPosY; }
    engine::RawImage* StoreImg() const { return mStoreImg.Get(); }
    engine::Transform* DoorTrans() const { return mDoorTrans.Get(); }
    const std::vector<engine::Ref<OutsideStudent>>& CuttentStudents() const { return _currentStudents; }
    float DelayTime() const { return _delayTime; }

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void Update() override;

private:
    void UpdateRecoverTime();
    void SpawnStudent();
    int32_t DrawStudentKind(bool isSucceed);
    void SortStudents();
    void CheckLevelUpHint();
    void ReturnLevelUpFinger();
    void onClickCloseBtn();
    void onClickAdBtn();
    void ADBtnClickCallBack();
    void OnAdRewarded();
    void onClickLevelUpBtn();

    std::array<float, 2> _limitPosX{425.0f, -425.0f};
    std::array<float, 2> _limitPosY{-100.0f, -300.0f};
    int32_t _totalCount = 0;
    std::vector<engine::Ref<OutsideStudent>> _currentStudents;
    float _delayTime = kFirstDelay;
    int32_t _studentId = 0;
    const StudentCfg* _studentCfg = nullptr;
    int32_t _randomIndex = 0;
    std::shared_ptr<engine::Texture> _storeTexture;
    engine::Ref<ParticlePoolService> _fingerPPS;
    engine::Ref<ParticlePoolService> _levelUpFingerPPS;
    std::vector<OutsideStudent*> mRandomOSList;

    engine::Ref<engine::SceneObject> mStudents;
    engine::Ref<engine::Transform> mDoorTrans;
    engine::Ref<engine::SceneObject> mAdButton;
    engine::Ref<engine::SceneObject> mAdIcon;
    engine::Ref<engine::SceneObject> mLevelUpButton;
    engine::Ref<engine::Text> mCountText;
    engine::Ref<engine::SceneObject> mRecover;
    engine::Ref<engine::Text> mRecoverTime;
    engine::Ref<engine::RawImage> mStoreImg;
    engine::Ref<engine::SceneObject> mTopImage;
    engine::Ref<engine::SceneObject> mBottomImage;
};
