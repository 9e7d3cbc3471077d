// Base of every panel: shown state, dimming mask, safe-area inset and fit.
#include "framework/ui/BaseUI.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/StateReset.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/util/BehaviourExtend.h"
#include "host/bridge/SDKManager.h"

namespace {
// The initialiser runs at program start and registers the reset; the constant exists only for that
// side effect, hence maybe_unused.
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&BaseUI::ResetSafeInset);
}  // namespace

void BaseUI::ResetSafeInset() {
    // With the flag down, the next query computes the inset anew.
    INITED_SCREEN_SAFE_INSET = false;
    _SCREEN_SAFE_INSET = glm::vec4(0.0f);
}

void BaseUI::Show(const ObjectArray& parameters) {
    if (mShown.BeginShow(*sceneObject())) OnShown(parameters);
}

void BaseUI::Hide(const ObjectArray& parameters) {
    if (mShown.BeginHide(*sceneObject())) OnHide(parameters);
}

void BaseUI::OnShown(const ObjectArray&) { sceneObject()->SetActive(true); }

void BaseUI::OnHide(const ObjectArray&) { sceneObject()->SetActive(false); }

void BaseUI::DestroySelf() {
    engine::SceneObject* obj = sceneObject();
    // Copied before the destruction, because the name is still needed afterwards to clear the view
    // map.
    const std::string name = obj->name();
    SceneObjectManager::Instance().DestroyObject(obj, true, false);
    // The view manager is not made here: a panel destroyed before it exists is in no map.
    if (UIManager::HasInstance()) UIManager::Instance().RemoveViewFromMap(name);
}

void BaseUI::AddBlackMask(bool isClose, float alpha, engine::Action onClose) {
    // One mask per panel: while it exists, a further call changes nothing, neither alpha nor click
    // action.
    if (mBlackMask) return;
    engine::SceneObject* mask = engine::SceneObject::Create("BlackMask", nullptr, true);
    BehaviourExtend::SetRoot(mask, &transform(), true);
    // First among the panel's children, ahead of its content.
    mask->SetSiblingIndex(0);
    auto* image = mask->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, alpha});
    mBlackMask = mask;
    mBlackMaskImg = image;
    mBlackMaskRt = mask->rectTransform();
    // Reads mBlackMaskRt, so it must follow the assignment above.
    BlackMaskFullScreen();
    // Without isClose the mask gets no click listener, and onClose is not used.
    if (!isClose) return;
    ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(mask, "click", false);
    // Without an action of its own, a click on the mask destroys the panel.
    listener->onClick = onClose.IsNull() ? engine::Action::Bind<&BaseUI::DestroySelf>(this) : onClose;
}

// Stretches the mask back over the whole screen from inside an inset panel. The inset holds signed
// offsets, so negating them undoes CheckBangs: with x = -50 the panel's top edge sits 50 lower,
// and the mask's top is put 50 above the panel's.
void BaseUI::BlackMaskFullScreen() {
    engine::RectTransform* rt = mBlackMaskRt.Get();
    if (!rt) return;
    const glm::vec4& inset = SCREEN_SAFE_INSET();
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetOffsetMin({-inset.w, -inset.y});
    rt->SetOffsetMax({-inset.z, -inset.x});
}

// Insets the panel to the safe area. x (top) and z (right) are already negative, so they go into
// the upper offset unchanged. The anchors are not set here; the offsets act as edge margins only
// on a panel stretched over its parent.
void BaseUI::CheckBangs() {
    engine::RectTransform* rt = sceneObject()->rectTransform();
    if (!rt) return;
    const glm::vec4& inset = SCREEN_SAFE_INSET();
    rt->SetOffsetMin({inset.w, inset.y});
    rt->SetOffsetMax({inset.z, inset.x});
}

void BaseUI::AddClick(engine::SceneObject* obj, engine::Action callback, const std::string& soundName) {
    ClickEventTriggerListener* listener = ClickEventTriggerListener::Get(obj, soundName, false);
    if (listener) listener->onClick = std::move(callback);
}

