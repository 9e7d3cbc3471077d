// The toast panel: one sequence with a fixed id, killed (never completed) when the next toast starts,
// so a cut-off toast never runs its hide.
#include "screens/main/UIToast.h"

#include "engine/runtime/StateReset.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"

namespace {
// One panel is made on demand, kept in a static reference and reused for later messages; the state
// reset registered here drops that reference at the end of a run. Each message resets the bar's
// scale, place and alpha, then builds a fresh sequence that ends by hiding the panel.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UIToast::ForgetInstance);
// Handed out by reference when there is no text object, so it has to outlive the call.
const std::string kEmpty;
constexpr float kOpenSeconds = 0.3f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kFadeSeconds = 0.25f;
}  // namespace

void UIToast::ShowToast(std::string_view content) {
    if (UIToast* toast = MakeInstance()) toast->Play(content);
}

UIToast* UIToast::MakeInstance() {
    if (UIToast* existing = mInstance.Get()) return existing;
    UIToast* toast = UIManager::Instance().AddView<UIToast>();
    if (toast == nullptr) return nullptr;
    toast->Init();
    // Stored only after Init, so later callers get a panel whose parts have been looked up.
    mInstance = engine::Ref<UIToast>(toast);
    return toast;
}

const std::string& UIToast::ContentText() const {
    const engine::Text* text = mContent.Get();
    return text ? text->text() : kEmpty;
}

void UIToast::OnInit(const ObjectArray& /*parameters*/) {
    engine::SceneObject* bg = GetSceneObjectByName("BG");
    if (bg == nullptr) return;
    mBG = engine::Ref<engine::RectTransform>(bg->rectTransform());
    mCG = engine::Ref<engine::CanvasGroup>(bg->GetComponent<engine::CanvasGroup>());
    mContent = engine::Ref<engine::Text>(GetComponentByName<engine::Text>("Content", &bg->transform()));
}

void UIToast::Play(std::string_view content) {
    if (mSeq.IsActive() && mSeq.IsPlaying()) engine::Tweens::Kill(TOAST_SEQ_ID);
    Show();
    engine::RectTransform* bg = mBG.Get();
    engine::CanvasGroup* cg = mCG.Get();
    if (engine::Text* text = mContent.Get()) text->SetText(std::string(content));
    if (bg == nullptr || cg == nullptr) return;
    // A toast cut off midway leaves the bar partly risen or faded, so scale, place and alpha all
    // go back to the start.
    bg->SetLocalScale(mStartScale);
    bg->SetLocalPosition(glm::vec3(0.0f));
    cg->alpha = 1.0f;
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetId(TOAST_SEQ_ID);
    mSeq.Append(TweenExtend::DOScaleYEx(bg, 1.0f, kOpenSeconds).SetEase(engine::Ease::OutCubic));
    mSeq.AppendInterval(kHoldSeconds);
    mSeq.Append(TweenExtend::DOLocalMoveYEx(bg, mMoveY, kRiseSeconds).SetEase(engine::Ease::Linear));
    mSeq.AppendInterval(kFadeSeconds);
    // Join starts the fade together with the interval just appended: the bar opens until 0.3 s,
    // holds until 0.8, rises until 1.3 and fades until 1.55.
    mSeq.Join(TweenExtend::DOFadeEx(cg, 0.0f, kFadeSeconds).SetEase(engine::Ease::Linear));
    mSeq.AppendCallback(this, [this] { Hide(); });
}
