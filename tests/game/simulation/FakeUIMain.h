// The main screen's double for the simulation's tests: it records every call, lands the flights at once
// (or holds them), grants speech bubbles as told, and confirms a waiting car's set-out the way the real
// screen does (as a tap, or when the bubble's time runs out).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/config/GameConst.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/students/Student.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/IUIMain.h"
#include "simulation/world/UIMainLink.h"

namespace simtest {

class FakeUIMain : public IUIMain {
public:
    struct Flight {
        EAssetsBoundsType kind;
        size_t items;
        engine::Decimal amount;
    };
    struct Pass {
        glm::vec3 place;
        std::string sprite;
    };

    FakeUIMain() { UIMainLink::Attach(this); }
    ~FakeUIMain() override { UIMainLink::Detach(this); }

    void ShowSetOutPop(Car* car) override {
        setOutPops.push_back(car->Id());
        pending.push_back({engine::Ref<Car>(car), 0.0f});
    }
    engine::RectTransform* GetPickUpItem(int32_t no) override {
        ++pickUpItemRequests;
        auto& ref = pickUpItems[no];
        if (!ref) ref = engine::SceneObject::Create("PickUpItem" + std::to_string(no), nullptr, true)->rectTransform();
        return ref.Get();
    }
    CarClickItem* GetAccidentItem(int32_t index) override {
        accidentItemIndices.push_back(index);
        return nullptr;
    }
    void ShowSubjectPassItem(const glm::vec3& place, const std::string& sprite) override {
        passes.push_back({place, sprite});
    }
    void ShowNotSuitStudent(Student* student) override { notSuitShown.push_back(student->Id()); }
    void HideNotSuitStudent() override { ++notSuitHidden; }
    void SetInteractiveItem(const glm::vec3&, int32_t, engine::SceneObject*) override { ++interactiveItems; }
    AssistClickItem* GetAssistClickItem() override { return nullptr; }
    AssistClickItem* GetAssistClickItem(engine::Action, const glm::vec3&, ECameraType, int32_t,
                                        int32_t) override {
        return nullptr;
    }
    void ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                          const engine::Decimal& amount, std::function<void()> onLanded) override {
        flights.push_back({kind, from.size(), amount});
        if (holdFlights) {
            held.push_back(std::move(onLanded));
        } else if (onLanded) {
            onLanded();
        }
    }
    bool RequestShowDialog(engine::Transform*, EDialogType type, bool) override {
        ++dialogRequests[type];
        return grantDialogs;
    }
    void SetDialogContent(engine::Transform*, EDialogType type, const std::string& text) override {
        dialogTexts[type].push_back(text);
    }
    void CancelDialog(EDialogType type, engine::Transform*) override { ++dialogCancels[type]; }

    // What UIMain.OnCarSetOut does: the set-out coins, then the lesson.
    static void SetOut(Car* car, bool isByClick) {
        if (car == nullptr) return;
        if (Student* student = car->AttachStudent()) student->DoSetOutDrop(isByClick);
        GameCtrl::Instance().Sub23Center()->CarAllReady(car);
    }
    // Confirms every waiting car at once, as taps.
    void TapAllSetOuts() {
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& p : waiting) SetOut(p.car.Get(), true);
    }
    // Runs the bubbles' bars: a car whose bar has run out for SET_OUT_WAIT_TIME sets out untapped.
    void Tick(float dt) {
        if (!timeOutSetOuts) return;
        for (size_t i = 0; i < pending.size();) {
            pending[i].elapsed += dt;
            if (pending[i].elapsed >= static_cast<float>(GameConst::SET_OUT_WAIT_TIME())) {
                engine::Ref<Car> car = pending[i].car;
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                SetOut(car.Get(), false);
            } else {
                ++i;
            }
        }
    }
    void LandHeldFlights() {
        auto landing = std::move(held);
        held.clear();
        for (auto& cb : landing)
            if (cb) cb();
    }

    struct Pending {
        engine::Ref<Car> car;
        float elapsed = 0.0f;
    };
    bool timeOutSetOuts = true;  // off: a waiting car sets out only when the test taps it
    std::vector<int32_t> setOutPops;
    std::vector<Pending> pending;
    std::map<int32_t, engine::Ref<engine::RectTransform>> pickUpItems;
    int pickUpItemRequests = 0;
    std::vector<int32_t> accidentItemIndices;
    std::vector<Pass> passes;
    std::vector<int32_t> notSuitShown;
    int notSuitHidden = 0;
    int interactiveItems = 0;
    std::vector<Flight> flights;
    bool holdFlights = false;
    std::vector<std::function<void()>> held;
    bool grantDialogs = true;
    std::map<EDialogType, int> dialogRequests;
    std::map<EDialogType, std::vector<std::string>> dialogTexts;
    std::map<EDialogType, int> dialogCancels;
};

}  // namespace simtest
