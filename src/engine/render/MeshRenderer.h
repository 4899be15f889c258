#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class StaticBatch;

// Draws a mesh at its object's place: sub-mesh i takes material i (the last material when there are
// fewer materials than sub-meshes; a plain grey when there are none). The Renderer draws every
// renderer that is enabled, visible and on an object active in the hierarchy; a renderer taken into a
// StaticBatch is drawn by its batch instead, and tells the batch whenever what it draws changes.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
        : _mesh(std::move(mesh)), _materials(std::move(materials)) {}
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Replaces material `index`; out of range is ignored.
    void SetMaterial(std::size_t index, std::shared_ptr<Material> material);
    // One material for every sub-mesh (a ghost or selection look).
    void SetAllMaterials(const std::shared_ptr<Material>& material);
    // The material sub-mesh `subMesh` is drawn with; null when there is none.
    const std::shared_ptr<Material>& MaterialFor(std::size_t subMesh) const;

    // Hides the drawing without touching the object or its behaviour.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);

    // Enabled, visible, with a mesh, on an active object.
    bool ShouldDraw() const;
    // The batch that draws it, or null when it draws itself.
    StaticBatch* Batch() const { return _batch; }

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    void OnDestroy() override;

private:
    friend class StaticBatch;
    // What it draws changed: its batch merges again.
    void Changed();

    StaticBatch* _batch = nullptr;
    std::shared_ptr<const Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _visible = true;
};

}  // namespace engine
