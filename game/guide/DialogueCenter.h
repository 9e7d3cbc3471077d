// Who may speak in the school: one bubble slot per speaker kind (student, teacher, car, stranger), each
// passing through a showing time and a cool-down before the next speaker of its kind. It draws nothing:
// the HUD's bubble of a kind is shown, filled, moved and hidden on its orders.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "guide/DialogueNode.h"

class UIMain;

class DialogueCenter {
public:
    DialogueCenter();

    // Grants the bubble of `type` over `target` when its slot waits (a forced request first puts the
    // slot back to waiting); a granted bubble is visible and placed on return.
    bool RequestShowDialog(engine::Transform* target, EDialogType type, bool isForceReq);
    void SetDialogContent(EDialogType type, const std::string& text);
    // Ends the showing at the next tick, but only when the slot shows that very target.
    void CancelDialog(EDialogType type, engine::Transform* target);
    // The per-frame tick, with the frame time not scaled by the game speed.
    void Update(float deltaTime);

    const DialogueNode* GetNode(EDialogType type) const;

private:
    DialogueNode* FindNode(EDialogType type);
    void EnterCooldown(DialogueNode& node);
    void PlaceBubble(const DialogueNode& node);
    UIMain* Hud();

    std::vector<DialogueNode> mNodeList;
    engine::Ref<UIMain> mUIMain;
};
