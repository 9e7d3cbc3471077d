// A scene thing drawn as a mesh: its mesh asset placed by the object's transform, flat-shaded and
// tinted by colour. Meshes of one camera are drawn together, back to front per triangle (MeshDraw);
// the sorting layer and order put whole meshes into bands below or above one another (ground first).
#pragma once

#include <memory>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/RendererComponent.h"
#include "engine/ui/UiCodecs.h"

namespace engine {

template <>
struct JsonCodec<std::shared_ptr<Mesh>> {
    static bool Read(const Json& json, std::shared_ptr<Mesh>& value, ReadContext& ctx) {
        return serial_detail::ReadAssetPath(json, value, ctx, "mesh");
    }
    static Json Write(const std::shared_ptr<Mesh>& value) { return value ? Json(value->path()) : Json(); }
};

class MeshRenderer : public RendererComponent {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(RendererComponent::EngineFieldList(),
                              std::tuple{Field("mesh", &MeshRenderer::mesh_), Field("color", &MeshRenderer::color_)});
    }

private:
    std::shared_ptr<Mesh> mesh_;
    Color color_ = Color::White();
};

}  // namespace engine
