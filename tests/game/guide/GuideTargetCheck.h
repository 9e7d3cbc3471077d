// The guide-target content check: every target path a guide step names (its page's child path, its
// highlight path and the touch path below it) resolved in the panel templates as the overlay resolves
// it on screen, 1-based indices through recycling lists and children included. A target must carry
// its own graphic, since the touch limit of the step is the first graphic of the target's subtree.
#pragma once

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serial/Json.h"
#include "guide/GuideData.h"
#include "guide/GuideText.h"

namespace guidecheck {

struct Target {
    int32_t guide = 0;
    int32_t step = 0;  // 1-based, as the table reads
    std::string view;
    std::string path;  // as the step writes it
    std::string what;  // "page", "highlight" or "hit-down"
};

// The child of `node` at the slash path (an empty path is the node itself); null when absent.
inline const engine::Json* FindChild(const engine::Json& node, std::string_view path) {
    if (path.empty()) return &node;
    const engine::Json* at = &node;
    for (std::string_view name : guidetext::Split(path, '/')) {
        const engine::Json* next = nullptr;
        if (name.empty()) return nullptr;
        if (at->contains("children"))
            for (const engine::Json& child : (*at)["children"])
                if (child.value("name", "") == name) {
                    next = &child;
                    break;
                }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at;
}

inline const engine::Json* ComponentOf(const engine::Json& node, std::string_view type) {
    if (!node.contains("components")) return nullptr;
    for (const engine::Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The row a recycling list or grid on `node` is made from: its first item template, a path relative to
// the list's node (or to the template's root).
inline const engine::Json* ItemTemplateOf(const engine::Json& root, const engine::Json& node, const engine::Json& list) {
    const engine::Json fields = list.value("fields", engine::Json::object());
    if (!fields.contains("itemTemplates") || !fields["itemTemplates"].is_array() || fields["itemTemplates"].empty())
        return nullptr;
    const engine::Json& first = fields["itemTemplates"][0];
    if (!first.is_string()) return nullptr;
    const std::string path = first.get<std::string>();
    if (const engine::Json* found = FindChild(node, path)) return found;
    return FindChild(root, path);
}

// Resolves "child/path[:index[:child/path]]" below `from`; "" when found (then `out` is the node),
// else why not.
inline std::string Resolve(const engine::Json& root, const engine::Json& from, const std::string& path,
                           const engine::Json*& out) {
    out = nullptr;
    const auto parts = guidetext::Split(path, ':');
    const engine::Json* at = FindChild(from, parts[0]);
    if (at == nullptr) return "no child \"" + std::string(parts[0]) + "\"";
    if (parts.size() > 1) {
        int32_t n = 0;
        if (!guidetext::TryParseInt(parts[1], n) || n < 1) return "index \"" + std::string(parts[1]) + "\" is no 1-based number";
        const engine::Json* list = ComponentOf(*at, "LoopListView");
        if (list == nullptr) list = ComponentOf(*at, "LoopGridView");
        if (list != nullptr) {
            at = ItemTemplateOf(root, *at, *list);
            if (at == nullptr) return "the list under \"" + std::string(parts[0]) + "\" names no item template";
        } else {
            const size_t count = at->contains("children") ? (*at)["children"].size() : 0;
            if (static_cast<size_t>(n) > count)
                return "index " + std::to_string(n) + " past the " + std::to_string(count) + " children of \"" +
                       std::string(parts[0]) + "\"";
            at = &(*at)["children"][static_cast<size_t>(n - 1)];
        }
    }
    if (parts.size() > 2) {
        at = FindChild(*at, parts[2]);
        if (at == nullptr) return "no child \"" + std::string(parts[2]) + "\" below the item";
    }
    out = at;
    return {};
}

// Every target the guides name, in table order. Styles that need no path (text, pick-up by number,
// dialogs, delays, views) name none; a step on "UIAny" is resolved from the application object, which
// no template describes, and is reported with the view "UIAny".
inline std::vector<Target> TargetsOf(const std::vector<const GuideData*>& guides) {
    std::vector<Target> out;
    for (const GuideData* guide : guides) {
        for (size_t i = 0; i < guide->StepData.size(); ++i) {
            const GuideStepData& step = guide->StepData[i];
            const int32_t no = static_cast<int32_t>(i) + 1;
            std::string pageView;
            for (std::string_view alternative : guidetext::Split(step.GuidePage, '|')) {
                const size_t slash = alternative.find('/');
                const std::string view(alternative.substr(0, slash));
                if (pageView.empty()) pageView = view;
                if (slash != std::string_view::npos && view != "UIAny")
                    out.push_back({guide->GuideID, no, view, std::string(alternative.substr(slash + 1)), "page"});
            }
            const bool pathed = step.GuideStyle == EGuideStyle::Finger || step.GuideStyle == EGuideStyle::Mask ||
                                (step.GuideStyle == EGuideStyle::Solicit && !step.HighlightArea.empty());
            if (!pathed) continue;
            const std::string view = step.GuidePage.find("UIAny") != std::string::npos ? "UIAny" : pageView;
            out.push_back({guide->GuideID, no, view, step.HighlightArea, "highlight"});
            if (!step.HitDownArea.empty())
                out.push_back({guide->GuideID, no, view, step.HighlightArea + "|" + step.HitDownArea, "hit-down"});
        }
    }
    return out;
}

// The view names of the pending list: one a line, "#" starts a comment.
inline std::vector<std::string> ReadPendingList(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> views;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string view;
        if (words >> view) views.push_back(view);
    }
    return views;
}

}  // namespace guidecheck
