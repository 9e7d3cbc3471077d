// What the school simulation asks of the main screen: pop-ups anchored to scene objects, the rows the
// cars and drop points hang their taps on, the prompt of a student who wants a missing car, the flight
// of picked-up amounts to the counters and the speech bubbles. The main screen implements it; tests use
// a double. Reached through UIMainLink, which is empty while no main screen is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"

class Car;
class CarClickItem;
class Student;

// The kinds of a flight to the counters.
enum class EAssetsBoundsType : int32_t { Coin = 1, Popularity = 2 };
// Who a speech bubble belongs to.
enum class EDialogType : int32_t { STUDENT = 0, TEACHER = 1, CAR = 2, BLACKMAN = 3 };

class IUIMain {
public:
    virtual ~IUIMain() = default;

    // The set-out bubble over a car whose teacher and student are in; its end or a tap calls
    // OnCarSetOut on the main screen, which drops the set-out coins and calls CarAllReady.
    virtual void ShowSetOutPop(Car* car) = 0;
    // The pick-up button of drop point `no` (1-based), or null.
    virtual engine::RectTransform* GetPickUpItem(int32_t no) = 0;
    // The tap row of the car at `index` among the car centre's children, or null.
    virtual CarClickItem* GetAccidentItem(int32_t index) = 0;
    // The pass banner with sprite `sprite` at the world position `place`.
    virtual void ShowSubjectPassItem(const glm::vec3& place, const std::string& sprite) = 0;
    // The prompt of the student who waits for a car the player lacks, and its end.
    virtual void ShowNotSuitStudent(Student* student) = 0;
    virtual void HideNotSuitStudent() = 0;
    // The interactive marker over a world position (the repairman's car) and its removal.
    virtual void SetInteractiveItem(const glm::vec3& worldPos, bool show) = 0;
    // The assist tap row over `target` (the marmot, the stranger), or null.
    virtual engine::RectTransform* GetAssistClickItem(engine::Transform* target) = 0;

    // The flight of a picked-up (or lost, when negative) amount from `from` to its counter;
    // `onLanded` runs when it arrives.
    virtual void ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                                  const engine::Decimal& amount, std::function<void()> onLanded) = 0;

    // Speech bubbles: a request over `target` answers whether a bubble was granted; the content is
    // then set; a cancel removes the bubble of that type over that target.
    virtual bool RequestShowDialog(engine::Transform* target, EDialogType type, bool isForce) = 0;
    virtual void SetDialogContent(engine::Transform* target, EDialogType type, const std::string& text) = 0;
    virtual void CancelDialog(EDialogType type, engine::Transform* target) = 0;
};
