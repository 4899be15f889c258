#include "engine/render/MeshRenderer.h"

#include "engine/scene/GameObject.h"

namespace engine {

void MeshRenderer::SetMaterial(std::size_t index, std::shared_ptr<Material> material) {
    if (index < _materials.size()) _materials[index] = std::move(material);
}

void MeshRenderer::SetAllMaterials(const std::shared_ptr<Material>& material) {
    const std::size_t count = std::max<std::size_t>(1, _mesh ? _mesh->SubMeshes().size() : 1);
    _materials.assign(count, material);
}

const std::shared_ptr<Material>& MeshRenderer::MaterialFor(std::size_t subMesh) const {
    static const std::shared_ptr<Material> none;
    if (_materials.empty()) return none;
    return subMesh < _materials.size() ? _materials[subMesh] : _materials.back();
}

bool MeshRenderer::ShouldDraw() const { return _visible && _mesh && !_mesh->Empty() && IsActiveAndEnabled(); }

}  // namespace engine
