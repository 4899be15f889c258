/*
 * Keeps one wanted on/off state per effect and passes it on to the volume when there is one.
 * Start() reads the states from the preferences and sends them through the same switches that
 * later calls use. The switches change the state and the volume but write no preference, so a
 * choice is not saved here.
 */
#include "game/PostProcessManager.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/render/PostEffects.h"

namespace {

const char* Word(bool enable) { return enable ? "enabled" : "disabled"; }

}  // namespace

void PostProcessManager::Start() {
    _isBloomOn = engine::Preferences::GetBool("BLOOM_TOGGLED", true);
    _isChromaticOn = engine::Preferences::GetBool("CHROMATIC_TOGGLED", true);
    _isDistortionOn = engine::Preferences::GetBool("DISTORTION_TOGGLED", true);
    // One reference carries all three effects, so without it each is reported missing; the
    // switches below then only record their states.
    if (!postProcessVolume) {
        engine::Log::Warning("Bloom not found in Volume Profile.");
        engine::Log::Warning("Chromatic Aberration not found in Volume Profile.");
        engine::Log::Warning("Panini Projection not found in Volume Profile.");
    }
    SetBloomEnabled(_isBloomOn);
    SetChromaticAberrationEnabled(_isChromaticOn);
    SetPaniniProjectionEnabled(_isDistortionOn);
}

void PostProcessManager::SetBloomEnabled(bool enable) {
    _isBloomOn = enable;
    // The state is stored before this return, so IsBloomOn() answers the last request even without
    // a volume.
    if (!postProcessVolume) return;
    postProcessVolume->bloom.active = enable;
    engine::Log::Info(std::string("Bloom set to ") + Word(enable));
}

void PostProcessManager::SetChromaticAberrationEnabled(bool enable) {
    _isChromaticOn = enable;
    if (!postProcessVolume) return;
    postProcessVolume->chromaticAberration.active = enable;
    engine::Log::Info(std::string("Chromatic Aberration set to ") + Word(enable));
}

void PostProcessManager::SetPaniniProjectionEnabled(bool enable) {
    _isDistortionOn = enable;
    if (!postProcessVolume) return;
    postProcessVolume->paniniProjection.active = enable;
    engine::Log::Info(std::string("Panini Projection set to ") + Word(enable));
}
