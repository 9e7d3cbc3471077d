// The map: ornament anchors and models by the level in use, and the blackboard of subject 1.
#include "simulation/world/Map.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"

// Shows one model per ornament type under the map's child anchors and keeps the blackboard text
// placed at the house model's exam anchor. Initialisation makes this map the current one, indexes
// its direct children by name and refreshes each; a refresh goes from the player's record to the
// config row of the level in use and then to a scene model. Maps keyed by ornament type hold the
// anchor, the level last noted and the model, so asking again for the same level changes nothing.
// The board must be found before a move or a text can reach it.
void Map::OnInit(const ObjectArray& parameters) {
    BaseBehaviour::OnInit(parameters);
    sCurrent = this;
    mOrnamentRootMap.clear();
    engine::SceneObject* self = sceneObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        engine::SceneObject* child = self->GetChild(i);
        // Stored before the refresh, because RefreshOrnament parents the model through
        // GetOrnamentRoot, which would otherwise fall back to the map's own transform.
        mOrnamentRootMap[child->name()] = engine::Ref<engine::Transform>(&child->transform());
        RefreshOrnament(child->name());
    }
    engine::SceneObject* exam = self->FindPath(EXAM_ROOT_NAME);
    WorldText* board = exam ? exam->GetComponent<WorldText>() : nullptr;
    if (board == nullptr) {
        LogUtil::LogError("Map/Map has no blackboard: the anchor \"{0}\" carries no WorldText", EXAM_ROOT_NAME);
    } else if (!exam->activeSelf()) {
        exam->SetActive(true);
    }
    mBlackBoard = engine::Ref<WorldText>(board);
    // On the first initialisation the board is not yet known while the loop refreshes the models,
    // so the house anchor is looked up here and the move made now. Without a house model the board
    // stays where it is.
    engine::SceneObject* house = GetOrnamentObj(HOUSE_ROOT_NAME);
    engine::SceneObject* houseExam = house ? house->FindPath(EXAM_ROOT_NAME) : nullptr;
    mHouseExamRoot = engine::Ref<engine::Transform>(houseExam ? &houseExam->transform() : nullptr);
    MoveBlackBoardToHouse();
}

void Map::RefreshOrnament(const std::string& ornamentType) {
    OrnamentProperty* record = PlayerData::Instance().GetOrnamentProperty(ornamentType);
    if (record == nullptr) return;
    const OrnamentCfg* row = ConfigManager::Instance().GetOrnamentCfg(ornamentType, record->UsingLevel);
    if (row == nullptr) return;
    auto shown = mOrnamentResMap.find(ornamentType);
    // With level 2 shown, a row of level 2 ends here and the model is kept; a row of level 3 goes
    // on to replace it.
    if (shown != mOrnamentResMap.end() && shown->second == row->Level) return;
    auto old = mOrnamentObjMap.find(ornamentType);
    if (old != mOrnamentObjMap.end()) {
        SceneObjectManager::Instance().DestroyObject(old->second.Get(), true, false);
        // Erased before the load, so if the new model fails GetOrnamentObj answers null and not
        // the destroyed object.
        mOrnamentObjMap.erase(old);
    }
    mOrnamentResMap[ornamentType] = row->Level;
    // A row of level 3 gives a path starting with "Map/Ornament/level3/".
    const std::string path = engine::Format(ORNAMENT_FOLDER_FMT, row->Level, row->ModelPath);
    engine::SceneObject* model = SceneObjectManager::Instance().GetObject(path, "", true, false, 4, 4);
    if (model == nullptr) {
        LogUtil::LogError("Ornament {0}: the model {1} does not load", row->ID, path);
        return;
    }
    BehaviourExtend::SetRoot(model, GetOrnamentRoot(ornamentType), true);
    model->transform().SetLocalScale(glm::vec3(row->ModelScale));
    engine::SceneObject* exam = model->FindPath(EXAM_ROOT_NAME);
    mHouseExamRoot = engine::Ref<engine::Transform>(exam ? &exam->transform() : nullptr);
    MoveBlackBoardToHouse();
    mOrnamentObjMap[ornamentType] = engine::Ref<engine::SceneObject>(model);
}

void Map::MoveBlackBoardToHouse() {
    engine::Transform* target = mHouseExamRoot.Get();
    WorldText* board = mBlackBoard.Get();
    if (target && board) board->transform().SetPosition(target->position());
}

engine::Transform* Map::GetOrnamentRoot(const std::string& ornamentType) const {
    auto it = mOrnamentRootMap.find(ornamentType);
    // Two misses lead to the fallback: a type without an entry, and an entry whose reference
    // yields null.
    engine::Transform* root = it == mOrnamentRootMap.end() ? nullptr : it->second.Get();
    return root ? root : &transform();
}

engine::SceneObject* Map::GetOrnamentObj(const std::string& ornamentType) const {
    auto it = mOrnamentObjMap.find(ornamentType);
    return it == mOrnamentObjMap.end() ? nullptr : it->second.Get();
}

int32_t Map::ShownLevel(const std::string& ornamentType) const {
    auto it = mOrnamentResMap.find(ornamentType);
    return it == mOrnamentResMap.end() ? 0 : it->second;
}

// 99 gives "99" and 100 gives "99+", which bounds the width of large counts.
std::string Map::CountText(int32_t count) { return count < 100 ? std::to_string(count) : std::string("99+"); }

void Map::SetBlackBoardContent(int32_t studyCnt, int32_t readyCnt) {
    WorldText* board = mBlackBoard.Get();
    if (board == nullptr) return;
    mStudyText = CountText(studyCnt);
    mReadyText = CountText(readyCnt);
    board->SetText(engine::Format("学习人数:{0}\n已完成:{1}", mStudyText, mReadyText));
}
