// Parsing and scene utilities of GameUtils.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/render/RendererComponent.h"
#include "engine/runtime/Engine.h"
#include "engine/serial/Json.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/util/GameUtils.h"

namespace {
// Turns JSON, colour and digit texts into values, and adjusts layers, layout, sorting orders and
// positions in the scene. The two number-list readers share one template and differ only in the
// converter they pass, which decides what counts as a fitting number. The SetUI2Center overloads
// likewise reduce their elements to scaled widths and leave the arithmetic to one placement
// function. The functions keep no state between calls apart from the fallback random generator.
// Scene functions check their object pointers first and do nothing or return a neutral value for
// null.
bool ToInt32(const engine::Json& n, int32_t& out) {
    if (n.is_number_integer()) {
        out = static_cast<int32_t>(n.get<int64_t>());  // low 32 bits
        return true;
    }
    if (n.is_number_unsigned()) {
        out = static_cast<int32_t>(n.get<uint64_t>());
        return true;
    }
    if (!n.is_number_float()) return false;
    const double d = n.get<double>();
    // Fractions and NaN fail the first test; the second rejects infinity and keeps the cast to 64
    // bits defined. 3.0 is accepted as 3, while 2.5 is refused.
    if (d != std::trunc(d) || std::fabs(d) >= 9.2e18) return false;
    out = static_cast<int32_t>(static_cast<int64_t>(d));
    return true;
}

bool ToFloat(const engine::Json& n, float& out) {
    if (!n.is_number()) return false;
    // Read as a double first, so the range can be tested before narrowing.
    const double d = n.get<double>();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Beyond the float range the value is infinite rather than an undefined conversion.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        out = d > 0 ? kInf : -kInf;
    } else {
        out = static_cast<float>(d);
    }
    return true;
}

// Shared body of the two list readers; Convert turns one JSON element into the element type.
template <class T, class Convert>
bool ReadNumberLists(std::string_view jsonStr, std::vector<std::vector<T>>& dList, Convert convert) {
    // Cleared before any check, so a false answer never leaves the caller's earlier content
    // behind.
    dList.clear();
    // Blank text answers false without a log entry; only text that reaches the parser can be
    // reported as malformed.
    if (jsonStr.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(jsonStr, json, &error)) {
        LogUtil::LogError("GameUtils: number lists: malformed JSON: {0}", error);
        return false;
    }
    if (!json.is_array()) return false;
    for (const engine::Json& element : json) {
        // A skipped element leaves no empty list in its place, so later indices shift: [[1],5,[2]]
        // gives two lists, with [2] at index 1.
        if (!element.is_array()) continue;
        std::vector<T>& inner = dList.emplace_back();
        for (const engine::Json& item : element) {
            T value{};
            if (!convert(item, value)) {
                LogUtil::LogError("GameUtils: number lists: {0} is not a fitting number", engine::DumpJson(item));
                // One bad item discards the lists already read as well: [[1,2],["x"]] ends empty,
                // not as [[1,2]].
                dList.clear();
                return false;
            }
            inner.push_back(value);
        }
    }
    return true;
}

// Decodes the UTF-8 sequence at text[i] and advances i; an invalid byte is skipped as U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The high bits of the lead byte give the length: 110 means two bytes, 1110 three, 11110 four.
    // A continuation byte (10...) in lead position gets 0 and is treated as invalid.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte, and each following byte adds six more. E4
    // B8 80 has length 3 and mask 0x0F: 0x4, then 0x138, then 0x4E00.
    uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            // Advances by one byte rather than the expected length, so a valid character starting
            // inside the broken sequence is still decoded.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + static_cast<size_t>(k)) & 0x3Fu);
    }
    i += static_cast<size_t>(length);
    return code;
}

// A text's own width when it measures itself, else its rectangle's, scaled by its local x scale.
float ElementWidth(const engine::Graphic& element, const engine::RectTransform& rect) {
    float width = rect.rect().width;
    if (const auto* text = dynamic_cast<const engine::Text*>(&element); text && text->preferredWidth() > 0.0f) {
        width = text->preferredWidth();
    }
    return width * rect.localScale().x;
}

