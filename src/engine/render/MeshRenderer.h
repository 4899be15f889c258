#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh at its object's place: sub-mesh i takes material i (the last material when there are
// fewer materials than sub-meshes; a plain grey when there are none). The Renderer draws every
// renderer that is enabled, visible and on an object active in the hierarchy.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
        : _mesh(std::move(mesh)), _materials(std::move(materials)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { _materials = std::move(materials); }
    // Replaces material `index`; out of range is ignored.
    void SetMaterial(std::size_t index, std::shared_ptr<Material> material);
    // One material for every sub-mesh (a ghost or selection look).
    void SetAllMaterials(const std::shared_ptr<Material>& material);
    // The material sub-mesh `subMesh` is drawn with; null when there is none.
    const std::shared_ptr<Material>& MaterialFor(std::size_t subMesh) const;

    // Hides the drawing without touching the object or its behaviour.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    // Enabled, visible, with a mesh, on an active object.
    bool ShouldDraw() const;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _visible = true;
};

}  // namespace engine
