// The picture movie: grouping a story's rows into strips, laying the strips out, and closing.
#include "screens/main/UIMovie.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "framework/util/BehaviourExtend.h"

namespace {
// Turns a story's table rows into strips and shows them as rows that are kept from one showing to
// the next. Play loads the panel and stores the close callback before Show; OnShown then groups
// the rows, gives each strip a place and hands it to a MovieItem, whose finish call raises a
// counter. A tap on the mask goes through Hide to OnHide, which stops the strips and runs the
// callback.
constexpr float kMaskAlpha = 0.6f;
constexpr float kStripStep = UIMovie::IMG_SPACING + UIMovie::IMG_HEIGHT;
}  // namespace

// CGNo values 1, 1, 2, 1, 3 give the strips [1, 1], [2, 1] and [3]: the late 1 is not above the
// highest so far, so it stays with the 2.
std::vector<std::vector<TheatreCfg>> UIMovie::GroupStrips(const std::vector<TheatreCfg>& rows) {
    std::vector<std::vector<TheatreCfg>> strips;
    int32_t highest = 0;
    for (const TheatreCfg& row : rows) {
        // Mended: a first row without a strip number would have no strip to join; it begins one.
        if (row.CGNo > highest || strips.empty()) {
            highest = std::max(highest, row.CGNo);
            strips.emplace_back();
        }
        strips.back().push_back(row);
    }
    return strips;
}

// With a step of 480, three strips stand at y = 480, 0 and -480, and two at 240 and -240. A single
// strip sits at 0.
glm::vec2 UIMovie::StripPosition(size_t index, size_t count) {
    const float top = count < 2 ? 0.0f : kStripStep * static_cast<float>(count - 1) / 2.0f;
    return {0.0f, top - kStripStep * static_cast<float>(index)};
}

bool UIMovie::Play(int32_t theatreId, engine::Action onClosed) {
    UIMovie* movie = UIManager::Instance().AddView<UIMovie>();
    if (movie == nullptr) {
        onClosed.InvokeIfAlive();
        return false;
    }
    movie->Init({});
    movie->SetCallBack(std::move(onClosed));
    movie->Show({theatreId});
    return true;
}

void UIMovie::OnInit(const ObjectArray&) {
    mTips = GetComponentByName<engine::Text>("Tips");
    AddBlackMask(true, kMaskAlpha, engine::Action::Bind<&UIMovie::OnClickMask>(this));
}

void UIMovie::OnShown(const ObjectArray& parameters) {
    BaseUI::OnShown(parameters);
    StartTipsPulse();
    mTheatreId = ParamAt<int32_t>(parameters, 0, 0);
    const std::vector<TheatreCfg>* rows = ConfigManager::Instance().GetTheatreCGList(mTheatreId);
    mTheatheCGList = rows ? *rows : std::vector<TheatreCfg>{};
    const std::vector<std::vector<TheatreCfg>> strips = GroupStrips(mTheatheCGList);
    // Reset before any SetData call, since those calls pass on the action that raises this
    // counter.
    mFinishedStrips = 0;
    // Runs over the longer of the two lists so that rows left from a bigger story get hidden: with
    // three kept rows and two strips, j = 2 hides the third.
    const size_t count = std::max(strips.size(), mItemList.size());
    for (size_t j = 0; j < count; ++j) {
        MovieItem* item = ItemAt(j);
        if (item == nullptr) break;
        if (j >= strips.size()) {
            item->Hide({});
            continue;
        }
        mStartPos = StripPosition(j, strips.size());
        item->SetData(strips[j], mStartPos, 0.0f, engine::Action::Bind<&UIMovie::OnStripFinished>(this));
    }
}

void UIMovie::StartTipsPulse() {
    engine::Text* tips = mTips.Get();
    if (tips == nullptr) return;
    // The pulse loops without end, so the one from an earlier showing must go before a new one
    // starts on the same text.
    TweenExtend::DOKillEx(tips, false);
    tips->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    TweenExtend::DOFadeEx(tips, 1.0f, 2.0f).SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}

// Strip row `index` of the list, or a new pooled one added to it.
MovieItem* UIMovie::ItemAt(size_t index) {
    if (index < mItemList.size()) return mItemList[index].Get();
    auto* item = SceneObjectManager::Instance().GetObject<MovieItem>("ViewItem/MovieItem", "", true, false, 4, 4);
    if (item == nullptr) return nullptr;
    BehaviourExtend::SetRoot(item->sceneObject(), &transform(), true);
    mItemList.emplace_back(item);
    return item;
}

void UIMovie::OnClickMask() { Hide({}); }

void UIMovie::OnStripFinished() { ++mFinishedStrips; }

void UIMovie::OnHide(const ObjectArray& parameters) {
    BaseUI::OnHide(parameters);
    for (const auto& ref : mItemList) {
        if (MovieItem* item = ref.Get()) {
            item->OnKillTween();
            item->UnloadAssets();
        }
    }
    // Moved out and cleared before the call, so a callback that stores a new one through
    // SetCallBack does not have it wiped afterwards.
    engine::Action callBack = std::move(mCallBack);
    mCallBack = {};
    callBack.InvokeIfAlive();
}
