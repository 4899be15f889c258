// Map: the link flood from the starship, the connection test and the full link recomputation.
#include <deque>

#include "engine/core/Log.h"
#include "model/Game.h"
#include "model/Map.h"

namespace {
// The flood compares these values with a less-than test, so they must rise from None over Cables
// to Tunnels. The last two also index the three-element reach arrays, which limits them to 0 to 2.
constexpr int kNone = static_cast<int>(Game::Communications::None);
constexpr int kCables = static_cast<int>(Game::Communications::Cables);
constexpr int kTunnels = static_cast<int>(Game::Communications::Tunnels);

// A cell still to be tried, with the link level offered by the cell that pushed it.
struct FloodFrame {
    int row;
    int col;
    int level;
};
}  // namespace

// The Tunnel flag is asked first because the flood gives a tunnel cell both flags; the other order
// would report such a cell as cables.
int Map::LinkLevelHeld(int row, int col) const {
    if (GetFeature(row, col, Feature::Tunnel)) return kTunnels;
    if (GetFeature(row, col, Feature::Communication)) return kCables;
    return kNone;
}

// Depth first with an explicit stack: the neighbours of a newly flagged cell are pushed in reverse
// order so that (row+1), (row-1), (col+1), (col-1) are visited in that order, each one's whole branch
// before the next, and each frame is tested only when it is taken, exactly as the recursive flood
// would test it on entry. Handlers raised here may start nested floods; those run to completion on
// their own stack before this one continues.
void Map::PropagateConnections(int row, int col, int level, bool callback) {
    std::vector<FloodFrame> stack;
    stack.push_back({row, col, level});
    while (!stack.empty()) {
        const FloodFrame frame = stack.back();
        stack.pop_back();
        const int r = frame.row;
        const int c = frame.col;
        if (!InRange(r, c)) continue;
        // A weaker link never works on a cell that holds a stronger one: a cable flood stops at a
        // cell with the Tunnel flag. An equal level passes here and is stopped further down if it
        // brings no new flag.
        if (frame.level < LinkLevelHeld(r, c)) continue;
        const Building building = GetBuilding(r, c);
        if (building == Building::Empty) continue;
        const Enabled enabledBefore = GetEnabled(r, c);
        const Game::BuildingInfo& info = Game::GetInfo(building);
        const Game::Communications connections = info.connections;
        const bool requiresWater = info.requireWaterFeature;
        // A building without connections takes no flag and pushes no neighbours, so it blocks the
        // flood just as an empty cell does.
        if (connections == Game::Communications::None) continue;

        const bool hadCable = GetFeature(r, c, Feature::Communication);
        // Stored before the event is raised, so that handlers and the nested floods they start
        // already find the flag in place.
        SetFlag(r, c, Feature::Communication, true);
        if (!hadCable) {
            // With callback, only the event goes out and the flood leaves the enabled state alone.
            // Without it, a newly linked building that is Disabled is enabled here, provided it
            // needs no water or has it.
            if (callback) {
                actionFeatureUpdate.Raise(r, c, Feature::Communication);
            } else if (enabledBefore == Enabled::Disabled && (!requiresWater || IsWatered(r, c))) {
                UpdateEnabled(r, c, Enabled::Enabled);
            }
        }
        int current = frame.level;
        // A cables building lowers the level for whatever lies behind it. If a tunnel flood
        // crosses one, a tunnel building on its far side gets the Communication flag but not the
        // Tunnel flag by that path.
        if (connections == Game::Communications::Cables) current = kCables;
        bool somethingNew = !hadCable;
        if (current == kTunnels) {
            const bool hadTunnel = GetFeature(r, c, Feature::Tunnel);
            SetFlag(r, c, Feature::Tunnel, true);
            if (callback && !hadTunnel) actionFeatureUpdate.Raise(r, c, Feature::Tunnel);
            // A cell that had only the cable flag counts as new when a tunnel flood arrives, so
            // the stronger level spreads on over cells already cabled.
            somethingNew = !hadCable || !hadTunnel;
        }
        // This is what ends the flood: a cell pushes its neighbours only after gaining a flag,
        // which two adjacent linked cells would otherwise do to each other forever. It also means
        // that flooding from a cell with nothing to gain has no effect, so stale flags must be
        // cleared before a full recomputation.
        if (!somethingNew) continue;
        stack.push_back({r, c - 1, current});
        stack.push_back({r, c + 1, current});
        stack.push_back({r - 1, c, current});
        stack.push_back({r + 1, c, current});
    }
}

