// The framework's static helpers: duration, date and number texts (GameUtils.cpp), and the parsing and
// scene utilities: number lists from JSON, hex colours, child lookup, layers, side-by-side layout
// (GameUtilsScene.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/runtime/DateTime.h"

namespace engine {
class Animator;
class Graphic;
}

class GameUtils {
public:
    static constexpr std::array<std::string_view, 10> CHINESE_NUMBERS = {"零", "一", "二", "三", "四",
                                                                         "五", "六", "七", "八", "九"};
    // One character from U+4E00 to U+9FBB; matched by hand in ContainChinese.
    static constexpr std::string_view CHINESE_PATTERN = "[一-龻]";
    // A run of anything but ASCII digits; removed by hand in ExtractNumberFromString.
    static constexpr std::string_view NUMBER_REGEX = "[^0-9]+";

    // ---- Durations in whole seconds, split as h = s / 3600, m = (s - 3600h) / 60 and the rest. ----

    // "MM:SS", or "HH:MM:SS" from an hour on (hours unbounded: 90061 -> "25:01:01").
    static std::string SecToTimeStr(int64_t sec);
    // "1时0分5秒": minutes also when zero between hours and seconds; 0 -> "".
    static std::string ConvertTime(int64_t second);
    // "1小时0分钟5秒" with parts forced on by the flags.
    static std::string ConvertTimeChinese(int64_t second, bool bForceHour, bool bForceMin, bool bForceSec);
    // "h:mm:ss"; with bForceMin and below an hour "mm:ss". Without bForceMin zero minutes are left out.
    static std::string ConvertTime2(int64_t second, bool bForceHour, bool bForceMin);
    // Total minutes and seconds, "62:05"; bForceHour has no effect.
    static std::string ConvertTime3(int64_t second, bool bForceHour, bool bForceMin);

    // ---- Numbers ----

    // Below triggerNum: "N0" ("12,345"). Otherwise value / 10^(bit*i) as "#0.##" plus units[i], for the
    // first i with value < 10^(bit*(i+1)) (compared as a double); "" when no unit fits.
    static std::string FotmatNumber(const engine::Decimal& value, std::span<const std::string> units,
                                    int32_t triggerNum, int32_t bit);
    // Each decimal digit as its numeral, no place words: 2024 -> "二零二四". A minus sign stays "-".
    static std::string ConverArabNumber2Chinese(int32_t n);
    // The character of code n + 64 (1 -> "A", 26 -> "Z"), as UTF-8.
    static std::string GetEnglishLetterByASCII(int32_t n);
    // x to the y in 64 bits, wrapping on overflow; 0 when y < 0.
    static int64_t Pow(int32_t x, int32_t y);
    // 0 when y < 0, 1 when y = 0; else x multiplied in while a counter 0, 1, ... stays below y, so a
    // fractional y acts as the next whole number (2.5 -> x^3). Overflow saturates and raises the
    // Decimal overflow flag.
    static engine::Decimal Pow(const engine::Decimal& x, const engine::Decimal& y);

    // ---- Dates ----

    // Whole seconds since 1970-01-01 00:00:00 UTC; a local date-time goes through the device's zone.
    static int64_t ToUnixTimestamp(const engine::DateTime& target);
    static engine::DateTime ToLocalDateTime(int64_t seconds);
    // Weeks run Sunday to Saturday. Dates compare by their calendar fields, as wall-clock times.
    static bool IsSameWeek(const engine::DateTime& lastDt, const engine::DateTime& nextDt);

    // ---- Parsing ----

    // Reads "[[1,2],[3,4,5]]": non-array elements of the top array are skipped. False (with an empty
    // list) when the text is empty, null or not an array. Malformed text, or an inner element that is
    // not a number (for ints: not a whole number), is logged as an error and answers false, empty.
    // Ints beyond 32 bits keep their low 32 bits.
    static bool TryJsonToDListForInt(std::string_view jsonStr, std::vector<std::vector<int32_t>>& dList);
    static std::vector<std::vector<int32_t>> JsonToDListForInt(std::string_view jsonStr);
    static bool TryJsonToDListForFloat(std::string_view jsonStr, std::vector<std::vector<float>>& dList);
    static std::vector<std::vector<float>> JsonToDListForFloat(std::string_view jsonStr);

