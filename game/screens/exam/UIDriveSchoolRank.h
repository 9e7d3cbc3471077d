// The driving-school ranking: the podium, the rows of ranks 4 to 9 and 10 and below, the player's rank
// emblem, speed bonus and match record, the training matches left with their recovery and their refill
// by advertisement, the countdown to the daily refresh, and the start of a training match.
// Deliberate: the share won and the speed bonus are truncated to whole per cent; a match is spent before
// the loading curtain starts, so leaving during the curtain or the match does not give it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseUI.h"

struct RankData;

class UIDriveSchoolRank : public BaseUI {
public:
    struct TOP3 {
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> score;
    };

    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kCurtainSeconds = 2.0f;
    static constexpr int32_t kNoticeCountDown = 3;
    static constexpr int32_t kAdRefill = 3;
    static constexpr size_t kPodium = 3;
    static constexpr size_t kNormalEnd = 9;  // ranks 4 to 9 in the normal section
    static constexpr float kRowPitch = 54.0f;
    static constexpr const char* kMyColor = "53ECEB";
    static constexpr const char* kNoMatchToast = "训练次数不足";
    static constexpr const char* kRefilledToast = "补满次数成功";

    // Redraws the whole panel from the player's ranking; the games call it at the end of a match,
    // also while the panel is hidden.
    void SetPanelData();
    bool OnEvent(PEvent evt, const PEventInfo& info) override;

    int32_t MyRank() const { return _myRank; }
    int64_t FreshTime() const { return mFreshUnix; }
    const std::vector<engine::Ref<engine::SceneObject>>& RankItems() const { return _rankItems; }
    // The speed text for a bonus fraction, and the share won, as the panel writes them.
    static std::string SpeedText(float bonus);
    static std::string PassRateText(int32_t won, int32_t lost);
    // The first local midnight after `unixSeconds`, as Unix seconds.
    static int64_t NextMidnight(int64_t unixSeconds);

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;
    void Update() override;

private:
    void BindChildren();
    void Bind(const char* path, engine::Action handler);
    void ClearRows();
    void DrawRow(const RankData& row, size_t index);
    void DrawMyRank();
    void SetBtnState();
    void onClickCloseBtn();
    void onClickTrainBtn();
    void onClickAdBtn();
    void OnAdRewarded();
    void onClickGame1Btn();
    void onClickGame2Btn();
    void onClickGame3Btn();
    void onClickWHBtn();
    void GotoTrain(size_t id);
    void LaunchTrain();

    std::array<TOP3, kPodium> _top3Items;
    std::vector<engine::Ref<engine::SceneObject>> _rankItems;
    int32_t _myRank = 0;
    int64_t mFreshUnix = 0;
    int32_t mTrainGameId = 0;

    engine::Ref<engine::SceneObject> mNormalRanks;
    engine::Ref<engine::SceneObject> mPheasantRanks;
    engine::Ref<engine::SceneObject> mRowTemplate;
    engine::Ref<engine::SceneObject> mTrainBtn;
    engine::Ref<engine::Text> mTrainText;
    engine::Ref<engine::SceneObject> mAdBtn;
    engine::Ref<engine::Text> mAdText;
    engine::Ref<engine::SceneObject> mSelectGO;
    engine::Ref<engine::SceneObject> mWHGO;
    engine::Ref<AtlasImage> mRankImage;
    engine::Ref<engine::Text> mSpeedAddText;
    engine::Ref<engine::Text> mSuccessCountText;
    engine::Ref<engine::Text> mFailedCountText;
    engine::Ref<engine::Text> mPassRateText;
    engine::Ref<engine::Text> mMyScore;
    engine::Ref<engine::Text> mRecoverText;
    engine::Ref<engine::Text> mCountDownText;
};