// Moves both elements along x only. Example with widths 100 and 50, spacing 30, centre 0: e is 75
// and the shares are 20 and 10, so the centres land at 50 - 75 - 20 = -45 and 10 + 75 - 25 = 60.
// The first then spans -95 to 5 and the second 35 to 85, which leaves the gap of 30.
void PlaceSideBySide(engine::RectTransform& first, float a, engine::RectTransform& second, float c,
                     int32_t spacing, int32_t centerX) {
    const float e = (a + c) / 2.0f;
    const float space = static_cast<float>(spacing);
    const float center = static_cast<float>(centerX);
    // Two zero widths would divide 0 by 0; the even split is the limit of equal widths.
    const float firstShare = a + c != 0.0f ? a * space / (a + c) : space / 2.0f;
    const float secondShare = a + c != 0.0f ? c * space / (a + c) : space / 2.0f;
    first.SetAnchoredPosition({a / 2.0f - e - firstShare + center, first.anchoredPosition().y});
    second.SetAnchoredPosition({secondShare + e - c / 2.0f + center, second.anchoredPosition().y});
}

template <class T>
glm::vec3 FirstThree(const std::vector<T>& list) {
    glm::vec3 v(0.0f);
    // Entries past the third are ignored, and integers beyond 2^24 may be rounded in the
    // conversion to float.
    for (size_t i = 0; i < 3 && i < list.size(); ++i) v[static_cast<int>(i)] = static_cast<float>(list[i]);
    return v;
}

engine::Random& RandomService() {
    static engine::Random fallback;  // used only where no engine runs
    return engine::Engine::HasInstance() ? engine::Engine::Instance().random() : fallback;
}
}  // namespace

bool GameUtils::TryJsonToDListForInt(std::string_view jsonStr, std::vector<std::vector<int32_t>>& dList) {
    return ReadNumberLists(jsonStr, dList, ToInt32);
}

// The success flag is dropped, so an empty result can mean either "[]" or unreadable text; use the
// Try form to tell them apart.
std::vector<std::vector<int32_t>> GameUtils::JsonToDListForInt(std::string_view jsonStr) {
    std::vector<std::vector<int32_t>> dList;
    TryJsonToDListForInt(jsonStr, dList);
    return dList;
}

bool GameUtils::TryJsonToDListForFloat(std::string_view jsonStr, std::vector<std::vector<float>>& dList) {
    return ReadNumberLists(jsonStr, dList, ToFloat);
}

std::vector<std::vector<float>> GameUtils::JsonToDListForFloat(std::string_view jsonStr) {
    std::vector<std::vector<float>> dList;
    TryJsonToDListForFloat(jsonStr, dList);
    return dList;
}

engine::Color GameUtils::ConverHexToColor(std::string_view hexStr) {
    std::string text(hexStr);
    if (text.empty() || text.front() != '#') text.insert(0, 1, '#');
    // The parse answer is not looked at, so this starting value is what stands for a text that is
    // not a colour.
    engine::Color color = engine::Color::White();
    engine::Color::TryParseHtmlString(text, color);
    return color;
}

// Digits are joined across gaps and every other character is dropped, a minus sign included: "-5"
// gives 5 and "007" gives 7.
bool GameUtils::ExtractNumberFromString(std::string_view content, int32_t& result) {
    std::string digits;
    for (char c : content) {
        if (c >= '0' && c <= '9') digits += c;
    }
    result = 0;
    if (digits.empty()) return false;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits above 2147483647 fail here, and result keeps the 0 set earlier.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    result = value;
    return true;
}

bool GameUtils::ContainChinese(std::string_view content) {
    // NextCodePoint advances i by at least one on every path, which is what ends this loop. Its
    // U+FFFD for broken bytes lies outside the tested range, so they never count as a match.
    for (size_t i = 0; i < content.size();) {
        const uint32_t code = NextCodePoint(content, i);
        if (code >= 0x4E00 && code <= 0x9FBB) return true;
    }
    return false;
}

