// A would-be student walking across the street of the outside school. A tap hands him a leaflet: a
// success takes it and walks to the school's door while a student of his kind arrives at the
// reception; a failure refuses, shows his refusal line and walks on. He is given back at his goal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "data/config/StudentCfg.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"

class UIOutsideSchool;

class OutsideStudent : public PBehaviour {
public:
    static constexpr const char* DB_IDLE = "stop";
    static constexpr const char* DB_MOVE = "walk";
    static constexpr float kFigureScale = 90.0f;
    static constexpr float kArriveDistance = 0.1f;

    void SetModel(const std::string& modelPath, int32_t id);
    void Born();
    void SetAnimation(const std::string& name);
    // Stops his walk, gives his figure back to its pool and himself back (checkPool as the caller asks).
    void GiveBack(bool checkPool);

    bool IsSucceed() const { return _isSucceed; }
    void SetIsSucceed(bool succeed) { _isSucceed = succeed; }
    bool IsClicked() const { return _isClick; }
    int32_t Id() const { return _id; }
    float MoveSpeed() const { return MOVE_SPEED; }
    const glm::vec3& TargetPos() const { return _targetPos; }
    Task* LifeTask() const { return _lifeTask.get(); }
    engine::UISkeletonFigure* Armature() const { return _armature.Get(); }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    engine::Routine StartLife();
    engine::Routine DelayDialog();
    void StopTasks();
    void ReturnObjects(bool checkPool);
    void onClickSelf();
    void isChangeTargetPos();
    void playExpression();
    void flyerEffect();
    void setBornPos();
    void setTargetPos(float bornX);
    void setSkelvaneFlipX(bool flip);
    std::string SequenceId() const;

    engine::Ref<engine::UISkeletonFigure> _armature;
    glm::vec3 _bornPos{0.0f};
    glm::vec3 _targetPos{0.0f};
    glm::vec3 _nextPos{0.0f};
    int32_t _bornDir = 0;
    int32_t _targetDir = 0;
    float MOVE_SPEED = 100.0f;
    bool _flipX = true;
    bool _isClick = false;
    bool _isSucceed = false;
    int32_t _id = 0;
    const StudentCfg* _cfg = nullptr;
    engine::Ref<UIOutsideSchool> _osu;
    std::shared_ptr<Task> _lifeTask;
    std::shared_ptr<Task> _delayTask;
    engine::Ref<engine::SceneObject> _flyerGO;
    engine::Ref<engine::SceneObject> _dialogGO;
    engine::Ref<engine::Text> _dialogText;
    engine::Ref<AtlasImage> _expressionImg;
    engine::Ref<engine::Image> _collider;
};
