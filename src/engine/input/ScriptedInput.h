#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// A recorded performance of the player's hands, played into Input frame by frame, so tests and
// automated play drive the real game. The text has one command per line; commands run one after
// the other, each taking whole frames. Positions are drawable pixels (origin top-left); a # starts
// a comment; blank lines are skipped.
//
//   tap X Y                     press and release the primary button at X,Y         (2 frames)
//   down X Y                    move the pointer to X,Y and press                    (1 frame)
//   move X Y                    move the pointer to X,Y                              (1 frame)
//   up [X Y]                    release where the pointer is, or at X,Y              (1 frame)
//   drag X0 Y0 X1 Y1 FRAMES     press at X0,Y0, move in FRAMES even steps to X1,Y1,
//                               release there                                        (FRAMES + 2)
//   pinch CX CY FROM TO FRAMES  fingers 0 and 1 on a level line centred on CX,CY, FROM
//                               pixels apart, moved in FRAMES even steps until TO
//                               apart, then lifted                                   (FRAMES + 2)
//   wheel DY                    turn the wheel by DY (> 0: away from the player)     (1 frame)
//   key escape                  press and release Escape (the back button)           (2 frames)
//   focus on|off                the app gains or loses the focus                     (1 frame)
//   wait FRAMES                 nothing                                              (FRAMES)
//
// Commands that name what to press instead of where, resolved when they play:
//   tap-cell ROW COL            tap the centre of a map cell, wherever the camera has it  (2 frames)
//   tap-named NAME              tap the middle of the shown interface object of that name
//                               (NAME is the rest of the line)                        (2 frames)
//   expect-named NAME           nothing, but the object must be shown                  (1 frame)
//   wait-named NAME             the script holds until the object is shown (a scene that
//                               loads in the background), at most kMaxHoldSeconds of
//                               wall time                                             (1 frame once shown)
//   center-cell ROW COL         drag the map so that the cell comes under the centre of the
//                               screen (where buildings and shapes are previewed)    (12 frames)
// A cell that is off the screen, or a name that is unknown, hidden or covered by another element,
// fails the script: it stops playing and Error() names the line.
class ScriptedInput {
public:
    // What a step aims at when it plays: a fixed point, a cell, a named object, the point the last
    // such step found, or a check only.
    enum class Target { None, Cell, Named, Resolved, Expect, CellPath, Path, Hold };

    // An event and the frame of the script (from 0) that feeds it.
    struct Step {
        int frame = 0;
        InputEvent event;
        int line = 0;  // the script line it came from
        Target target = Target::None;
        int row = 0;
        int col = 0;
        std::string name;
        float along = 0.0f;  // Path: how far along the path found by the CellPath step
    };

    // What the interface answers for a name: shown (with the pixel to press), or why not.
    struct NamedObject {
        enum class Status { Shown, Unknown, Hidden, Covered };
        Status status = Status::Unknown;
        glm::vec2 point{0.0f};
        std::string detail;  // what covers it
    };
    // Where a map cell is on the screen: the pixel whose tap gives the cell, the pixel its centre is
    // drawn at, and the centre of the screen.
    struct CellPoint {
        glm::vec2 tap{0.0f};
        glm::vec2 exact{0.0f};
        glm::vec2 screenCentre{0.0f};
    };
    // None when the cell is not on the screen. The game installs it; until then cells cannot be tapped.
    using CellResolver = std::function<std::optional<CellPoint>(int row, int col)>;
    // The interface toolkit installs it.
    using NameResolver = std::function<NamedObject(std::string_view name)>;
    static void SetCellResolver(CellResolver resolver);
    static void SetNameResolver(NameResolver resolver);

    static constexpr int kMaxStepFrames = 100000;    // longest drag, pinch or wait
    static constexpr double kMaxHoldSeconds = 60.0;  // longest wait-named hold, in wall time
    static constexpr int kMaxFrames = 10000000;      // longest script
    // Most events one script may hold: frames cost nothing, but every event is kept in memory.
    static constexpr std::size_t kMaxSteps = 500000;

    // nullopt when the text is not a valid script; `error` then names the line and what is wrong,
    // as in "line 3: drag needs X0 Y0 X1 Y1 FRAMES".
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string& error);
    // Reads and parses a file; nullopt, logged with the file name, when it is missing or not valid.
    static std::optional<ScriptedInput> Load(const std::filesystem::path& path);

    // Feeds the events of the current frame to Input and moves to the next frame. Call it once per
    // frame after Input::BeginFrame. Past the end it feeds nothing.
    void PlayFrame();
    // Back to frame 0.
    void Rewind();

    // Played to its end, or stopped by a failed step.
    bool Finished() const { return _frame >= _frameCount || Failed(); }
    bool Failed() const { return !_error.empty(); }
    // A wait-named step is holding the script.
    bool Holding() const { return _held > 0; }
    // "line N: ..." of the step that failed; empty while nothing failed.
    const std::string& Error() const { return _error; }
    int CurrentFrame() const { return _frame; }
    // How many frames the whole script lasts.
    int FrameCount() const { return _frameCount; }
    const std::vector<Step>& Steps() const { return _steps; }

private:
    std::vector<Step> _steps;  // ordered by frame
    int _frameCount = 0;
    int _frame = 0;
    std::size_t _next = 0;  // first step not fed yet
    glm::vec2 _resolved{0.0f};
    int _held = 0;  // frames the current wait-named step has held the script
    std::chrono::steady_clock::time_point _holdStart;
    glm::vec2 _pathFrom{0.0f};
    glm::vec2 _pathTo{0.0f};
    std::string _error;

    // Aims the step at its target; false (with the error set) when it cannot be found.
    bool Resolve(Step& step);
};

}  // namespace engine
