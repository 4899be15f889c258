#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <map>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The live batches, for the renderer's one merge pass a frame. Main thread only.
std::vector<StaticBatch*>& Live() {
    static std::vector<StaticBatch*> batches;
    return batches;
}

}  // namespace

StaticBatch::StaticBatch() { Live().push_back(this); }

StaticBatch::~StaticBatch() {
    std::erase(Live(), this);
    for (MeshRenderer* member : _members) member->_batch = nullptr;
}

void StaticBatch::OnDestroy() {
    // The members draw themselves again if they outlive their batch.
    for (MeshRenderer* member : _members) member->_batch = nullptr;
    _members.clear();
}

void StaticBatch::Add(MeshRenderer& renderer) {
    if (renderer._batch == this || &renderer == _output) return;
    if (renderer._batch) renderer._batch->Remove(renderer);
    renderer._batch = this;
    _members.push_back(&renderer);
    _dirty = true;
}

void StaticBatch::Remove(MeshRenderer& renderer) {
    if (renderer._batch != this) return;
    renderer._batch = nullptr;
    Forget(renderer);
}

void StaticBatch::Forget(MeshRenderer& renderer) {
    std::erase(_members, &renderer);
    _dirty = true;
}

void StaticBatch::RebuildAll() {
    // A copy: a merge creates no batch, but a batch may go while another one is merged.
    const std::vector<StaticBatch*> batches = Live();
    for (StaticBatch* batch : batches) {
        if (batch->_dirty && !batch->IsDestroying()) batch->Rebuild();
    }
}

void StaticBatch::Rebuild() {
    if (!_dirty) return;
    _dirty = false;
    ++_rebuilds;
    struct Piece {
        const Mesh* mesh;
        std::size_t subMesh;
        glm::mat4 transform;
    };
    // Pieces grouped by material, the materials in the order they first appear.
    std::vector<std::shared_ptr<Material>> materials;
    std::map<const Material*, std::size_t> slot;
    std::vector<std::vector<Piece>> groups;
    const glm::mat4 toBatch = glm::inverse(gameObject().WorldMatrix());
    for (MeshRenderer* member : _members) {
        if (!member->ShouldDraw() || member->IsDestroying() || member->gameObject().IsDestroying()) continue;
        const Mesh& mesh = *member->GetMesh();
        const glm::mat4 transform = toBatch * member->gameObject().WorldMatrix();
        for (std::size_t i = 0; i < mesh.SubMeshes().size(); ++i) {
            const std::shared_ptr<Material>& material = member->MaterialFor(i);
            auto [at, added] = slot.try_emplace(material.get(), materials.size());
            if (added) {
                materials.push_back(material);
                groups.emplace_back();
            }
            groups[at->second].push_back({&mesh, i, transform});
        }
    }
    auto merged = std::make_shared<Mesh>();
    std::size_t vertices = 0;
    std::size_t indices = 0;
    for (const std::vector<Piece>& group : groups) {
        for (const Piece& piece : group) {
            // A sub-mesh uses at most as many vertices as it has indices.
            const std::size_t count = piece.mesh->SubMeshes()[piece.subMesh].indexCount;
            vertices += count;
            indices += count;
        }
    }
    merged->Reserve(vertices, indices);
    for (const std::vector<Piece>& group : groups) {
        merged->BeginSubMesh();
        for (const Piece& piece : group) merged->AppendSubMesh(*piece.mesh, piece.subMesh, piece.transform);
    }
    _merged = merged;
    _materials = materials;
    if (!_output) _output = &gameObject().AddComponent<MeshRenderer>();
    _output->SetMesh(merged);
    _output->SetMaterials(std::move(materials));
    _output->SetVisible(!merged->Empty());
}

}  // namespace engine
