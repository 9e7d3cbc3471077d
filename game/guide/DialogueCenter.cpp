// The speech-bubble slots: requests, the per-frame countdown of showing and cool-down, and the bubble
// kept over its moving speaker.
#include "guide/DialogueCenter.h"

#include "data/config/GameConst.h"
#include "engine/core/SceneObject.h"
#include "framework/log/LogUtil.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"

namespace {

// Each speaker kind has one slot that goes from waiting to showing to cool-down and back, driven
// by a single timer. A request moves a slot to showing, and Update does the rest frame by frame.
// The slots are created once in the constructor and never added or removed, so pointers to them
// stay valid.
constexpr const char* kNoNode = "对话对象未找到";

DialogueNode MakeNode(EDialogType type, glm::vec3 offset, bool checkLast) {
    DialogueNode node;
    node.NodeType = type;
    node.Offset = offset;
    node.IsNeedCheckLast = checkLast;
    return node;
}

// An emptied reference and an object inactive in the hierarchy count alike, so hiding a speaker's
// parent also ends its bubble.
bool IsLive(const engine::Ref<engine::Transform>& target) {
    const engine::Transform* t = target.Get();
    return t != nullptr && t->sceneObject()->activeInHierarchy();
}

}  // namespace

DialogueCenter::DialogueCenter() {
    mNodeList.push_back(MakeNode(EDialogType::STUDENT, {0.0f, 6.0f, 0.0f}, true));
    mNodeList.push_back(MakeNode(EDialogType::TEACHER, {0.0f, 6.0f, 0.0f}, true));
    mNodeList.push_back(MakeNode(EDialogType::CAR, {0.0f, 3.0f, 0.0f}, true));
    mNodeList.push_back(MakeNode(EDialogType::BLACKMAN, {0.0f, 6.0f, 0.0f}, false));
}

// Searched from the end of the list, as the slots are looked up everywhere.
DialogueNode* DialogueCenter::FindNode(EDialogType type) {
    for (auto it = mNodeList.rbegin(); it != mNodeList.rend(); ++it)
        if (it->NodeType == type) return &*it;
    return nullptr;
}

const DialogueNode* DialogueCenter::GetNode(EDialogType type) const {
    return const_cast<DialogueCenter*>(this)->FindNode(type);
}

UIMain* DialogueCenter::Hud() {
    // Looked up again while the reference is empty, so the HUD may be loaded after this object.
    if (!mUIMain) mUIMain = engine::Ref<UIMain>(UIManager::Instance().TryGetView<UIMain>());
    return mUIMain.Get();
}

bool DialogueCenter::RequestShowDialog(engine::Transform* target, EDialogType type, bool isForceReq) {
    DialogueNode* node = FindNode(type);
    if (node == nullptr) {
        LogUtil::LogError(kNoNode);
        return false;
    }
    // Forcing also cuts short a running show or cool-down; the timer then restarts from the full
    // showing time.
    if (isForceReq) node->NodeStage = EDialogStage::WAITING;
    if (node->NodeStage != EDialogStage::WAITING) return false;
    if (!isForceReq && node->IsNeedCheckLast && node->LastTarget.Get() == target) return false;
    node->Target = engine::Ref<engine::Transform>(target);
    node->LastTarget = node->Target;
    node->Timer = static_cast<float>(GameConst::DIALOG_EFFECT_TIME());
    // Without a HUD the slot still takes its turn and its timer runs; there is just nothing to
    // draw.
    if (UIMain* hud = Hud()) hud->SetDialogPopActive(type, true);
    PlaceBubble(*node);
    node->NodeStage = EDialogStage::SHOWING;
    return true;
}

void DialogueCenter::SetDialogContent(EDialogType type, const std::string& text) {
    if (UIMain* hud = Hud()) hud->SetDialogPopContent(type, text);
}

void DialogueCenter::CancelDialog(EDialogType type, engine::Transform* target) {
    DialogueNode* node = FindNode(type);
    if (node == nullptr || target == nullptr || node->Target.Get() != target) return;
    // The emptied target fails IsLive in the next Update, which then starts the cool-down; the
    // bubble is hidden there, not here.
    node->Target.Reset();
    node->LastTarget.Reset();
}

// A target off the camera keeps its bubble at the last point that converted.
void DialogueCenter::PlaceBubble(const DialogueNode& node) {
    if (!IsLive(node.Target)) return;
    UIMain* hud = Hud();
    if (hud == nullptr) return;
    glm::vec2 local{0.0f};
    if (UIManager::Instance().TryConvertToLocalPosition(node.Target.Get(), node.Offset, ECameraType::e3D,
                                                        local))
        hud->SetDialogPopPos(node.NodeType, local);
}

void DialogueCenter::EnterCooldown(DialogueNode& node) {
    node.NodeStage = EDialogStage::CDING;
    node.Target.Reset();
    node.LastTarget.Reset();
    node.Timer = static_cast<float>(GameConst::DIALOG_CD_TIME());
    if (UIMain* hud = Hud()) hud->SetDialogPopActive(node.NodeType, false);
}

void DialogueCenter::Update(float deltaTime) {
    for (DialogueNode& node : mNodeList) {
        // A waiting slot has no time left to count and is skipped.
        if (node.Timer <= 0.0f) continue;
        // Tested before the timer, so a lost speaker gives up the bubble at once; the cool-down
        // still runs in full.
        if (node.NodeStage == EDialogStage::SHOWING && !IsLive(node.Target)) {
            EnterCooldown(node);
            continue;
        }
        node.Timer -= deltaTime;
        // With 0.1 left and a frame of 0.25 the timer reaches -0.15; the excess is dropped, since
        // EnterCooldown sets the full cool-down time.
        if (node.Timer <= 0.0f) {
            if (node.NodeStage == EDialogStage::SHOWING) {
                EnterCooldown(node);
            } else if (node.NodeStage == EDialogStage::CDING) {
                node.NodeStage = EDialogStage::WAITING;
                node.Timer = 0.0f;
            }
        } else if (node.NodeStage == EDialogStage::SHOWING) {
            PlaceBubble(node);
        }
    }
}
