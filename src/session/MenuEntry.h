#pragma once

struct Mission;

// What the game scene asks of the menu once it has gone back to it: start a mission (asking first
// when told to) or restart one at once. The menu controller implements it; the restart and next-mission
// flows find it in the loaded menu scene.
class MenuEntry {
public:
    virtual ~MenuEntry() = default;
    virtual void StartWithLevel(const Mission& mission, bool requireConfirmation) = 0;
    virtual void RestartWithLevel(const Mission& mission) = 0;
};
