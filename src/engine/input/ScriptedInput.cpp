/*
 * Turns a text script of taps, drags, pinches, waits and checks into input events stamped with
 * frame numbers, and plays them into Input. Parse gives each line to Builder, which appends steps
 * and moves its frame counter on; the first bad line ends the parse. PlayFrame then handles the
 * steps that are due, looking up cells and named objects through the two resolvers, since their
 * places are known only while the game runs. The resolvers are shared by all scripts and must be
 * set before a step that needs them plays.
 */
#include "engine/input/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// Coordinates farther out than this are surely a typing error.
constexpr float kMaxCoordinate = 1.0e6f;

// Splits at spaces, tabs and carriage returns, so files with CRLF line ends read the same. The
// words are views into `line` and live only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        // Blanks at the end of the line leave `end` equal to `i`, and no empty word is added.
        if (end > i) words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Builds the timeline while the lines are read; the first problem stops it.
class Builder {
public:
    // Ordered by frame number, which PlayFrame relies on: it stops at the first step that is not
    // yet due. A new command must add its events in that order too.
    std::vector<ScriptedInput::Step> steps;
    // The frame in which the next command starts; after the last line, the length of the script.
    int frame = 0;
    std::string error;

    // Returns false with `error` set when the line is wrong. An empty line or a bare comment is
    // fine and takes no frames.
    bool Line(int number, std::string_view text) {
        _line = number;
        // Cuts the comment before anything else is read, so a name in a script cannot contain this
        // character.
        const std::size_t hash = text.find('#');
        if (hash != std::string_view::npos) text = text.substr(0, hash);
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) return true;
        const std::string_view command = words[0];
        _args.assign(words.begin() + 1, words.end());

        if (command == "tap") return Tap();
        if (command == "down") return Down();
        if (command == "move") return Move();
        if (command == "up") return Up();
        if (command == "drag") return Drag();
        if (command == "pinch") return Pinch();
        if (command == "wheel") return Wheel();
        if (command == "key") return KeyPress();
        if (command == "focus") return Focus();
        if (command == "wait") return Wait();
        if (command == "tap-cell") return TapCell();
        // A name may contain spaces, so the commands with names get the raw rest of the line
        // instead of the split words. The first match of `command` is the command itself, as only
        // blanks can come before it.
        if (command == "tap-named") return TapNamed(text.substr(text.find(command) + command.size()));
        if (command == "center-cell") return CenterCell();
        if (command == "wait-named") return WaitNamed(text.substr(text.find(command) + command.size()));
        if (command == "expect-named") return ExpectNamed(text.substr(text.find(command) + command.size()));
        return Fail(
            "unknown command '" + std::string(command) +
            "' (expected tap, down, move, up, drag, pinch, wheel, key, focus, wait, tap-cell, tap-named, "
            "expect-named, wait-named or center-cell)");
    }