// A tunnel cell also satisfies the cable level, but a cable cell does not satisfy the tunnel
// level.
bool Map::MeetsLinkLevel(int row, int col, int level) const {
    return level == kTunnels
               ? GetFeature(row, col, Feature::Tunnel)
               : GetFeature(row, col, Feature::Tunnel) || GetFeature(row, col, Feature::Communication);
}

// Breadth first over flagged cells. The caller must have sized the reach grid and marked the
// queued cells in it; each further cell is marked when queued, not when taken, so none enters the
// queue twice.
void Map::FloodReach(int level, std::deque<Coord>& queue) const {
    std::vector<std::uint8_t>& reach = _reach[level];
    constexpr int kSearchOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!queue.empty()) {
        const Coord cell = queue.front();
        queue.pop_front();
        for (const auto& d : kSearchOrder) {
            const int r = cell.row + d[0];
            const int c = cell.col + d[1];
            if (!InRange(r, c) || reach[Index(r, c)] || !MeetsLinkLevel(r, c, level)) continue;
            reach[Index(r, c)] = 1;
            queue.emplace_back(r, c);
        }
    }
}

// The result is a reference into the cache, which a later flag change or search may alter, so read
// it at once. The version and start are recorded before the range test, so the all-zero answer for
// a map without a starship is cached too. The starship's own cell is marked without looking at its
// flags.
const std::vector<std::uint8_t>& Map::ReachableFromStarship(int level) const {
    std::vector<std::uint8_t>& reach = _reach[level];
    const Coord start = GetStarshipLocation();
    if (_reachVersion[level] == _linkVersion && _reachStart[level] == start) return reach;
    _reachVersion[level] = _linkVersion;
    _reachStart[level] = start;
    reach.assign(_surface.size(), 0);
    if (!InRange(start)) return reach;
    reach[Index(start.row, start.col)] = 1;
    std::deque<Coord> queue{start};
    FloodReach(level, queue);
    return reach;
}

void Map::ExtendReach(int row, int col) {
    // A flag only added can only join cells to what the starship reaches: go on from the new cell when
    // it touches the reached ones, instead of searching the whole map again.
    constexpr int kSearchOrder[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int level : {kCables, kTunnels}) {
        // An outdated cache is left alone, since the next query at that level searches the whole
        // map anyway.
        if (_reachVersion[level] != _linkVersion) continue;
        std::vector<std::uint8_t>& reach = _reach[level];
        if (reach.size() != _surface.size() || reach[Index(row, col)] || !MeetsLinkLevel(row, col, level))
            continue;
        bool touches = false;
        for (const auto& d : kSearchOrder) {
            const int r = row + d[0];
            const int c = col + d[1];
            touches = touches || (InRange(r, c) && reach[Index(r, c)]);
        }
        // A flagged cell apart from the reached ones stays unmarked until a link closes the gap.
        // With (0,1) reached and (0,3) flagged but cut off, flagging (0,2) touches (0,1), gets
        // marked, and the flood goes on to (0,3).
        if (!touches) continue;
        reach[Index(row, col)] = 1;
        std::deque<Coord> queue{Coord(row, col)};
        FloodReach(level, queue);
    }
}

// The starship's own cell is connected at whatever level is asked. Elsewhere a level other than
// cables or tunnels answers false, and that test must precede the search, which uses the level as
// an array index.
bool Map::IsLocationConnectedToMainBase(const Coord& coord, int communicationLevel) const {
    const Coord start = GetStarshipLocation();
    if (coord == start) return true;
    if (communicationLevel != kCables && communicationLevel != kTunnels) return false;
    if (!InRange(coord) || !InRange(start)) return false;
    return ReachableFromStarship(communicationLevel)[Index(coord.row, coord.col)] != 0;
}

