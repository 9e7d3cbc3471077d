// The retain pop-up for a student who waits at the reception for a car the player lacks: the student, the
// wanted car, the time left before the student leaves, and a rewarded advertisement that grants the car
// so that the student stays.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

class Student;

class UIStudentRetain : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;

    // Fills the pop-up for the waiting student and shows it; a null student does nothing.
    void ShowRetain(Student* student);
    Student* RetainedStudent() const { return mStudent.Get(); }
    // "离开倒计时：{0}s" with the whole seconds left.
    static std::string CountdownText(float secondsLeft);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void Update() override;

private:
    void RefreshCountdown();
    void OnClickGet();
    void OnClickClose();
    void OnAdRewarded(engine::Ref<Student> student, int32_t carId);

    engine::Ref<AtlasImage> mStudentIcon;
    engine::Ref<engine::Slider> mSlider;
    engine::Ref<engine::Text> mSliderText;
    engine::Ref<AtlasImage> mWantIcon;
    engine::Ref<engine::Text> mWantText;
    engine::Ref<engine::SceneObject> mNeedFixed;
    engine::Ref<engine::Text> mNeedValue;
    engine::Ref<engine::SceneObject> mGetBtn;
    engine::Ref<engine::SceneObject> mCloseBtn;
    engine::Ref<Student> mStudent;
    int64_t mShownSecond = -1;  // the whole second the countdown text shows
};
