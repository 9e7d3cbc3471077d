// The mini-games' test fixture: the school booted headless on the real tables and templates, a game
// opened through the view manager as the exam opens it, touches sent through the real event system at
// a control's place, and a scripted random service so that every draw is known.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/config/ConfigManager.h"
#include "data/config/ExamGameCfg.h"
#include "data/player/PlayerData.h"
#include "engine/runtime/Random.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "data/config/GameConst.h"
#include "framework/ui/AtlasImage.h"
#include "screens/exam/MiniGameSettlement.h"
#include "screens/exam/UIExam.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/exam/UITurntable.h"
#include "../main/HudFixture.h"
#include "../main/ToastProbe.h"
#include "support/OffscreenPictures.h"

namespace minigametest {

// Integer draws walk their range one step per draw (so that draws of distinct values end); a float
// range answers its first bound; the unit value is set by the test.
class ScriptedRandom : public engine::Random {
public:
    int32_t Range(int32_t min, int32_t maxExclusive) override {
        if (maxExclusive <= min) return min;
        return min + static_cast<int32_t>(draws++ % static_cast<uint32_t>(maxExclusive - min));
    }
    uint32_t draws = 0;
    float Range(float min, float /*maxInclusive*/) override { return min; }
    float Value() override { return unit; }
    float unit = 1.0f;
};

class MiniGameFixture : public hudtest::HudFixture {
protected:
    // Boots the school with the scripted random service in place and a ranking in the save (a game's
    // points go to the player's row of it).
    void BootScripted() {
        auto random = std::make_unique<ScriptedRandom>();
        random_ = random.get();
        engine_->SetRandom(std::move(random));
        Boot();
        if (!Player().Info()->RankList) {
            Player().Info()->RankList = PlayerProperty::RankRows{std::make_shared<RankData>(RankData{"运通驾校", 2, 900}),
                                                                 std::make_shared<RankData>(RankData{"我的驾校", 1, 100})};
        }
        ASSERT_NE(Player().PlayerRankData(), nullptr);
    }
    static const ExamGameCfg* Row(int32_t id) { return ConfigManager::Instance().GetExamGameCfg(id); }

    // Opens the game of the row as the exam does ([row]) or as a training match ([row, true]).
    template <class T>
    T* OpenGame(int32_t rowId, bool rank = false) {
        const ExamGameCfg* row = Row(rowId);
        EXPECT_NE(row, nullptr);
        auto* game = dynamic_cast<T*>(UIManager::Instance().AddView(row->ViewName));
        EXPECT_NE(game, nullptr) << row->ViewName << "\n" << Errors();
        if (!game) return nullptr;
        game->Init();
        ObjectArray params{row};
        if (rank) params.push_back(true);
        game->Show(params);
        return game;
    }

    static engine::SceneObject* At(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    static glm::vec2 ScreenPoint(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = At(panel, path);
        return obj ? engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()) : glm::vec2(-1.0f);
    }
    // A press and a release in the same frame at the control's place, then that frame.
    void Tap(BaseUI* panel, std::string_view path) {
        engine::PointerInput::Tap(ScreenPoint(panel, path));
        Step(1);
    }
    void Press(BaseUI* panel, std::string_view path) {
        engine::PointerInput::Queue(engine::PointerAction::Down, ScreenPoint(panel, path));
    }
    void Release(BaseUI* panel, std::string_view path) {
        engine::PointerInput::Queue(engine::PointerAction::Up, ScreenPoint(panel, path));
    }

    static int32_t RankScore() {
        RankData* row = Player().PlayerRankData();
        return row ? row->Score : 0;
    }
    static float PassBonus() { return Player().Info()->TempaltePassProp; }
    // What the end notice on screen shows: its text, its stamp and whether it plays the victory.
    struct NoticeSeen {
        std::string text;
        std::string endIcon;
        bool isWin = false;
    };
    static std::optional<NoticeSeen> Notice() {
        UIGameNotice* notice = UIGameNotice::Instance();
        // The notice is filled through its OnShown, not Show: its object's active flag says it is up.
        if (!notice || !notice->sceneObject()->activeInHierarchy() || notice->IsStart()) return std::nullopt;
        const engine::Text* content = notice->sceneObject()->FindPath("BG/Content")->GetComponent<engine::Text>();
        const AtlasImage* stamp = notice->sceneObject()->FindPath("BG/EndImage")->GetComponent<AtlasImage>();
        return NoticeSeen{content->text(), stamp->spriteName(), notice->EffectName() == UIGameNotice::kWinEffect};
    }

    // The exam panel opened over a full batch of graduates, as the player opens it before a game.
    UIExam* OpenExam() {
        Player().Info()->GraduatesStudents.assign(static_cast<size_t>(GameConst::EXAM_TRIGGER_CNT()), 1);
        UIExam* exam = UIManager::Instance().AddView<UIExam>();
        EXPECT_NE(exam, nullptr);
        if (!exam) return nullptr;
        exam->Init();
        exam->Show();
        Step(1);
        EXPECT_TRUE(exam->IsShow()) << Errors();
        return exam;
    }
    // Whether the exam's sequence has started (its mask no longer closes it).
    static bool ExamStarted(const UIExam* exam) { return exam && !exam->IsCanClickBlackMask(); }
    // The draws of the prize wheel on screen, or -1 while none shows.
    static int32_t WheelDraws() {
        const UITurntable* wheel = UIManager::Instance().TryGetView<UITurntable>();
        return wheel && wheel->IsShow() ? wheel->DrawCnt() : -1;
    }

    // With DS_GAMES_SHOTS set to a folder, the frame as the screen shows it goes there as NAME.png.
    static void MaybeScreenshot(const std::string& name) {
        testsupport::OffscreenPictures::KeepIfAsked("DS_GAMES_SHOTS", name);
    }

    ScriptedRandom* random_ = nullptr;
};

}  // namespace minigametest