private:
    bool Fail(const std::string& message) {
        error = "line " + std::to_string(_line) + ": " + message;
        return false;
    }

    bool Arity(std::string_view usage, std::size_t count) {
        if (_args.size() == count) return true;
        return Fail(std::string(usage) + " (found " + std::to_string(_args.size()) + " value" +
                    (_args.size() == 1 ? "" : "s") + " after the command)");
    }

    bool Number(std::size_t index, float& value, float minimum = -kMaxCoordinate,
                float maximum = kMaxCoordinate) {
        const std::string_view word = _args[index];
        const char* end = word.data() + word.size();
        auto [stop, code] = std::from_chars(word.data(), end, value);
        // The whole word has to be used up, so "12px" is refused. from_chars also reads "inf" and
        // "nan", which the isfinite test turns away.
        if (code != std::errc() || stop != end || !std::isfinite(value)) {
            return Fail("'" + std::string(word) + "' is not a number");
        }
        if (value < minimum || value > maximum) {
            std::ostringstream range;
            range << "'" << word << "' is out of range (" << minimum << " to " << maximum << ")";
            return Fail(range.str());
        }
        return true;
    }

    // The minimum of 1 also keeps Drag and Pinch from dividing by zero.
    bool Frames(std::size_t index, int& value) {
        const std::string_view word = _args[index];
        const char* end = word.data() + word.size();
        auto [stop, code] = std::from_chars(word.data(), end, value);
        if (code != std::errc() || stop != end || value < 1 || value > ScriptedInput::kMaxStepFrames) {
            return Fail("the number of frames must be a whole number from 1 to " +
                        std::to_string(ScriptedInput::kMaxStepFrames) + ", not '" + std::string(word) + "'");
        }
        return true;
    }

    // Takes two values, x at `index` and y right after it.
    bool Point(std::size_t index, glm::vec2& point) {
        return Number(index, point.x) && Number(index + 1, point.y);
    }

    // Stamps the step with the script line, so a failure during play can name it. The returned
    // reference holds only until the next Add, which may move the vector's contents.
    ScriptedInput::Step& Add(int atFrame, const InputEvent& event,
                             ScriptedInput::Target target = ScriptedInput::Target::None) {
        steps.push_back({atFrame, event, _line, target, 0, 0, {}});
        return steps.back();
    }

    // The rest of the line after the command, its spaces at both ends dropped.
    bool Name(std::string_view rest, std::string& name, const char* usage) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (rest.empty()) return Fail(usage);
        name = std::string(rest);
        return true;
    }

    // A press and release at a point found when the step plays.
    bool DeferredTap(ScriptedInput::Step down) {
        steps.push_back(std::move(down));
        // Released where the press was found, even if the object has moved by the next frame.
        Add(frame + 1, InputEvent::PointerUp({}), ScriptedInput::Target::Resolved);
        _pointerDeferred = true;
        return Advance(2);
    }

    // Reads both values as floats and then refuses fractions: "2.0" passes as 2, "2.5" does not.
    // Number's range keeps the casts within an int. Whether the cell exists is asked when the step
    // plays.
    bool Cell(const char* usage, int& row, int& col) {
        float r = 0;
        float c = 0;
        if (!Arity(usage, 2) || !Number(0, r) || !Number(1, c)) return false;
        if (r != std::floor(r) || c != std::floor(c)) return Fail(std::string(usage) + " (whole numbers)");
        row = static_cast<int>(r);
        col = static_cast<int>(c);
        return true;
    }

    bool TapCell() {
        int row = 0;
        int col = 0;
        if (!Cell("tap-cell needs ROW COL", row, col)) return false;
        ScriptedInput::Step down{
            frame, InputEvent::PointerDown({}), _line, ScriptedInput::Target::Cell, row, col, {}};
        return DeferredTap(std::move(down));
    }

    bool CenterCell() {
        constexpr int kMoves = 10;
        int row = 0;
        int col = 0;
        // One press, ten moves and one release make the twelve events asked for.
        if (!Cell("center-cell needs ROW COL", row, col) || !Room(kMoves + 2)) return false;
        // Plays first and finds both ends of the path; the steps after it only pick a point
        // between them.
        Add(frame, InputEvent::PointerDown({}), ScriptedInput::Target::CellPath);
        steps.back().row = row;
        steps.back().col = col;
        for (int i = 1; i <= kMoves; ++i) {
            // Sets how far along the path each move lies, from 0.1 for the first to 1.0 for the
            // tenth.
            Add(frame + i, InputEvent::PointerMove({}), ScriptedInput::Target::Path).along =
                static_cast<float>(i) / static_cast<float>(kMoves);
        }
        Add(frame + kMoves + 1, InputEvent::PointerUp({}), ScriptedInput::Target::Path).along = 1.0f;
        _pointerDeferred = true;
        return Advance(kMoves + 2);
    }

    bool TapNamed(std::string_view rest) {
        std::string name;
        if (!Name(rest, name, "tap-named needs the NAME of an interface object")) return false;
        ScriptedInput::Step down{
            frame, InputEvent::PointerDown({}), _line, ScriptedInput::Target::Named, 0, 0, name};
        return DeferredTap(std::move(down));
    }

    bool WaitNamed(std::string_view rest) {
        std::string name;
        if (!Name(rest, name, "wait-named needs the NAME of an interface object")) return false;
        // The event only fills the slot: PlayFrame waits on a Hold step and does not feed it.
        Add(frame, InputEvent::PointerMove({}), ScriptedInput::Target::Hold).name = name;
        return Advance(1);
    }

    bool ExpectNamed(std::string_view rest) {
        std::string name;
        if (!Name(rest, name, "expect-named needs the NAME of an interface object")) return false;
        // Resolved for the check alone; PlayFrame does not feed this event either.
        Add(frame, InputEvent::PointerMove({}), ScriptedInput::Target::Expect).name = name;
        return Advance(1);
    }

    // Whether `count` more events fit; a command that adds many asks before it adds them.
    bool Room(std::size_t count) {
        // The first test keeps the subtraction from wrapping below zero, and subtracting avoids an
        // overflowing sum.
        if (count <= ScriptedInput::kMaxSteps && steps.size() <= ScriptedInput::kMaxSteps - count)
            return true;
        return Fail("the script would hold more than " + std::to_string(ScriptedInput::kMaxSteps) +
                    " events");
    }

    // Ends a command that took `frames` frames.
    bool Advance(int frames) {
        // Catches the short commands, which add their one or two steps without asking Room
        // beforehand.
        if (!Room(0)) return false;
        // Compares against the remainder so that `frame` is never raised past the limit.
        if (frame > ScriptedInput::kMaxFrames - frames) {
            return Fail("the script would last more than " + std::to_string(ScriptedInput::kMaxFrames) +
                        " frames");
        }
        frame += frames;
        return true;
    }

    // Presses in one frame and releases in the next, so the button reads as held in between.
    // Starting at frame 4, the press is at 4, the release at 5 and the next command at 6.
    bool Tap() {
        glm::vec2 at;
        if (!Arity("tap needs X Y", 2) || !Point(0, at)) return false;
        Add(frame, InputEvent::PointerDown(at));
        Add(frame + 1, InputEvent::PointerUp(at));
        _pointer = at;
        _pointerDeferred = false;
        return Advance(2);
    }

    // Leaves the button held, so later moves and waits happen during the press until an `up`.
    bool Down() {
        glm::vec2 at;
        if (!Arity("down needs X Y", 2) || !Point(0, at)) return false;
        Add(frame, InputEvent::PointerDown(at));
        _pointer = at;
        _pointerDeferred = false;
        return Advance(1);
    }

    bool Move() {
        glm::vec2 at;
        if (!Arity("move needs X Y", 2) || !Point(0, at)) return false;
        Add(frame, InputEvent::PointerMove(at));
        _pointer = at;
        _pointerDeferred = false;
        return Advance(1);
    }

    bool Up() {
        if (!_args.empty()) {
            if (!Arity("up takes nothing, or X Y", 2) || !Point(0, _pointer)) return false;
            _pointerDeferred = false;
        }
        // A bare `up` releases at the last known place. If that place was found during play, as
        // after tap-cell, _pointer is out of date and the Resolved target supplies it instead.
        Add(frame, InputEvent::PointerUp(_pointer),
            _pointerDeferred ? ScriptedInput::Target::Resolved : ScriptedInput::Target::None);
        return Advance(1);
    }

    // FRAMES counts the moves; press and release take one frame more each. "drag 0 0 100 0 4" at
    // frame 0 presses at 0, moves to x 25, 50, 75 and 100 in frames 1 to 4, releases in 5, and the
    // next command starts at 6.
    bool Drag() {
        glm::vec2 from;
        glm::vec2 to;
        int frames = 0;
        if (!Arity("drag needs X0 Y0 X1 Y1 FRAMES", 5) || !Point(0, from) || !Point(2, to) ||
            !Frames(4, frames) || !Room(static_cast<std::size_t>(frames) + 2)) {
            return false;
        }
        Add(frame, InputEvent::PointerDown(from));
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            // The last move takes `to` itself, so rounding cannot leave it slightly off the end
            // point.
            Add(frame + i, InputEvent::PointerMove(i == frames ? to : from + (to - from) * t));
        }
        Add(frame + frames + 1, InputEvent::PointerUp(to));
        _pointer = to;
        _pointerDeferred = false;
        return Advance(frames + 2);
    }

    // Moves fingers 0 and 1 apart or together on a level line through the centre; FROM and TO are
    // the distances between them. "pinch 100 50 40 80 2" starts at x 80 and 120, passes 70 and
    // 130, and ends at 60 and 140. Each frame of movement needs two events, and the two presses
    // and two releases make up the 4 in the Room check.
    bool Pinch() {
        glm::vec2 centre;
        float start = 0.0f;
        float end = 0.0f;
        int frames = 0;
        if (!Arity("pinch needs CX CY FROM TO FRAMES", 5) || !Point(0, centre) || !Number(2, start, 0.0f) ||
            !Number(3, end, 0.0f) || !Frames(4, frames) || !Room(2 * static_cast<std::size_t>(frames) + 4)) {
            return false;
        }
        const auto fingers = [&](float distance) {
            const glm::vec2 half(distance * 0.5f, 0.0f);
            return std::pair(centre - half, centre + half);
        };
        auto [a, b] = fingers(start);
        // Finger 0 goes down first so that it becomes the primary touch, provided nothing else
        // holds the pointer.
        Add(frame, InputEvent::TouchDown(0, a));
        Add(frame, InputEvent::TouchDown(1, b));
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            std::tie(a, b) = fingers(i == frames ? end : start + (end - start) * t);
            Add(frame + i, InputEvent::TouchMove(0, a));
            Add(frame + i, InputEvent::TouchMove(1, b));
        }
        Add(frame + frames + 1, InputEvent::TouchUp(0, a));
        Add(frame + frames + 1, InputEvent::TouchUp(1, b));
        // The first finger drives the pointer, so it ends where that finger lifted.
        _pointer = a;
        _pointerDeferred = false;
        return Advance(frames + 2);
    }

    bool Wheel() {
        float dy = 0.0f;
        if (!Arity("wheel needs DY", 1) || !Number(0, dy)) return false;
        Add(frame, InputEvent::Wheel(dy));
        return Advance(1);
    }

    bool KeyPress() {
        if (!Arity("key needs the key's name: escape", 1)) return false;
        if (_args[0] != "escape")
            return Fail("unknown key '" + std::string(_args[0]) + "' (expected escape)");
        Add(frame, InputEvent::KeyDown(Key::Escape));
        // The release comes a frame later, so the key reads as held for one frame.
        Add(frame + 1, InputEvent::KeyUp(Key::Escape));
        return Advance(2);
    }

    bool Focus() {
        if (!Arity("focus needs on or off", 1)) return false;
        if (_args[0] != "on" && _args[0] != "off") {
            return Fail("focus needs on or off, not '" + std::string(_args[0]) + "'");
        }
        // Input treats this like a real change of focus, so "focus off" also lets go of held
        // buttons and cancels the touches.
        Add(frame, InputEvent::Focus(_args[0] == "on"));
        return Advance(1);
    }

    // Adds no step and only moves the counter: "wait 30" at frame 10 makes the next command start
    // at 40. At the end of a script it lengthens the playback.
    bool Wait() {
        int frames = 0;
        if (!Arity("wait needs FRAMES", 1) || !Frames(0, frames)) return false;
        return Advance(frames);
    }

    int _line = 0;
    // The current line's words after the command, as views into the script text; replaced by the
    // next line that has a command.
    std::vector<std::string_view> _args;
    // Where the last command with known coordinates left the pointer, for an `up` without a
    // position.
    glm::vec2 _pointer{0.0f};
    bool _pointerDeferred = false;  // the pointer is where the last tap-cell or tap-named found
};

