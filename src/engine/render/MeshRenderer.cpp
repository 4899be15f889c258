/*
 * Holds a mesh with its materials and keeps the batch that may draw them informed: the setters
 * store the new value first and then mark the batch dirty through Changed, which does nothing
 * while there is no batch.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (_batch) _batch->Forget(*this);
}

void MeshRenderer::OnDestroy() {
    if (_batch) _batch->Remove(*this);
}

void MeshRenderer::Changed() {
    if (_batch) _batch->MarkDirty();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    Changed();
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    Changed();
}

void MeshRenderer::SetVisible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    Changed();
}

void MeshRenderer::SetMaterial(std::size_t index, std::shared_ptr<Material> material) {
    if (index >= _materials.size()) return;
    _materials[index] = std::move(material);
    Changed();
}

void MeshRenderer::SetAllMaterials(const std::shared_ptr<Material>& material) {
    // Without a mesh, or with one that has no sub-meshes, one entry is still kept; MaterialFor
    // then repeats it for every sub-mesh of a mesh set later.
    const std::size_t count = std::max<std::size_t>(1, _mesh ? _mesh->SubMeshes().size() : 1);
    _materials.assign(count, material);
    Changed();
}

const std::shared_ptr<Material>& MeshRenderer::MaterialFor(std::size_t subMesh) const {
    // Static, so the returned reference outlives the call.
    static const std::shared_ptr<Material> none;
    if (_materials.empty()) return none;
    return subMesh < _materials.size() ? _materials[subMesh] : _materials.back();
}

bool MeshRenderer::ShouldDraw() const { return _visible && _mesh && !_mesh->Empty() && IsActiveAndEnabled(); }

}  // namespace engine