const glm::vec4& BaseUI::SCREEN_SAFE_INSET() {
    if (INITED_SCREEN_SAFE_INSET) return _SCREEN_SAFE_INSET;
    // Making the view manager computes the inset inside its initialisation, with its own design size.
    return SafeInsetFor(UIManager::Instance().SCREEN_SIZE());
}

// The first design size decides: later calls return the stored inset whatever they pass, until
// ResetSafeInset.
const glm::vec4& BaseUI::SafeInsetFor(const glm::vec2& designSize) {
    if (INITED_SCREEN_SAFE_INSET) return _SCREEN_SAFE_INSET;
    // Raised before the computation, so a query made while it runs returns the stored value
    // instead of starting it again.
    INITED_SCREEN_SAFE_INSET = true;
    _SCREEN_SAFE_INSET = ComputeSafeInset(designSize);
    return _SCREEN_SAFE_INSET;
}

// Measures the margins in screen pixels and scales them to design units. With a design height of
// 1280 on a screen 2560 high, sy is 0.5 and a top margin of 100 pixels becomes x = -50.
glm::vec4 BaseUI::ComputeSafeInset(const glm::vec2& designSize) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float sy = designSize.y / height;
    const float sx = designSize.x / width;
    const engine::Rect safe = engine::Screen::safeArea();
    float top = height - safe.yMax();
    float bottom = safe.yMin();
    float left = safe.xMin();
    float right = width - safe.xMax();
    // The host is asked only when the engine reports no margin on any side; a single positive one
    // is enough to skip it.
    if (top <= 0.0f && bottom <= 0.0f && left <= 0.0f && right <= 0.0f) {
        const std::string answer = SDKManager::Instance().GetConfig(ConfigType::ScreenInfo);
        ApplyHostScreenInfo(answer, top, bottom, left, right);
    }
    // The order is top, bottom, right, left. Top and right are negated because they move the upper
    // corner inwards; BlackMaskFullScreen and CheckBangs depend on this order and these signs.
    return {-top * sy, bottom * sy, -right * sx, left * sx};
}

namespace {

// The elements of a JSON array of whole numbers that fit an int; false for any other text.
bool ReadIntArray(std::string_view text, std::vector<int>& out) {
    // With exceptions turned off, bad text parses to a discarded value, which is not an array and
    // so gives false.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) return false;
    for (const nlohmann::json& item : json) {
        if (!item.is_number_integer()) return false;
        constexpr int64_t kLow = std::numeric_limits<int>::min();
        constexpr int64_t kHigh = std::numeric_limits<int>::max();
        // Tested before the signed read, where a value above the int64_t range would wrap:
        // 18446744073709551615 would read as -1 and pass the range test.
        if (item.is_number_unsigned() && item.get<uint64_t>() > static_cast<uint64_t>(kHigh)) return false;
        const int64_t value = item.get<int64_t>();
        if (value < kLow || value > kHigh) return false;
        out.push_back(static_cast<int>(value));
    }
    return true;
}

}  // namespace

// Takes the host's numbers in the order top, bottom, left, right, in pixels, since
// ComputeSafeInset scales them afterwards. An empty answer changes nothing and logs nothing.
void BaseUI::ApplyHostScreenInfo(std::string_view answer, float& top, float& bottom, float& left,
                                 float& right) {
    if (answer.empty()) return;
    std::vector<int> values;
    // On failure values may hold the elements before the bad one; returning here keeps them from
    // being used.
    if (!ReadIntArray(answer, values)) {
        engine::Log::Warning("ScreenInfo from the host is not an array of whole numbers; ignored: " +
                             std::string(answer));
        return;
    }
    float* slots[] = {&top, &bottom, &left, &right};
    // A short array sets only the leading sides: [80] changes top and leaves the other three as
    // they were. Elements after the fourth are ignored.
    for (size_t i = 0; i < values.size() && i < 4; ++i) *slots[i] = static_cast<float>(values[i]);
}
