#pragma once

class SessionState;

// The hand-over of the chosen game from the menu scene to the game scene: the game state to play.
// One record lives for the whole run, so the state crosses the scene change by reference; it is never
// saved.
class MenuToGamePayload {
public:
    static MenuToGamePayload& Shared();

    SessionState* session = nullptr;
};
