// The exam's result row: three texts filled from one examinee.
#include "screens/exam/ExamResultItem.h"

#include "framework/util/GameUtils.h"

// Fills one result row in two steps: the three texts are looked up by name at initialisation, and
// each SetData call then overwrites their content and colour. OnInit has to run first, because a
// text that was not found is skipped silently.
void ExamResultItem::OnInit(const ObjectArray& /*parameters*/) {
    mName = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Name"));
    mResult = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Result"));
    mScore = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Score"));
}

void ExamResultItem::SetData(const ExamResult& data) {
    mData = data;
    mColor = GameUtils::ConverHexToColor(data.IsPassed ? kPassColor : kFailColor);
    auto fill = [this](const engine::Ref<engine::Text>& ref, std::string value) {
        engine::Text* text = ref.Get();
        if (text == nullptr) return;
        text->SetText(std::move(value));
        text->SetColor(mColor);
    };
    // A pass with score 385 shows "通过" and "385"; a failure in subject 3 shows "不通过" and "科目3".
    fill(mName, data.Name);
    fill(mResult, data.IsPassed ? "通过" : "不通过");
    fill(mScore, data.IsPassed ? std::to_string(data.Score) : "科目" + std::to_string(data.FailedPhase));
}
