#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Task.h"

class SessionRecords;
class SessionState;
struct Mission;
struct MissionSet;

// How a game is started, continued and restarted: the game state of the mission's mode is filled (a
// campaign level read from its file, a sandbox or survivor map generated from a preset and a seed),
// handed over to the game scene and saved before the scene loads. Also the two flows by which the
// game scene goes back to the menu to restart or to play the next mission. Main thread only.
class GameStart {
public:
    static constexpr const char* GAME_SCENE = "Main";
    static constexpr const char* MENU_SCENE = "Start";

    // The choice a new game of a generated mode takes into the mode's settings.
    struct ModeChoice {
        std::int32_t preset = -1;             // ModePresets value
        std::int32_t seed = 0;                // 0 keeps the stored seed
        const MissionSet* tileset = nullptr;  // the looks of the generated map
    };

    // A new game of the mission: fills its mode's game state, puts it into the hand-over record and
    // wipes the mission's checklist progress. The state, or null (logged, nothing handed over) when the
    // campaign level cannot be read.
    static SessionState* PrepareNewGame(SessionRecords& records, const Mission& mission,
                                        const ModeChoice& choice);
    // The same for a restart: a generated map is made again from the stored settings, so with the same
    // seed.
    static SessionState* PrepareRestart(SessionRecords& records, const Mission& mission);
    // Continuing the saved game of the mission's mode: hands it over as it is (a generated mode also
    // takes its settings' tile set). The state handed over.
    static SessionState& PrepareContinue(SessionRecords& records, const Mission& mission);

    // Saves the state with the reason "level start" and loads the game scene once the save finished.
    static engine::Task<> WaitSaveAndStartGame(SessionState& state);

    // Both leave the game scene for the menu and ask it to start the game again or the next campaign
    // mission. `mission` is the mission the game scene played: the state itself may have been reset
    // by a failed mission in the meantime.
    static void InitiateRestart(SessionState& state, const Mission* mission);
    static void InitiateNextCampaignMission(SessionState& state, const Mission* mission);

private:
    static SessionState* PrepareGenerated(SessionRecords& records, const Mission& mission,
                                          const ModeChoice* choice, std::string_view reason);
};
