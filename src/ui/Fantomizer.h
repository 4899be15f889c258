#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Paints a map object as a placement ghost (allowed or prohibited) or as the selected object, and
// hides the parts a ghost does not show.
class Fantomizer : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshToKeep;
    std::vector<engine::Ref<engine::MeshRenderer>> meshToDisable;
    std::shared_ptr<engine::Material> materialAllowed;
    std::shared_ptr<engine::Material> materialProhibeted;
    std::shared_ptr<engine::Material> materialSelected;  // may be absent

    void SetAllowed();
    void SetProhibited();
    void SetSelected();
    void Deselect();
    void DisableMeshes();
    void EnableMeshes();

    bool Prohibited() const { return _prohibited; }
    const std::shared_ptr<engine::Material>& DefaultMaterial() const { return _defaultMaterial; }

protected:
    void Awake() override;

private:
    void TakeDefault();
    void Paint(const std::shared_ptr<engine::Material>& material);
    void ShowDisabledParts(bool shown);

    std::shared_ptr<engine::Material> _defaultMaterial;
    bool _prohibited = false;
    bool _defaultTaken = false;
};
