// The HUD's link to the school: every call goes to the HUD's own operation of the same name.
#include "screens/main/UIMainSceneLink.h"

#include "screens/main/UIMain.h"
#include "simulation/world/UIMainLink.h"

// Passes the simulation's requests on to the UIMain given at construction and hands its answers
// straight back. Construction registers the link with UIMainLink and destruction takes it out
// again, so the link has to live as long as the simulation may call through it. It holds no state
// beyond that one pointer and does not test it, so main must not be null and must outlive the
// link's use.
UIMainSceneLink::UIMainSceneLink(UIMain* main) : mMain(main) {
    UIMainLink::Attach(this);
}
// UIMainLink was given this object's address, so it has to be withdrawn before the object is gone.
UIMainSceneLink::~UIMainSceneLink() {
    UIMainLink::Detach(this);
}

void UIMainSceneLink::ShowSetOutPop(Car* car) {
    mMain->ShowSetOutPop(car);
}
engine::RectTransform* UIMainSceneLink::GetPickUpItem(int32_t no) {
    return mMain->GetPickUpItem(no);
}
CarClickItem* UIMainSceneLink::GetAccidentItem(int32_t index) {
    return mMain->GetAccidentItem(index);
}
void UIMainSceneLink::ShowSubjectPassItem(const glm::vec3& place, const std::string& sprite) {
    mMain->ShowSubjectPassItem(place, sprite);
}
void UIMainSceneLink::ShowNotSuitStudent(Student* student) {
    mMain->ShowNotSuitStudent(student);
}
void UIMainSceneLink::HideNotSuitStudent() {
    mMain->HideNotSuitStudent();
}
void UIMainSceneLink::SetInteractiveItem(const glm::vec3& worldPos, int32_t theatreId,
                                         engine::SceneObject* effGo) {
    mMain->SetInteractiveItem(worldPos, theatreId, effGo);
}
// Shares its name with the five-argument overload below; the argument list alone decides which HUD
// operation runs.
AssistClickItem* UIMainSceneLink::GetAssistClickItem() {
    return mMain->GetAssistClickItem();
}
AssistClickItem* UIMainSceneLink::GetAssistClickItem(engine::Action handler, const glm::vec3& worldPos,
                                                     ECameraType camera, int32_t width, int32_t height) {
    return mMain->GetAssistClickItem(handler, worldPos, camera, width, height);
}
// The callback arrives by value and is moved on, so it must not be used here after the call.
void UIMainSceneLink::ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                                       const engine::Decimal& amount, std::function<void()> onLanded) {
    mMain->ShowPickUpEffect(kind, from, amount, std::move(onLanded));
}
bool UIMainSceneLink::RequestShowDialog(engine::Transform* target, EDialogType type, bool isForce) {
    return mMain->RequestShowDialog(target, type, isForce);
}
void UIMainSceneLink::SetDialogContent(engine::Transform* target, EDialogType type, const std::string& text) {
    mMain->SetDialogContent(target, type, text);
}
// The type comes before the target here, the reverse of the two dialog calls above.
void UIMainSceneLink::CancelDialog(EDialogType type, engine::Transform* target) {
    mMain->CancelDialog(type, target);
}