engine::SceneObject* GameUtils::GetSceneObjectByName(std::string_view name, engine::Transform* root) {
    if (!root || !root->sceneObject()) return nullptr;
    return root->sceneObject()->FindPath(name);
}

void GameUtils::ChangeLayer(engine::Transform* tran, int32_t layer, bool force) {
    if (!tran || !tran->sceneObject()) return;
    engine::SceneObject* obj = tran->sceneObject();
    if (!force && obj->layer() == layer) return;
    obj->SetLayerRecursively(layer);
}

void GameUtils::SetUI2Center(engine::Graphic* ui1, engine::Graphic* ui2, int32_t spacing, int32_t centerX) {
    engine::RectTransform* first = ui1 ? ui1->rectTransform() : nullptr;
    engine::RectTransform* second = ui2 ? ui2->rectTransform() : nullptr;
    // Both rectangles are resolved before either moves, so a missing element leaves the other
    // where it was.
    if (!first || !second) return;
    PlaceSideBySide(*first, ElementWidth(*ui1, *first), *second, ElementWidth(*ui2, *second), spacing, centerX);
}

void GameUtils::SetUI2Center(engine::RectTransform* rt, engine::Graphic* mg, int32_t spacing, int32_t centerX) {
    engine::RectTransform* second = mg ? mg->rectTransform() : nullptr;
    if (!rt || !second) return;
    // A bare rectangle has no text to measure, so its own width is scaled just as ElementWidth
    // does.
    const float a = rt->rect().width * rt->localScale().x;
    PlaceSideBySide(*rt, a, *second, ElementWidth(*mg, *second), spacing, centerX);
}

void GameUtils::SetImageGray(engine::SceneObject* buttonGo, bool isGray, bool canClick) {
    engine::Image* image = buttonGo ? buttonGo->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // The colour is replaced, not multiplied: turning grey off gives white rather than an earlier
    // tint.
    image->SetColor(isGray ? engine::Color::Grey() : engine::Color::White());
    image->SetRaycastTarget(canClick);
}

void GameUtils::SetParticleSortingOrder(engine::SceneObject* fxRoot, int32_t sortingOrder, bool relate) {
    if (!fxRoot) return;
    std::vector<engine::RendererComponent*> renderers;
    if (auto* pooled = fxRoot->GetComponent<ParticlePoolService>()) {
        const auto& cached = pooled->CachedRederers();  // the first read records the template's orders
        // Restoring the recorded orders makes repeated relative calls give the same result: a
        // recorded 2 with offset 10 is 12 each time. The branch without a pool has no such step,
        // so there a second call gives 22.
        pooled->ResetRenderers();
        for (const auto& ref : cached) {
            // A reference that no longer yields a renderer is skipped.
            if (engine::RendererComponent* r = ref.Get()) renderers.push_back(r);
        }
    } else {
        fxRoot->GetComponentsInChildren(renderers, false);
    }
    for (engine::RendererComponent* r : renderers) {
        // Added in 64 bits so that the sum cannot overflow before it is clamped to the int range.
        const int64_t order = relate ? int64_t{r->sortingOrder()} + sortingOrder : sortingOrder;
        r->SetSortingOrder(static_cast<int32_t>(std::clamp<int64_t>(order, INT32_MIN, INT32_MAX)));
    }
}

glm::vec3 GameUtils::List2Vector3(const std::vector<float>& list) { return FirstThree(list); }

glm::vec3 GameUtils::List2Vector3(const std::vector<int32_t>& list) { return FirstThree(list); }

// From (0, 0, 0) to (3, 1, 4) the points are (0, 0, 4) and (3, 1, 4): the corner keeps the start's
// height, and the height changes on the x leg. With both moves within 0.01 the path is empty.
std::vector<glm::vec3> GameUtils::CalPathZX(const glm::vec3& startPos, const glm::vec3& targetPos) {
    std::vector<glm::vec3> path;
    if (std::fabs(targetPos.z - startPos.z) > 0.01f) path.emplace_back(startPos.x, startPos.y, targetPos.z);
    if (std::fabs(targetPos.x - startPos.x) > 0.01f) path.push_back(targetPos);
    return path;
}

