// The tap row over a car on the main screen's accident layer: it follows the car while the car is not
// in an accident; a tap asks a gossip bubble of a running car and starts the repair of a broken one.
#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/BaseItem.h"

class Car;

class CarClickItem : public BaseItem {
public:
    void SetData(Car* car);
    void OnUpdate();
    void OnClickSelf();
    Car* AttachedCar() const;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void PlaceOverCar();

    engine::Ref<Car> mCar;
};
