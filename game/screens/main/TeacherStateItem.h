// A row of the HUD's teacher panel: one teacher kind's head icon and a word-art state (not hired,
// idle, working, or in an accident). Row i shows teacher type i + 1.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

struct StaffCfg;
struct StaffProperty;
class Teacher;

class TeacherStateItem : public BaseItem {
public:
    static constexpr const char* kNotHired = "wordart_weizhaopin";
    static constexpr const char* kIdle = "wordart_xianguangzhong";
    static constexpr const char* kWorking = "wordart_gongzuozhong";
    static constexpr const char* kInAccident = "wordart_fanshengchehuo";

    // Fills the row of list position `index` (type index + 1) and shows it; a teacher type the staff
    // table has no row for is hidden.
    void SetData(int32_t index);

    int32_t Type() const { return mType; }
    const StaffCfg* Cfg() const { return mCfg; }
    AtlasImage* HeadIcon() const { return mHeadIcon.Get(); }
    AtlasImage* State() const { return mState.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    // The word-art of the teacher's state, or null for a state that keeps the previous one.
    const char* StateSprite() const;

    engine::Ref<AtlasImage> mHeadIcon;
    engine::Ref<AtlasImage> mState;
    std::shared_ptr<StaffProperty> mData;
    const StaffCfg* mCfg = nullptr;
    engine::Ref<Teacher> mTeacher;
    int32_t mType = 0;
};
