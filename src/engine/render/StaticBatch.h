#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;

// Draws many renderers that do not move as one: the sub-meshes of its members are merged, one sub-mesh
// per material, into a mesh on the batch's own object, so a field of tiles costs one draw per material
// instead of one per tile and material. The merge is made again only when a member changes what it
// draws (its mesh, materials, visibility, its object's active state) or leaves, and at most once per
// frame, just before drawing (`RebuildAll`). Members must stay where they are while batched: a moved
// member needs `MarkDirty`. A batched renderer is drawn only through its batch.
class StaticBatch : public Component {
public:
    StaticBatch();
    ~StaticBatch() override;

    // Takes the renderer in (from another batch, if it was in one).
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void MarkDirty() { _dirty = true; }
    bool Dirty() const { return _dirty; }
    // Merges the members again when anything changed since the last merge.
    void Rebuild();
    // Every live batch that changed; the renderer calls it before each frame.
    static void RebuildAll();

    std::size_t MemberCount() const { return _members.size(); }
    // How many times the members were merged; tells a test or a benchmark what a change cost.
    int RebuildCount() const { return _rebuilds; }
    // The merged mesh and its materials (empty before the first merge).
    const std::shared_ptr<const Mesh>& Merged() const { return _merged; }
    const std::vector<std::shared_ptr<Material>>& MergedMaterials() const { return _materials; }

protected:
    void OnDestroy() override;

private:
    friend class MeshRenderer;
    void Forget(MeshRenderer& renderer);

    std::vector<MeshRenderer*> _members;
    MeshRenderer* _output = nullptr;
    std::shared_ptr<const Mesh> _merged;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _dirty = true;
    int _rebuilds = 0;
};

}  // namespace engine
