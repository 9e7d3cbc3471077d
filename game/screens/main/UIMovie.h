// The picture movie: the comic strips of one story fly in from both sides, stacked around the middle
// of the screen, and stay until the player taps; hiding runs the opener's callback once. The strip
// rows are kept and reused by the next showing.
// Deliberate: a showing ends only by a tap, never by itself after its last strip has arrived.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/config/TheatreCfg.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "screens/main/MovieItem.h"

class UIMovie : public BaseUI {
public:
    static constexpr int32_t IMG_HEIGHT = 460;
    static constexpr float IMG_SPACING = 20.0f;

    // Run once when the panel next hides, then cleared.
    void SetCallBack(engine::Action callBack) { mCallBack = std::move(callBack); }
    // Opens the movie of a story with `onClosed` as its close callback. When the panel does not load,
    // onClosed runs at once and the answer is false, so an opener's clean-up (the story effect left in
    // the school, the story's record) never waits for a movie that cannot come.
    static bool Play(int32_t theatreId, engine::Action onClosed);

    // The story's rows in strips, in table order: a row whose CGNo is above every earlier one starts a
    // strip; any other row joins the strip begun last.
    static std::vector<std::vector<TheatreCfg>> GroupStrips(const std::vector<TheatreCfg>& rows);
    // The anchored position of strip `index` of `count`: stacked top to bottom around the middle.
    static glm::vec2 StripPosition(size_t index, size_t count);

    const std::vector<engine::Ref<MovieItem>>& Items() const { return mItemList; }
    int32_t TheatreId() const { return mTheatreId; }
    int32_t FinishedStrips() const { return mFinishedStrips; }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;
    void OnHide(const ObjectArray& parameters) override;

private:
    void StartTipsPulse();
    MovieItem* ItemAt(size_t index);
    void OnClickMask();
    void OnStripFinished();

    std::vector<engine::Ref<MovieItem>> mItemList;
    engine::Ref<engine::Text> mTips;
    int32_t mTheatreId = 0;
    std::vector<TheatreCfg> mTheatheCGList;
    glm::vec2 mStartPos{0.0f};
    engine::Action mCallBack;
    int32_t mFinishedStrips = 0;
};