// Empty until SetCellResolver is called, so users test it before calling. The local static is
// built on first use, whatever the order of start-up.
ScriptedInput::CellResolver& Cells() {
    static ScriptedInput::CellResolver resolver;
    return resolver;
}

ScriptedInput::NameResolver& Names() {
    static ScriptedInput::NameResolver resolver;
    return resolver;
}

}  // namespace

// Gives either a whole script or nothing: at the first bad line `error` is set and the steps built
// so far are dropped. On success `error` is left as it was.
std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string& error) {
    Builder builder;
    int number = 0;
    std::size_t start = 0;
    // With `<=` the piece after a final newline is read too; it is empty and counts as a blank
    // line. An empty text gives one such line and a script of no frames.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        if (!builder.Line(number, text.substr(start, end - start))) {
            error = builder.error;
            return std::nullopt;
        }
        start = end + 1;
    }
    ScriptedInput script;
    script._steps = std::move(builder.steps);
    script._frameCount = builder.frame;
    return script;
}

// Logs both kinds of failure, an unreadable file and an invalid script, so the caller only has to
// test the result.
std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path) {
    const std::optional<std::string> text = Files::ReadFile(path);
    if (!text) {
        Log::Error("[Input] The input script [" + path.string() + "] cannot be read");
        return std::nullopt;
    }
    std::string error;
    std::optional<ScriptedInput> script = Parse(*text, error);
    if (!script) Log::Error("[Input] The input script [" + path.string() + "] is not valid: " + error);
    return script;
}

