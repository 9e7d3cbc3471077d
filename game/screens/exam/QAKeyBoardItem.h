// One answer key of the theory quiz (A to D): pressed, released and selected looks, and the press and
// release callbacks the quiz listens to.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class QAKeyBoardItem : public BaseItem {
public:
    using KeyCallback = std::function<void(QAKeyBoardItem*)>;

    int ItemIndex() const { return mItemIndex; }
    void SetData(int index);
    void SetNormal();
    void SetDown();
    void SetSelect();
    bool IsDown() const;
    bool IsSelected() const;

    KeyCallback onDown;
    KeyCallback onUp;

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnPointerDown();
    void OnPointerUp();

    int mItemIndex = 0;
    engine::Ref<AtlasImage> mNormal;
    engine::Ref<engine::SceneObject> mDown;
};
