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

    // Sets the renderers and looks up after the object woke, taking their own materials as the ones
    // selection gives back.
    void Configure(std::vector<engine::Ref<engine::MeshRenderer>> keep,
                   std::vector<engine::Ref<engine::MeshRenderer>> disable,
                   std::shared_ptr<engine::Material> allowed, std::shared_ptr<engine::Material> prohibited,
                   std::shared_ptr<engine::Material> selected);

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
    // Takes the kept renderers' own materials once: the renderers may be given after the component
    // was added, so the first paint takes them too.
    void TakeDefaults();
    void Paint(const std::shared_ptr<engine::Material>& material);
    void ShowDisabledParts(bool shown);

    std::shared_ptr<engine::Material> _defaultMaterial;
    // Each kept renderer's own materials (a look has one per part), given back on deselection.
    std::vector<std::vector<std::shared_ptr<engine::Material>>> _defaultMaterials;
    bool _defaultTaken = false;
    bool _prohibited = false;
};