void ScriptedInput::SetCellResolver(CellResolver resolver) { Cells() = std::move(resolver); }

void ScriptedInput::SetNameResolver(NameResolver resolver) { Names() = std::move(resolver); }

// Fills in the step's position just before it is fed, or sets _error and returns false. The
// position is looked up again each time the step plays, so a replay follows the layout of that
// moment.
bool ScriptedInput::Resolve(Step& step) {
    const std::string at = "line " + std::to_string(step.line) + ": ";
    switch (step.target) {
        case Target::None:
            return true;
        case Target::Resolved:
            step.event.position = _resolved;
            return true;
        case Target::Cell:
        case Target::CellPath: {
            // With no resolver set, the cell counts as not on the screen and the script fails.
            const std::optional<CellPoint> point = Cells() ? Cells()(step.row, step.col) : std::nullopt;
            if (!point) {
                _error = at + (step.target == Target::Cell ? "tap-cell " : "center-cell ") +
                         std::to_string(step.row) + " " + std::to_string(step.col) +
                         ": the cell is not on the screen";
                return false;
            }
            if (step.target == Target::Cell) {
                // Also kept in _resolved, which the release in the next frame uses.
                _resolved = step.event.position = point->tap;
            } else {
                // Dragging from the cell's exact point to the screen's centre carries the content
                // under the pointer along; both ends are fixed now, so the cell's own movement
                // does not bend the path.
                _pathFrom = step.event.position = point->exact;
                _pathTo = _resolved = point->screenCentre;
            }
            return true;
        }
        case Target::Path:
            // From (100, 200) to (300, 200), an `along` of 0.1 gives (120, 200).
            step.event.position = _pathFrom + (_pathTo - _pathFrom) * step.along;
            return true;
        case Target::Hold:
            return true;
        case Target::Named:
        case Target::Expect: {
            const char* command = step.target == Target::Named ? "tap-named " : "expect-named ";
            const NamedObject found = Names() ? Names()(step.name) : NamedObject{};
            std::string why;
            if (found.status == NamedObject::Status::Unknown) why = "no interface object has that name";
            if (found.status == NamedObject::Status::Hidden) why = "it is hidden";
            // Something on top would take the tap, so a covered object fails tap-named;
            // expect-named accepts it.
            if (found.status == NamedObject::Status::Covered && step.target == Target::Named)
                why = "it is covered by " + found.detail;
            if (!why.empty()) {
                _error = at + command + step.name + ": " + why;
                return false;
            }
            _resolved = step.event.position = found.point;
            return true;
        }
    }
    return true;
}