    // "E96160", "#FFFFFF00": a '#' is put in front when missing. A text that is not a colour gives white.
    static engine::Color ConverHexToColor(std::string_view hexStr);
    // The ASCII digits of content read as one int: "a1b2" -> 12. False and 0 without digits or on overflow.
    static bool ExtractNumberFromString(std::string_view content, int32_t& result);
    static bool ContainChinese(std::string_view content);

    // ---- Scene ----

    // The descendant of root at the slash path (inactive ones included); nullptr for a null root or none.
    static engine::SceneObject* GetSceneObjectByName(std::string_view name, engine::Transform* root);
    template <class T>
    static T* GetComponentByName(std::string_view name, engine::Transform* root) {
        engine::SceneObject* child = GetSceneObjectByName(name, root);
        return child ? child->GetComponent<T>() : nullptr;
    }
    // Without force, an object already on the layer stops the walk (its children keep theirs).
    // Otherwise the object and its whole subtree, inactive parts included, get the layer.
    static void ChangeLayer(engine::Transform* tran, int32_t layer, bool force);

    // Places two elements (pivots centred) in a row with their facing edges `spacing` apart; the spacing
    // is shared in proportion to the widths, so the pair is centred on centerX only for equal widths.
    // A width is a text's preferred width when above 0, else the rectangle's, times the local x scale.
    // Two zero widths share the spacing evenly.
    static void SetUI2Center(engine::Graphic* ui1, engine::Graphic* ui2, int32_t spacing, int32_t centerX);
    static void SetUI2Center(engine::RectTransform* rt, engine::Graphic* mg, int32_t spacing, int32_t centerX);
    // The object's image turns grey (0.5, 0.5, 0.5, 1) or white, and takes hit tests exactly when canClick.
    static void SetImageGray(engine::SceneObject* buttonGo, bool isGray, bool canClick);

    // ---- Small math ----

    // The first three entries; missing ones are 0.
    static glm::vec3 List2Vector3(const std::vector<float>& list);
    static glm::vec3 List2Vector3(const std::vector<int32_t>& list);
    // Corner paths of up to two points, along z first (ZX) or x first (XZ); moves of 0.01 or less skipped.
    static std::vector<glm::vec3> CalPathZX(const glm::vec3& startPos, const glm::vec3& targetPos);
    static std::vector<glm::vec3> CalPathXZ(const glm::vec3& startPos, const glm::vec3& targetPos);
    // The colour c fading in from alpha 0 at time 0 to alpha 1 at time 1.
    static engine::Gradient GetCustomerGradient(const engine::Color& c);
    // num when limit1 >= limit2; else clamped into the limits, and inside them the nearer limit
    // (limit1 on a tie).
    static float GetNearNum(float num, float limit1, float limit2);
    // True when every entry of compareList occurs in baseList.
    static bool IsConstainsAllForInt(const std::vector<int32_t>& baseList, const std::vector<int32_t>& compareList);
    // Grows or shrinks the rectangle to newSize keeping its pivot point in place.
    static void SetRectTransformSize(engine::RectTransform* trans, glm::vec2 newSize);
    // (1, 1, 1) for null. A rectangle with a parent: the world position of its centre, whatever its
    // pivot; any other transform: its world position.
    static glm::vec3 GetRealWorldPosition(engine::Transform* tran);

    // 0 without an animator, controller or clips. An empty name: the first clip's length as it stands;
    // otherwise the first clip of that name, its length divided by the animator's speed (0 if none).
    static float GetAnimTime(engine::Animator* anim, std::string_view animName);

    // Sets every renderer's sorting order to sortingOrder, or with relate offsets it by sortingOrder.
    // A pooled effect (ParticlePoolService on fxRoot) uses its cached renderers, inactive ones included,
    // put back to their recorded orders first, so offsets never add up; otherwise the active renderers
    // below fxRoot. Nothing for a null fxRoot.
    static void SetParticleSortingOrder(engine::SceneObject* fxRoot, int32_t sortingOrder, bool relate);

    // A random integer from min to max, both included (bounds in either order), from the engine's
    // random service. The one instance member: it needs a GameUtils value, though the class is
    // otherwise used statically.
    int32_t RandomRange(int32_t min, int32_t max) const;
};
