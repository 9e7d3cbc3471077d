// The story button a repair leaves in the school: placed over a world position, it runs its action
// once on a tap and goes back to its pool.
#pragma once

#include <functional>

#include "framework/ui/BaseItem.h"

class InteractiveItem : public BaseItem {
public:
    using ClickAction = std::function<void()>;

    // Parameter 0 (glm::vec3): the world position it is placed over; parameter 1 (ClickAction): the
    // tap's action. Without parameters only the initialisation runs.
    void SetData(const ObjectArray& parameters);
    bool HasAction() const { return static_cast<bool>(_clickSelfAction); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    void OnClickSelf();

    ClickAction _clickSelfAction;
};