// Works in three passes: clear the link flags and switch off the enabled buildings without events,
// flood from the starship, then settle each building through UpdateEnabled. listA holds those that
// were enabled at the start, listB those that were not; the starship is in neither and keeps its
// state.
void Map::RecomputeFeaturesCompletely() {
    std::vector<BuildingInfo> listA;
    std::vector<BuildingInfo> listB;
    bool hasStarship = false;
    Coord origin{0, 0};
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            SetFlag(row, col, Feature::Communication, false);
            SetFlag(row, col, Feature::Tunnel, false);
            const Building building = GetBuilding(row, col);
            if (building == Building::Empty) continue;
            if (building == Building::Starship) {
                hasStarship = true;
                origin = Coord(row, col);
                continue;
            }
            Enabled& state = _enabled[Index(row, col)];
            if (state == Enabled::Enabled) {
                // Written directly, so no event announces this interim state. The change journal
                // must then be marked by hand, here and at the other direct writes below.
                state = Enabled::Disabled;
                MarkChanged(Index(row, col));
                listA.push_back({building, row, col});
            } else {
                listB.push_back({building, row, col});
            }
        }
    }
    // Without a starship nothing is linked: flooding from a corner would light up whatever stands there.
    if (hasStarship) PropagateConnections(origin.row, origin.col, kTunnels, true);

    for (const BuildingInfo& entry : listA) {
        // Read again because handlers run during the flood and these loops may have changed or
        // removed the building since it was listed.
        const Building building = GetBuilding(entry.row, entry.col);
        if (building == Building::Empty) continue;
        const Game::BuildingInfo& info = Game::GetInfo(building);
        const Coord cell(entry.row, entry.col);
        if (info.connections == Game::Communications::None) {
            UpdateEnabled(entry.row, entry.col, Enabled::Enabled);
        } else if (info.connections == Game::Communications::Cables &&
                   GetFeature(entry.row, entry.col, Feature::Communication)) {
            if (IsLocationConnectedToMainBase(cell, kCables))
                UpdateEnabled(entry.row, entry.col, Enabled::Enabled);
        } else if (info.connections == Game::Communications::Tunnels &&
                   GetFeature(entry.row, entry.col, Feature::Tunnel)) {
            if (IsLocationConnectedToMainBase(cell, kTunnels) &&
                (!info.requireWaterFeature || IsWatered(entry.row, entry.col))) {
                UpdateEnabled(entry.row, entry.col, Enabled::Enabled);
            }
        } else {
            // The cell already holds Disabled from the first pass, and UpdateEnabled raises
            // nothing for an unchanged value. Putting Enabled back first makes the loss of the
            // link a real change: a building cut off goes Enabled, Disabled, Enabled silently,
            // then Disabled with its event.
            _enabled[Index(entry.row, entry.col)] = Enabled::Enabled;
            MarkChanged(Index(entry.row, entry.col));
            UpdateEnabled(entry.row, entry.col, Enabled::Disabled);
        }
    }

    for (const BuildingInfo& entry : listB) {
        const Building building = GetBuilding(entry.row, entry.col);
        if (building == Building::Empty) continue;
        const Game::Communications connections = Game::GetInfo(building).connections;
        // These buildings were already disabled; the same silent switch to Enabled lets the event
        // be raised again for those without a link. Buildings that need no connection are passed
        // over.
        if (connections != Game::Communications::None &&
            !IsLocationConnectedToMainBase(Coord(entry.row, entry.col), static_cast<int>(connections))) {
            _enabled[Index(entry.row, entry.col)] = Enabled::Enabled;
            MarkChanged(Index(entry.row, entry.col));
            UpdateEnabled(entry.row, entry.col, Enabled::Disabled);
        }
        if (building != Building::Communications && building != Building::Tunnel) {
            actionBuildingStatusRecheck.Raise(building, entry.row, entry.col);
        }
    }
}

// Each building is tested at the level its own type asks for, whether enabled or not. A type with
// no connections fails that test anywhere but on the starship's cell, so it is listed as well.
std::vector<Map::BuildingInfo> Map::GetNotConnectedBuildingsList() const {
    std::vector<BuildingInfo> list;
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const Building building = GetBuilding(row, col);
            if (building == Building::Empty || building == Building::Communications ||
                building == Building::Tunnel) {
                continue;
            }
            const int level = static_cast<int>(Game::GetInfo(building).connections);
            if (!IsLocationConnectedToMainBase(Coord(row, col), level)) list.push_back({building, row, col});
        }
    }
    return list;
}

// The level depends on the type alone, so it is looked up once before the scan. Repeated tests are
// cheap because they share the cached reach.
int Map::GetBuildingsConnectedCount(Building building, bool allowDisabled) const {
    if (building == Building::Empty) return 0;
    const int level = static_cast<int>(Game::GetInfo(building).connections);
    int count = 0;
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            if (GetBuilding(row, col) != building) continue;
            if (!allowDisabled && GetEnabled(row, col) != Enabled::Enabled) continue;
            if (IsLocationConnectedToMainBase(Coord(row, col), level)) ++count;
        }
    }
    return count;
}