// The same corner rule with the axes swapped: (0, 0, 0) to (3, 1, 4) gives (3, 0, 0) and (3, 1,
// 4).
std::vector<glm::vec3> GameUtils::CalPathXZ(const glm::vec3& startPos, const glm::vec3& targetPos) {
    std::vector<glm::vec3> path;
    if (std::fabs(targetPos.x - startPos.x) > 0.01f) path.emplace_back(targetPos.x, startPos.y, startPos.z);
    if (std::fabs(targetPos.z - startPos.z) > 0.01f) path.push_back(targetPos);
    return path;
}

engine::Gradient GameUtils::GetCustomerGradient(const engine::Color& c) {
    engine::Gradient gradient;
    // Both colour keys are equal, so only the alpha keys vary over time.
    gradient.SetKeys({{c, 0.0f}, {c, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    return gradient;
}

float GameUtils::GetNearNum(float num, float limit1, float limit2) {
    if (limit1 >= limit2) return num;
    if (num < limit1) return limit1;
    if (num > limit2) return limit2;
    // With limits 0 and 10, 3 gives 0, 5 is a tie and gives 0, and 6 gives 10.
    return num - limit1 <= limit2 - num ? limit1 : limit2;
}

// Duplicates are not counted, so {1} contains all of {1, 1}; an empty compareList answers true.
// Each entry is a linear search through baseList.
bool GameUtils::IsConstainsAllForInt(const std::vector<int32_t>& baseList, const std::vector<int32_t>& compareList) {
    return std::all_of(compareList.begin(), compareList.end(), [&](int32_t v) {
        return std::find(baseList.begin(), baseList.end(), v) != baseList.end();
    });
}

void GameUtils::SetRectTransformSize(engine::RectTransform* trans, glm::vec2 newSize) {
    if (!trans) return;
    const glm::vec2 d = newSize - trans->rect().size();
    const glm::vec2 pivot = trans->pivot();
    // The size change is split around the pivot. Growing a width from 100 to 160 with pivot 0.25
    // moves the left edge out by 15 and the right edge by 45, so the pivot stays 25 from the old
    // left edge.
    trans->SetOffsetMin(trans->offsetMin() - d * pivot);
    trans->SetOffsetMax(trans->offsetMax() + d * (glm::vec2(1.0f) - pivot));
}

glm::vec3 GameUtils::GetRealWorldPosition(engine::Transform* tran) {
    if (!tran) return glm::vec3(1.0f);
    auto* rect = dynamic_cast<engine::RectTransform*>(tran);
    engine::Transform* parent = tran->parent();
    if (!rect || !parent) return tran->position();
    const glm::vec3 local = rect->localPosition();
    const engine::Rect r = rect->rect();
    const glm::vec2 pivot = rect->pivot();
    // The step from pivot to centre is half minus the pivot, times the size: pivot (0, 0) on a 200
    // by 100 rectangle adds (100, 50). The sum is in the parent's space, hence the parent's
    // TransformPoint.
    return parent->TransformPoint({local.x + (0.5f - pivot.x) * r.width, local.y + (0.5f - pivot.y) * r.height, local.z});
}

float GameUtils::GetAnimTime(engine::Animator* anim, std::string_view animName) {
    const engine::AnimatorController* controller = anim ? anim->controller().get() : nullptr;
    if (!controller || controller->clips().empty()) return 0.0f;
    if (animName.empty()) return controller->clips().front().length;
    const engine::AnimationClip* clip = controller->FindClip(animName);
    return clip ? clip->length / anim->speed() : 0.0f;
}

int32_t GameUtils::RandomRange(int32_t min, int32_t max) const {
    if (max < min) std::swap(min, max);
    engine::Random& random = RandomService();
    // Range leaves out its upper bound, so 1 to 6 is drawn as Range(1, 7).
    if (max < INT32_MAX) return random.Range(min, max + 1);
    // max + 1 would overflow: draw one lower and shift (the full int range cannot reach max).
    return min > INT32_MIN ? random.Range(min - 1, max) + 1 : random.Range(min, max);
}
