// The collection book: three tabs (student kinds, achievements, accident stories), each labelled with the
// count collected out of all, each showing its page; the tab to open comes as the first parameter.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/PToggleGroup.h"

class UIBookcase : public BaseUI {
public:
    enum class EPageType { NONE = 0, STUDENT = 1, ACHIEVEMENT = 2, THEATRE = 3, MAX = 4 };
    static constexpr float kMaskAlpha = 0.5f;

    EPageType PageType() const { return mCurPageType; }
    BaseItem* Page(EPageType type) const;
    const PToggleGroup& Tabs() const { return mToggleGroup; }
    // The "(collected/all)" label of a tab.
    static std::string CountLabel(EPageType type);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void WriteCountLabels();
    void OnPageChanged(int32_t index);
    void OnClickClose();

    EPageType mCurPageType = EPageType::NONE;
    PToggleGroup mToggleGroup{false};
    std::array<engine::Ref<BaseItem>, 3> mPages;
    std::array<engine::Ref<engine::Text>, 3> mCountTexts;
    engine::Ref<engine::SceneObject> mCloseBtn;
};
