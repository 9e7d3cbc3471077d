// The HUD's face towards the school simulation: the simulation asks IUIMain, and this link, a part of
// UIMain, answers with the HUD's own operations. It attaches itself to UIMainLink while the HUD exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simulation/world/IUIMain.h"

class UIMain;

class UIMainSceneLink final : public IUIMain {
public:
    explicit UIMainSceneLink(UIMain* main);
    ~UIMainSceneLink() override;
    UIMainSceneLink(const UIMainSceneLink&) = delete;
    UIMainSceneLink& operator=(const UIMainSceneLink&) = delete;

    void ShowSetOutPop(Car* car) override;
    engine::RectTransform* GetPickUpItem(int32_t no) override;
    CarClickItem* GetAccidentItem(int32_t index) override;
    void ShowSubjectPassItem(const glm::vec3& place, const std::string& sprite) override;
    void ShowNotSuitStudent(Student* student) override;
    void HideNotSuitStudent() override;
    void SetInteractiveItem(const glm::vec3& worldPos, int32_t theatreId,
                            engine::SceneObject* effGo) override;
    AssistClickItem* GetAssistClickItem() override;
    AssistClickItem* GetAssistClickItem(engine::Action handler, const glm::vec3& worldPos, ECameraType camera,
                                        int32_t width, int32_t height) override;
    void ShowPickUpEffect(EAssetsBoundsType kind, const std::vector<engine::Transform*>& from,
                          const engine::Decimal& amount, std::function<void()> onLanded) override;
    bool RequestShowDialog(engine::Transform* target, EDialogType type, bool isForce) override;
    void SetDialogContent(engine::Transform* target, EDialogType type, const std::string& text) override;
    void CancelDialog(EDialogType type, engine::Transform* target) override;

private:
    UIMain* mMain;
};
