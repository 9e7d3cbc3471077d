// A student cell of the collection book: the kind's picture and name, a black silhouette named "???"
// until the kind has been met; a tap opens the kind's pop-up either way.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

struct StudentCfg;

class BookcaseStudentItem : public BaseItem {
public:
    void SetData(int32_t studentId);
    int32_t StudentId() const { return mStudentId; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    void OnClick();

    engine::Ref<AtlasImage> mIcon;
    engine::Ref<engine::Text> mName;
    int32_t mStudentId = -1;
    const StudentCfg* mCfg = nullptr;
};
