#include "ui/Fantomizer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void Fantomizer::Awake() { TakeDefault(); }

void Fantomizer::TakeDefault() {
    if (_defaultTaken) return;
    // An object without renderers has no material of its own: selection then has nothing to restore.
    // The renderers may be given after the component was added, so the first paint takes it too.
    for (const auto& renderer : meshToKeep) {
        if (renderer && !renderer->Materials().empty()) {
            _defaultMaterial = renderer->Materials().front();
            _defaultTaken = true;
            break;
        }
    }
}

void Fantomizer::Paint(const std::shared_ptr<engine::Material>& material) {
    TakeDefault();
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
    Paint(_prohibited ? materialProhibeted : _defaultMaterial);
}

void Fantomizer::DisableMeshes() { ShowDisabledParts(false); }

void Fantomizer::EnableMeshes() { ShowDisabledParts(true); }
