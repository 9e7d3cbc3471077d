// A row of the exam's result list: the examinee's name, "通过" or "不通过", and the score or the subject
// failed, all in the pass or failure colour.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/exam/ExamResult.h"

class ExamResultItem : public BaseItem {
public:
    static constexpr const char* kPassColor = "#EFEFEFFF";
    static constexpr const char* kFailColor = "#EE6756FF";

    void SetData(const ExamResult& data);
    const ExamResult& Data() const { return mData; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    engine::Ref<engine::Text> mName;
    engine::Ref<engine::Text> mResult;
    engine::Ref<engine::Text> mScore;
    ExamResult mData;
    engine::Color mColor;
};
