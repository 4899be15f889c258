#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class MenuManager;
class ModePanelUI;
class SessionRecords;

// The menu scene's interface, built into a scene under construction: the title, the account line and
// version, the bar of the four panels (missions, sandbox, survivor, settings), the start confirmation and
// the save-conflict dialog, wired to one MenuManager as the scene's fixed references. Objects carry
// names that scripts tap ("Missions Button", "Mission moon-01", "Sandbox New Game"...).
class MenuScreen {
public:
    // Canvas units of the panels' frame.
    static constexpr float PANEL_WIDTH = 1560;
    static constexpr float PANEL_HEIGHT = 660;
    static constexpr float COLUMN_WIDTH = 700;
    static constexpr float RIGHT_COLUMN = 800;

    static MenuManager& Build(engine::Scene& scene, SessionRecords& records);

private:
    static engine::GameObject& MissionsPanel(engine::GameObject& area, MenuManager& menu);
    static engine::GameObject& SandboxPanel(engine::GameObject& area, MenuManager& menu,
                                            SessionRecords& records);
    static engine::GameObject& SurvivorPanel(engine::GameObject& area, MenuManager& menu,
                                             SessionRecords& records);
    static engine::GameObject& SettingsPanel(engine::GameObject& area);
    // The leaderboard column both mode panels share.
    static void LeaderboardColumn(engine::GameObject& panel, ModePanelUI& mode, const char* prefix);
    static void ConfirmDialog(engine::GameObject& root, MenuManager& menu);
    static void SaveConflictDialog(engine::GameObject& root, MenuManager& menu, SessionRecords& records);
    static engine::GameObject& PanelFrame(engine::GameObject& area, const char* name, const char* titleKey);
};
