// The quiz's answer option: plain, waiting, right and wrong looks.
#include "screens/exam/QAAnswerItem.h"

#include "engine/core/Color.h"

namespace {
engine::Color Hex(const char* text) {
    engine::Color c = engine::Color::White();
    engine::Color::TryParseHtmlString(text, c);
    return c;
}
}  // namespace

void QAAnswerItem::OnInit(const ObjectArray& /*parameters*/) {
    mBG = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("BG"));
    mFlag = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Flag"));
    mContent = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Content"));
    // Must follow the three lookups, because SetAnswer works through those references and silently
    // skips one that is still empty.
    SetAnswer("");
}

// The index is stored before Init because the option's letter is built from it. The text and marks
// of an earlier question are not touched here; SetAnswer replaces them.
void QAAnswerItem::SetData(int index) {
    mItemIndex = index;
    Init();
    Show();
}

// Undoes whatever Mark did: background and flag are hidden and the text returns to the plain
// colour, so one option can serve question after question.
void QAAnswerItem::SetAnswer(const std::string& content) {
    if (AtlasImage* bg = mBG.Get()) bg->sceneObject()->SetActive(false);
    if (AtlasImage* flag = mFlag.Get()) flag->sceneObject()->SetActive(false);
    if (engine::Text* text = mContent.Get()) {
        // Index 1 with the content "Stop" gives "B.Stop". The index is not range-checked, so only
        // 0 to 25 yield a letter.
        text->SetText(std::string(1, static_cast<char>('A' + mItemIndex)) + "." + content);
        text->SetColor(Hex(kPlainColor));
    }
}

// The waiting look has a background but no flag, so IsMarked stays false until SetTrue or
// SetFalse.
void QAAnswerItem::SetWait() { Mark("lansekuang", nullptr); }

void QAAnswerItem::SetTrue() { Mark("lvsekuang", "duigou"); }

void QAAnswerItem::SetFalse() { Mark("hongsekuang", "cuocha"); }

// A null `flagSprite` hides the flag and leaves its old sprite name in place. The text stays white
// until the next SetAnswer.
void QAAnswerItem::Mark(const char* bgSprite, const char* flagSprite) {
    if (AtlasImage* bg = mBG.Get()) {
        bg->sceneObject()->SetActive(true);
        bg->spriteName(bgSprite);
    }
    if (AtlasImage* flag = mFlag.Get()) {
        flag->sceneObject()->SetActive(flagSprite != nullptr);
        if (flagSprite) flag->spriteName(flagSprite);
    }
    if (engine::Text* text = mContent.Get()) text->SetColor(engine::Color::White());
}

const std::string& QAAnswerItem::BgSprite() const {
    // Gives the hidden case something that outlives the call, since the result is a reference. The
    // name left on a hidden background is not reported.
    static const std::string none;
    const AtlasImage* bg = mBG.Get();
    return bg && bg->sceneObject()->activeSelf() ? bg->spriteName() : none;
}

bool QAAnswerItem::IsMarked() const {
    const AtlasImage* flag = mFlag.Get();
    return flag && flag->sceneObject()->activeSelf();
}

std::string QAAnswerItem::Content() const {
    const engine::Text* text = mContent.Get();
    return text ? text->text() : std::string();
}
