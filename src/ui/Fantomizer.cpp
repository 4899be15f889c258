/*
 * Repaints an object's meshes to show placement and selection states, and puts the original
 * materials back afterwards. The originals are recorded before the first paint, and a flag
 * remembers whether the last placement state was prohibited, which decides what Deselect returns
 * to.
 */
#include "ui/Fantomizer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void Fantomizer::Awake() { TakeDefaults(); }

void Fantomizer::TakeDefaults() {
    if (_defaultTaken) return;
    // An object without renderers has no material of its own: selection then has nothing to restore.
    _defaultMaterial.reset();
    _defaultMaterials.clear();
    for (const auto& renderer : meshToKeep) {
        // A missing renderer still gets an empty entry, keeping both lists aligned by index for
        // Deselect.
        _defaultMaterials.push_back(renderer ? renderer->Materials()
                                             : std::vector<std::shared_ptr<engine::Material>>{});
        if (!_defaultMaterial && renderer && !renderer->Materials().empty())
            _defaultMaterial = renderer->Materials().front();
    }
    // Stays false while no material was found, so the next paint tries again.
    _defaultTaken = _defaultMaterial != nullptr;
}

void Fantomizer::Configure(std::vector<engine::Ref<engine::MeshRenderer>> keep,
                           std::vector<engine::Ref<engine::MeshRenderer>> disable,
                           std::shared_ptr<engine::Material> allowed,
                           std::shared_ptr<engine::Material> prohibited,
                           std::shared_ptr<engine::Material> selected) {
    meshToKeep = std::move(keep);
    meshToDisable = std::move(disable);
    materialAllowed = std::move(allowed);
    materialProhibeted = std::move(prohibited);
    materialSelected = std::move(selected);
    // Forces a new recording from the new renderers, which should be wearing their own materials
    // at this point.
    _defaultTaken = false;
    TakeDefaults();
}

void Fantomizer::Paint(const std::shared_ptr<engine::Material>& material) {
    // Has to come before painting, or the overlay would be recorded as the original.
    TakeDefaults();
    if (!material) return;
    for (const auto& renderer : meshToKeep) {
        if (renderer) renderer->SetAllMaterials(material);
    }
}

void Fantomizer::ShowDisabledParts(bool shown) {
    for (const auto& renderer : meshToDisable) {
        if (renderer) renderer->gameObject().SetActive(shown);
    }
}

void Fantomizer::SetAllowed() {
    Paint(materialAllowed);
    _prohibited = false;
    ShowDisabledParts(false);
}

void Fantomizer::SetProhibited() {
    Paint(materialProhibeted);
    _prohibited = true;
    ShowDisabledParts(false);
}

void Fantomizer::SetSelected() {
    if (meshToKeep.empty() || !materialSelected) return;
    Paint(materialSelected);
}

void Fantomizer::Deselect() {
    if (meshToKeep.empty() || !materialSelected) return;
    TakeDefaults();
    // A prohibited object goes back to its prohibited look; after SetAllowed it gets its original
    // materials, not the allowed one.
    if (_prohibited) {
        Paint(materialProhibeted);
        return;
    }
    for (std::size_t i = 0; i < meshToKeep.size() && i < _defaultMaterials.size(); ++i) {
        // Empty entries are skipped, so a renderer with nothing recorded keeps what it has.
        if (meshToKeep[i] && !_defaultMaterials[i].empty()) meshToKeep[i]->SetMaterials(_defaultMaterials[i]);
    }
}

void Fantomizer::DisableMeshes() { ShowDisabledParts(false); }

void Fantomizer::EnableMeshes() { ShowDisabledParts(true); }
