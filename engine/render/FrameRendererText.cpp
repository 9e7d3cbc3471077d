// The frame walk's texts: each styled run as a text line, beneath it the copies its Shadow and Outline
// effects ask for (a shadow one copy at its distance, an outline four, at the distance's diagonals),
// in the effect's colour. Effects draw in the order their meshes would stack: the last one lowest,
// each copying the text alone.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The offsets of an effect's copies, in the text's own units, in drawing order.
size_t CopyOffsets(const Shadow& effect, std::array<glm::vec2, 4>& out) {
    const glm::vec2 d = effect.effectDistance;
    if (!ComponentCast<const Outline>(&effect)) {
        out[0] = d;
        return 1;
    }
    out = {glm::vec2{-d.x, -d.y}, {-d.x, d.y}, {d.x, -d.y}, {d.x, d.y}};
    return 4;
}

}  // namespace

void FrameRenderer::DrawTextRuns(const Text& text, const glm::mat4& toWorld, const Camera* camera, const Rect* clip) {
    const TextLayout& layout = text.layout();
    if (layout.runs().empty()) return;
    Font& font = text.fontFace();
    const float alpha = text.inheritedAlpha();
    const std::string_view plain = layout.plain();
    // `effect` null: the text itself, in its runs' colours.
    const auto drawRuns = [&](const Shadow* effect) {
        std::array<glm::vec2, 4> offsets{};
        const size_t copies = effect ? CopyOffsets(*effect, offsets) : 1;
        for (const TextRun& run : layout.runs()) {
            if (run.end <= run.begin || run.end > plain.size()) continue;
            const float scale = glm::length(ToScreen(toWorld, run.origin + glm::vec2(0.0f, 1.0f), camera) -
                                            ToScreen(toWorld, run.origin, camera));
            const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * scale)));
            Color color = run.color;
            if (effect) {
                color = effect->effectColor;
                if (effect->useGraphicAlpha) color.a *= run.color.a;
            }
            color.a *= alpha;
            for (size_t i = 0; i < copies; ++i) {
                const glm::vec2 at = ToScreen(toWorld, run.origin + offsets[i], camera);
                renderer_.DrawText({plain.substr(run.begin, run.end - run.begin), &font, size, run.fontStyle, color, at, clip});
            }
        }
    };
    const auto& components = text.sceneObject()->components();
    for (size_t i = components.size(); i-- > 0;) {
        const auto* effect = ComponentCast<const Shadow>(components[i].get());
        if (effect && effect->IsActive()) drawRuns(effect);
    }
    drawRuns(nullptr);
}

}  // namespace engine
