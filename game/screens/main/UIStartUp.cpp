// The title screen: its figures and pulsing button, the tap that starts the curtain, and the hand-over
// to the school or to the opening comic.
#include "screens/main/UIStartUp.h"

#include "data/player/PlayerData.h"
#include "engine/runtime/Time.h"
#include "framework/app/App.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/MainAfterLoading.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIStartCG.h"
#include "simulation/world/GameCtrl.h"

namespace {

// Init places two skeleton figures, the pulsing button and a full-screen mask that takes the tap.
// The first tap starts two clocks: a 0.5 s countdown on the frame update, which destroys the
// title, and the curtain's 3 s hold, whose end runs a static callback that needs no title. Both
// read the comic flag in the player's record, so a returning player enters the game at the first
// and gets the after-loading step at the second, while a new player gets the opening comic.
constexpr const char* kFigureAnimation = "newAnimation_08_da";
constexpr float kStartBtnAlpha = 0.5f;

// A missing record counts as not seen, so the comic plays.
bool HasSeenOpeningComic() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info != nullptr && info->FinishStartCG;
}

}  // namespace

void UIStartUp::OnInit(const ObjectArray&) {
    mSkelvane = TakeFigure("Skelvane(UIX)/kaijiye_op", 70.0f, {0.5f, 0.0f}, {0.0f, 560.0f});
    // The figure can be null when its asset did not load, hence the test before it is used.
    if (mSkelvane) mSkelvaneRt = mSkelvane->rectTransform();
    mSkelvanebz = TakeFigure("Skelvane(UIX)/kaijiye_op_bz", 60.0f, {0.0f, 0.0f}, {0.0f, 0.0f});
    if (mSkelvanebz) {
        mSkelvaneRtbz = mSkelvanebz->rectTransform();
        // Interface figures draw in child order: the background goes behind the title figure.
        mSkelvanebz->sceneObject()->SetSiblingIndex(0);
    }
    StartButtonPulse();
    AddBlackMask(true, 0.004f, engine::Action::Bind<&UIStartUp::OnClickBlackMask>(this));
}

// A figure that does not load is left out.
engine::UISkeletonFigure* UIStartUp::TakeFigure(const char* path, float scale, glm::vec2 anchor,
                                                glm::vec2 position) {
    auto* figure = SceneObjectManager::Instance().GetObject<engine::UISkeletonFigure>(path, "", true, false, 4, 4);
    if (figure == nullptr) return nullptr;
    BehaviourExtend::SetRoot(figure->sceneObject(), &transform(), true);
    figure->SetRaycastTarget(false);  // the mask below takes the tap anywhere on the screen
    figure->transform().SetLocalScale(glm::vec3(scale));
    if (engine::RectTransform* rt = figure->rectTransform()) {
        // Equal anchors pin the figure to one point of its parent, and the centred pivot makes the
        // position that of its middle. The title, with (0.5, 0) and (0, 560), sits 560 units above
        // the centre of the bottom edge.
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition(position);
    }
    figure->animation().Play(kFigureAnimation);
    return figure;
}

void UIStartUp::StartButtonPulse() {
    mStartBtn = GetComponentByName<AtlasImage>("StartBtn");
    AtlasImage* button = mStartBtn.Get();
    if (button == nullptr) return;
    // The figures must already be children here; moved last, the button draws in front of them.
    button->sceneObject()->SetAsLastSibling();
    TweenExtend::DOScaleEx(&button->transform(), 1.2f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The fade runs from the colour in force, so the alpha swings between 0.5 and 1, with 2 s for
    // a full cycle.
    button->SetColor(engine::Color{1.0f, 1.0f, 1.0f, kStartBtnAlpha});
    TweenExtend::DOFadeEx(button, 1.0f, 1.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void UIStartUp::OnDestroy() {
    if (App::HasInstance()) App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIStartUp::OnUpdate>(this));
    SceneObjectManager& objects = SceneObjectManager::Instance();
    // The figures came from the object manager and go back through it, before the base class tears
    // down the panel.
    if (mSkelvane) objects.DestroyObject(mSkelvane->sceneObject(), true, false);
    if (mSkelvanebz) objects.DestroyObject(mSkelvanebz->sceneObject(), true, false);
    if (AtlasImage* button = mStartBtn.Get()) TweenExtend::DOKillEx(button, false);
    BaseUI::OnDestroy();
}

void UIStartUp::OnClickBlackMask() {
    // A second tap would refill the countdown, register the update again and restart the curtain.
    if (mIsClickBlackMask) return;
    mEnterLoadingTimer = kEnterLoadingDelay;
    App::Instance()->RegisterUpdate(UpdateCallback::Bind<&UIStartUp::OnUpdate>(this));
    mIsClickBlackMask = true;
    UILoading* curtain = UILoading::Instance();
    if (curtain == nullptr) return;
    // Both callbacks belong to the curtain: the title is gone before the hold ends.
    curtain->ShowLoading("", kLoadingHold, engine::Action::Bind<&UILoading::PreLoadSkelvane>(curtain),
                         engine::Action::FromLambda(&UIStartUp::OnLoadingCompleted, curtain));
}

void UIStartUp::OnUpdate() {
    mEnterLoadingTimer -= engine::Time::deltaTime();
    if (mEnterLoadingTimer > 0.0f) return;
    App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&UIStartUp::OnUpdate>(this));
    DestroySelf();
    // The panel is already destroyed, so this may touch no member; the check is a free function. A
    // new player is let in later, by the end of the comic.
    if (HasSeenOpeningComic()) GameCtrl::Instance().EnterGame();
}

void UIStartUp::OnLoadingCompleted() {
    if (HasSeenOpeningComic()) {
        MainAfterLoading();
        return;
    }
    if (UIStartCG* comic = UIManager::Instance().AddView<UIStartCG>()) {
        // Init must come before Show: it fills the page list that the routine started by Show
        // walks through.
        comic->Init({});
        comic->Show({});
    }
}