// Feeds the steps due in the current frame and then moves on by one. Call it once per frame, after
// Input::BeginFrame, which would otherwise wipe the presses before the game reads them.
void ScriptedInput::PlayFrame() {
    if (Failed()) return;
    while (_next < _steps.size() && _steps[_next].frame <= _frame) {
        Step& step = _steps[_next];
        if (step.target == Target::Hold) {
            // Holds the whole timeline (this frame included) until the object is shown.
            const NamedObject found = Names() ? Names()(step.name) : NamedObject{};
            const bool shown =
                found.status == NamedObject::Status::Shown || found.status == NamedObject::Status::Covered;
            if (!shown) {
                const auto now = std::chrono::steady_clock::now();
                // The clock starts at the first look that does not find the object. The limit is
                // in real seconds, so it does not depend on the frame rate.
                if (_held++ == 0) _holdStart = now;
                if (std::chrono::duration<double>(now - _holdStart).count() > kMaxHoldSeconds) {
                    _error = "line " + std::to_string(step.line) + ": wait-named " + step.name +
                             ": not shown after " + std::to_string(static_cast<int>(kMaxHoldSeconds)) +
                             " seconds";
                    Log::Error("[Input] The input script failed at " + _error);
                }
                // Leaves before _frame is raised, so all later steps shift by the time spent
                // waiting and keep their spacing.
                return;
            }
            // Zero makes the next wait-named start its own clock.
            _held = 0;
            ++_next;
            continue;
        }
        if (!Resolve(step)) {
            Log::Error("[Input] The input script failed at " + _error);
            // Leaves _next on the failed step, so nothing after it is fed.
            return;
        }
        if (step.target != Target::Expect) Input::Feed(step.event);
        ++_next;
    }
    // Stops at the script's length. Every step lies in an earlier frame than that, so none is left
    // behind.
    if (_frame < _frameCount) ++_frame;
}

// Starts playback over with the same steps. Clearing the error matters as much as the counters,
// since PlayFrame does nothing after a failure.
void ScriptedInput::Rewind() {
    _frame = 0;
    _next = 0;
    _held = 0;
    _error.clear();
}

}  // namespace engine
