#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class PostEffects;
}

// Switches the three screen effects (bloom, chromatic aberration, panini projection) by the player's
// preferences "BLOOM_TOGGLED", "CHROMATIC_TOGGLED" and "DISTORTION_TOGGLED" (each on unless stored
// "False"). The settings panel calls the switches when the player toggles them.
class PostProcessManager : public engine::Component {
public:
    engine::Ref<engine::PostEffects> postProcessVolume;

    void SetBloomEnabled(bool enable);
    void SetChromaticAberrationEnabled(bool enable);
    void SetPaniniProjectionEnabled(bool enable);

    bool IsBloomOn() const { return _isBloomOn; }
    bool IsChromaticOn() const { return _isChromaticOn; }
    bool IsDistortionOn() const { return _isDistortionOn; }

protected:
    void Start() override;

private:
    bool _isBloomOn = true;
    bool _isChromaticOn = true;
    bool _isDistortionOn = true;
};
