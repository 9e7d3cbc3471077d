// The host dialog. Deliberate: the mask ignores the tutorial's touch filter, so that the dialog can be
// tapped on while a guide limits touches to its target.
#include "guide/UIDialog.h"

#include <regex>

#include "data/config/ConfigManager.h"
#include "engine/runtime/Time.h"
#include "framework/core/TaskManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "framework/util/GameUtils.h"
#include "simulation/world/GameCtrl.h"

namespace {
constexpr const char* kHostFigure = "xiaojiejie_op";
constexpr float kFigureScale = 50.0f;
}  // namespace

// The figure comes from GameCtrl and is moved under SkelvaneRoot. Without that node, GameCtrl or
// the figure, mFigure stays empty; PlayAndWait then returns at once and the lines are still typed,
// with no host beside them.
void UIDialog::OnInit(const ObjectArray& /*parameters*/) {
    engine::SceneObject* root = GetSceneObjectByName("SkelvaneRoot");
    mSkelvaneRoot = root ? root->rectTransform() : nullptr;
    if (root && GameCtrl::HasInstance()) {
        if (engine::UISkeletonFigure* figure = GameCtrl::Instance().GetSkelvane_UIX(kHostFigure)) {
            BehaviourExtend::SetRoot(figure->sceneObject(), &root->transform(), true);
            figure->transform().SetLocalScale({kFigureScale, kFigureScale, kFigureScale});
            if (engine::RectTransform* rt = figure->sceneObject()->rectTransform()) rt->SetAnchoredPosition({0.0f, 0.0f});
            mFigure = figure;
        }
    }
    mContentBG = GetSceneObjectByName("ContentBG");
    mContent = GetComponentByName<engine::Text>("ContentBG/Value");
    // A tap on the mask only raises mIsClicked. SpeakLine polls the flag each frame and decides
    // whether the tap finishes the typing or ends the line.
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIDialog::OnClickMask>(this));
    if (engine::SceneObject* mask = BlackMask()) ClickEventTriggerListener::Get(mask, "click", true);
}

// The group is checked before Show, so an id without rows leaves the panel as it was. The old task
// is stopped before the list and index change, because its routine reads both when it resumes.
void UIDialog::ShowDialog(int32_t id) {
    const std::vector<DialogCfg>* group = ConfigManager::Instance().GetDialogGroup(id);
    if (!group || group->empty()) return;
    Show();
    StopDialogTask();
    mDialogList = group;
    mCurDialogIndex = 0;
    SetContent("");
    mDialogTask = TaskManager::Instance()->CreateTask(this, DialogProcess(), true, false);
}

void UIDialog::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    mDialogList = nullptr;
    StopDialogTask();
}

void UIDialog::StopDialogTask() {
    if (mDialogTask) mDialogTask->Stop();
    mDialogTask.reset();
}

engine::Routine UIDialog::DialogProcess() {
    ShowContentBG(false);
    // Sets the fade's starting colour directly, so that it does not begin from whatever an earlier
    // talk left on the mask.
    if (engine::Image* mask = BlackMaskImage()) mask->SetColor(GameUtils::ConverHexToColor("#00000001"));
    FadeMask("#00000080");
    co_yield PlayAndWait("chuchang_jingzhi");
    ShowContentBG(true);
    if (engine::UISkeletonFigure* figure = mFigure.Get()) {
        figure->animation().SetTimeScale(1.0f);
        figure->animation().Play("idle_talk");
    }
    // The list is tested again on each round because OnHide sets it to null.
    while (mDialogList && mCurDialogIndex < static_cast<int32_t>(mDialogList->size())) {
        co_yield SpeakLine((*mDialogList)[mCurDialogIndex]);
        co_yield nullptr;
        ++mCurDialogIndex;
        SetContent("");
    }
    ShowContentBG(false);
    FadeMask("#00000001");
    co_yield PlayAndWait("tuichang");
    Hide();
}

// Typed, then shown whole on the first tap; it stays until a tap or its wait time.
engine::Routine UIDialog::SpeakLine(const DialogCfg& line) {
    // Tags cost no typing time: "<b>Hello</b>" counts 5 letters and is typed in 0.5 seconds.
    const float duration = static_cast<float>(VisibleLength(line.Content)) * kSecondsPerLetter;
    mContentTweener = TweenExtend::DOTextEx(mContent.Get(), line.Content, duration, true).SetEase(engine::Ease::Linear);
    // Drops a tap made before the line began, for example during the entrance, which would
    // otherwise finish the typing at once.
    mIsClicked = false;
    while (!mIsClicked && mContentTweener.IsActive() && mContentTweener.IsPlaying()) co_yield nullptr;
    if (mContentTweener.IsActive()) mContentTweener.Complete();
    SetContent(line.Content);
    // The tap that finished the typing is used up here; left set, it would also end the line in
    // the first round of the loop below.
    mIsClicked = false;
    mTimer = 0.0f;
    while (true) {
        if (mIsClicked) break;
        // A wait time of zero or less leaves the tap as the only way on. The timer starts after
        // the typing, so an untapped line of 20 letters with a wait time of 3 ends after about 5
        // seconds.
        if (line.WaitTime > 0.0f && mTimer >= line.WaitTime) break;
        mTimer += engine::Time::deltaTime();
        co_yield nullptr;
    }
}

engine::Routine UIDialog::PlayAndWait(const char* animation) {
    engine::UISkeletonFigure* figure = mFigure.Get();
    if (!figure) co_return;
    figure->animation().SetTimeScale(1.0f);
    // The wait below lasts until isPlaying turns false or the figure is gone, so this animation
    // has to end by itself, unlike idle_talk, which nothing waits for.
    figure->animation().Play(animation, 1);
    while (mFigure && mFigure->animation().isPlaying()) co_yield nullptr;
}

// Counts each UTF-8 lead byte and skips continuation bytes, then takes off the tags: "<b>Hi</b>"
// has 9 characters, its tags 3 and 4, which leaves 2.
int32_t UIDialog::VisibleLength(const std::string& content) {
    static const std::regex tags(R"((<.*?>)+)", std::regex::icase);
    int32_t length = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(content[i]);
        if ((c & 0xC0) != 0x80) length += c >= 0xF0 ? 2 : 1;  // a four-byte letter is two 16-bit units
    }
    for (std::sregex_iterator it(content.begin(), content.end(), tags), end; it != end; ++it) {
        const std::string& tag = it->str();
        for (unsigned char c : tag) length -= (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return length;
}

void UIDialog::SetContent(const std::string& value) {
    if (engine::Text* text = mContent.Get()) text->SetText(value);
}

void UIDialog::ShowContentBG(bool show) {
    if (engine::SceneObject* box = mContentBG.Get(); box && box->activeSelf() != show) box->SetActive(show);
}

void UIDialog::FadeMask(const char* hex) {
    if (engine::Image* mask = BlackMaskImage()) TweenExtend::DOColorEx(mask, GameUtils::ConverHexToColor(hex), kFadeSeconds);
}
