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

#include "engine/core/Delegate.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "framework/scene/ECameraType.h"

class AssistClickItem;
class Car;
class CarClickItem;
class Student;

// The kinds of a flight to the counters (a story flies to the collection-book button).
enum class EAssetsBoundsType : int32_t { None = 0, Coin = 1, Popularity = 2, Story = 3, Max = 4 };
// Who a speech bubble belongs to; None and MAX name no bubble.
enum class EDialogType : int32_t { None = 0, STUDENT = 1, TEACHER = 2, CAR = 3, BLACKMAN = 4, MAX = 5 };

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
    // The story button the repairman leaves at `worldPos` for the story `theatreId`; `effGo` is the
    // story's effect object in the scene, given back to its pool once the story is collected.
    virtual void SetInteractiveItem(const glm::vec3& worldPos, int32_t theatreId,
                                    engine::SceneObject* effGo) = 0;
    // An invisible tap area (the stranger, the drop pie), owned by the caller, who gives it back to its
    // pool; the second form also binds `handler`, sizes it and places it over `worldPos` through the
    // camera of `camera`. Null when the row does not load.
    virtual AssistClickItem* GetAssistClickItem() = 0;
    virtual AssistClickItem* GetAssistClickItem(engine::Action handler, const glm::vec3& worldPos,
                                                ECameraType camera, int32_t width, int32_t height) = 0;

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
