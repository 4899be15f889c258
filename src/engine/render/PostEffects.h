#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The screen effects of a scene (its post-processing volume): bloom around bright and glowing
// parts, chromatic aberration toward the edges, and a panini-style projection that keeps wide views
// from stretching at the sides. Each is switched on and off at run time by its `active` flag; the
// Renderer applies those of the first enabled PostEffects on an active object.
class PostEffects : public Component {
public:
    struct Bloom {
        bool active = true;
        float threshold = 0.86f;  // brightness (0..1) above which a pixel glows
        float intensity = 0.6f;
    };
    struct ChromaticAberration {
        bool active = true;
        float intensity = 0.35f;  // 0..1; the colour split at the screen's corners
    };
    struct PaniniProjection {
        bool active = true;
        float distance = 0.35f;  // 0 = plain perspective, 1 = full cylindrical panini
        float cropToFit = 1.0f;  // 1 fills the screen exactly, smaller shows the warped borders
    };

    Bloom bloom;
    ChromaticAberration chromaticAberration;
    PaniniProjection paniniProjection;
    // Darkening toward the corners; 0 turns it off.
    float vignette = 0.25f;

    static PostEffects* Main();
};

}  // namespace engine
