// The loading curtain: its routine (slide in, hold, completion, slide out) and the pooling of the
// school's figures started from the title screen.
#include "screens/main/UILoading.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"

namespace {

float ScreenWidth() { return UIManager::Instance().SCREEN_SIZE().x; }

// From `from` to `to` at elapsed / duration, the share clamped to 1.
float Slide(float from, float to, float elapsed, float duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return from + (to - from) * t;
}

void SetOffsetMinX(engine::RectTransform* rt, float x) {
    if (rt == nullptr) return;
    rt->SetOffsetMin({x, rt->offsetMin().y});
}

void SetOffsetMaxX(engine::RectTransform* rt, float x) {
    if (rt == nullptr) return;
    rt->SetOffsetMax({x, rt->offsetMax().y});
}

}  // namespace

UILoading* UILoading::Instance() {
    if (UILoading* curtain = mInstance.Get()) return curtain;
    UILoading* curtain = UIManager::Instance().AddView<UILoading>();
    if (curtain == nullptr) return nullptr;
    curtain->Init({});
    mInstance = curtain;
    return curtain;
}

void UILoading::OnInit(const ObjectArray&) {
    mSequenceFrame = GetComponentByName<SequenceFrame>("Sequence");
    mContent = GetComponentByName<engine::Text>("Content");
    AddBlackMask(false, 1.0f);
}

void UILoading::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    BlackMaskFullScreen();
}

void UILoading::OnDestroy() {
    StopLoadingTask();
    if (mPreLoadSkelvaneTask) mPreLoadSkelvaneTask->Stop();
    mPreLoadSkelvaneTask.reset();
    BaseUI::OnDestroy();
}

void UILoading::ShowLoading(const std::string& content, float waitTime, engine::Action onStart,
                            engine::Action onCompleted) {
    if (engine::Text* text = mContent.Get()) text->SetText(content);
    StopLoadingTask();
    mLoadingTask = TaskManager::Instance()->CreateTask(
        this, LoadingProcess(waitTime, std::move(onStart), std::move(onCompleted)), true, false);
}

void UILoading::SetLoading(bool bShow, const std::string& content, float) {
    if (!bShow) {
        Hide({});
        return;
    }
    if (engine::Text* text = mContent.Get()) text->SetText(content);
    Show({});
}

void UILoading::StopLoadingTask() {
    if (mLoadingTask) mLoadingTask->Stop();
    mLoadingTask.reset();
}

void UILoading::SetSpinnerActive(bool active) {
    if (SequenceFrame* spinner = mSequenceFrame.Get()) spinner->sceneObject()->SetActive(active);
}

// The slides are written inline, not as nested routines: a nested routine would run on after its
// curtain was dropped and fight the next curtain over the mask.
engine::Routine UILoading::LoadingProcess(float waitTime, engine::Action onStart, engine::Action onCompleted) {
    mIsLooping = true;
    onStart.InvokeIfAlive();
    Show({});
    // Mended: a curtain started while the last one slides out would keep that one's shrunken right
    // edge and leave part of the screen uncovered; every curtain starts from the whole screen.
    BlackMaskFullScreen();
    SetSpinnerActive(false);

    const float width = ScreenWidth();
    SetOffsetMinX(mBlackMaskRt.Get(), width);
    for (float elapsed = 0.0f; elapsed < TWEEN_TIME;) {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
        SetOffsetMinX(mBlackMaskRt.Get(), Slide(width, 0.0f, elapsed, TWEEN_TIME));
    }
    SetOffsetMinX(mBlackMaskRt.Get(), 0.0f);
    SetSpinnerActive(true);

    if (waitTime < 0.0f) {
        while (mIsLooping) co_yield nullptr;
    } else if (waitTime > 0.0f) {
        do {
            waitTime -= engine::Time::deltaTime();
            co_yield nullptr;
        } while (waitTime > 0.0f);
    }
    onCompleted.InvokeIfAlive();
    SetSpinnerActive(false);

    float elapsed = 0.0f;
    do {
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
        SetOffsetMaxX(mBlackMaskRt.Get(), Slide(0.0f, -width, elapsed, TWEEN_TIME));
    } while (elapsed < TWEEN_TIME);
    Hide({});
}

void UILoading::PreLoadSkelvane() {
    if (mIsInitedSkelvane) return;
    mIsInitedSkelvane = true;
    mPreLoadSkelvaneTask = TaskManager::Instance()->CreateTask(this, PreLoadSkelvaneProcess(), true, false);
}

// The keys are those GameCtrl's figure factories take the figures under later.
engine::Routine UILoading::PreLoadSkelvaneProcess() {
    co_yield TaskManager::Instance()->GetWaitForIntSeconds(5);
    SceneObjectManager& objects = SceneObjectManager::Instance();
    objects.SetObjectPool("ViewItem/CarSubjectItem", "", 8, 2);
    for (int32_t i = 1; i <= kRoleCount; ++i) {
        objects.SetObjectPool(engine::Format("Skelvane/role_{0}", i), engine::Format("DB_role_{0}", i), 2, 2);
        objects.SetObjectPool(engine::Format("Skelvane(UIX)/role_{0}", i), engine::Format("DB_UIX_role_{0}", i), 2,
                              2);
        co_yield nullptr;
    }
    co_yield TaskManager::Instance()->GetWaitForIntSeconds(5);
}
