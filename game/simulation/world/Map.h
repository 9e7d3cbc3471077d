// The school's map: one anchor per ornament type (its direct children by name), the model of the level
// in use under each anchor, and the blackboard of the theory house with the counts of subject 1.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/core/BaseBehaviour.h"
#include "simulation/world/WorldText.h"

class Map : public BaseBehaviour {
public:
    static constexpr const char* ORNAMENT_FOLDER_FMT = "Map/Ornament/level{0}/{1}";
    static constexpr const char* HOUSE_ROOT_NAME = "house";
    static constexpr const char* EXAM_ROOT_NAME = "#exam";

    // Shows the model of the level in use of that ornament type (nothing without a record or a row).
    void RefreshOrnament(const std::string& ornamentType);
    // The anchor of the type, or the map's own transform when it has none.
    engine::Transform* GetOrnamentRoot(const std::string& ornamentType) const;
    engine::SceneObject* GetOrnamentObj(const std::string& ornamentType) const;
    void SetBlackBoardContent(int32_t studyCnt, int32_t readyCnt);

    const std::map<std::string, engine::Ref<engine::SceneObject>>& OrnamentObjMap() const { return mOrnamentObjMap; }
    int32_t ShownLevel(const std::string& ornamentType) const;
    WorldText* BlackBoard() const { return mBlackBoard.Get(); }
    // The map last initialised (the one the game controller placed), for the player data's ornament
    // calls; null before any.
    static Map* Current() { return sCurrent.Get(); }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    static std::string CountText(int32_t count);
    void MoveBlackBoardToHouse();

    std::map<std::string, engine::Ref<engine::Transform>> mOrnamentRootMap;
    std::map<std::string, int32_t> mOrnamentResMap;
    std::map<std::string, engine::Ref<engine::SceneObject>> mOrnamentObjMap;
    engine::Ref<WorldText> mBlackBoard;
    engine::Ref<engine::Transform> mHouseExamRoot;
    std::string mStudyText;
    std::string mReadyText;
    static inline engine::Ref<Map> sCurrent;
};
