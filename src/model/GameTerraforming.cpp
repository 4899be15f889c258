// Game: terraforming kinds, shape files, the turn's offers and the terraforming lab.
#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "model/Game.h"
#include "model/LevelDescription.h"
#include "model/catalogue/TerraformBarter.h"

namespace {
using T = Game::Terraforming;
using S = Map::Surface;

// The position is the tile value in a shape file, so a 5 in the file becomes Bomb and both 0 and 3
// become Empty. ParseSingleTerraforming checks for 0 to 7 before it indexes here.
constexpr T kTileKinds[8] = {T::Empty, T::Clean, T::Mountain, T::Empty,
                             T::Fire,  T::Bomb,  T::Water,    T::Minerals};

// "r{row}_c{col}_{uid}" split into its parts; false for any other text.
bool SplitBarterKey(const std::string& entry, int& row, int& col, std::string& uid) {
    int consumed = 0;
    // %n stores how many characters were read and does not count towards sscanf's result, hence
    // the 2. If the underscore after the column is missing, %n is not reached and consumed stays
    // 0, which gives the text away as no key.
    if (std::sscanf(entry.c_str(), "r%d_c%d_%n", &row, &col, &consumed) != 2 || consumed == 0) return false;
    uid = entry.substr(static_cast<std::size_t>(consumed));
    return true;
}

// Up to three of the drawn shapes, in draw order.
std::vector<Game::Shape> Offer(const std::vector<Game::Shape>& shapes,
                               const std::vector<std::int32_t>& drawn) {
    // The shortest of the three bounds wins: five shapes with three drawn indices offer three, and
    // before the first draw the offer is empty.
    const std::size_t m = std::min<std::size_t>({shapes.size(), 3, drawn.size()});
    std::vector<Game::Shape> offer;
    for (std::size_t i = 0; i < m; ++i) {
        // Indices drawn before the shapes were reloaded may point past a shorter list.
        const auto index = static_cast<std::size_t>(drawn[i]);
        // A negative index becomes a huge unsigned one in the cast and fails the same test. The
        // empty shape holds the slot, so the shapes after it keep their position in the offer.
        offer.push_back(index < shapes.size() ? shapes[index] : Game::Shape{});
    }
    return offer;
}
}  // namespace

// Each row is a kind and each column the surface it lands on: Water on Wasteland gives Land, Fire
// on Land gives Wasteland. ApplyTerraforming uses the raw enum numbers as indices, so a table
// meant for it must keep rows and columns in enum order.
Game::KindBySurface Game::KindBySurfaceTable() {
    // Columns: Land, Wasteland, Rock, Minerals, Water.
    return {{
        /* Bomb */ {S::Wasteland, S::Wasteland, S::Wasteland, S::Land, S::Empty},
        /* Mountain */ {S::Rock, S::Rock, S::Rock, S::Empty, S::Wasteland},
        /* Fire */ {S::Wasteland, S::Wasteland, S::Rock, S::Wasteland, S::Wasteland},
        /* Water */ {S::Water, S::Land, S::Empty, S::Empty, S::Water},
        /* Minerals */ {S::Minerals, S::Minerals, S::Empty, S::Minerals, S::Empty},
        /* Clean */ {S::Land, S::Land, S::Rock, S::Minerals, S::Water},
        /* Empty */ {S::Land, S::Wasteland, S::Rock, S::Minerals, S::Water},
    }};
}

Map::Surface Game::ApplyTerraforming(Terraforming kind, Map::Surface current) const {
    const auto k = static_cast<int>(kind);
    const auto c = static_cast<int>(current);
    // A kind or surface without a row or column in the table answers Empty instead of reading past
    // the arrays.
    if (k < 0 || k >= static_cast<int>(terraforming.size()) || c < 0 || c >= 5) return S::Empty;
    return terraforming[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
}

std::pair<Game::CanTerraformResult, Map::Surface> Game::TryApplyTerraforming(int row, int col,
                                                                             Terraforming kind,
                                                                             Map::Surface current) const {
    // This test runs before the range test, so a cell that fails both is reported as
    // NotInSpecificCell. The Empty kind skips it and is held back by the map's edge alone.
    if (kind != T::Empty && !InSpecificBuildCells(row, col)) {
        return {CanTerraformResult::NotInSpecificCell, S::Empty};
    }
    if (!map.InRange(row, col)) return {CanTerraformResult::OutOfMapRange, S::Empty};
    // Success can carry Empty too, since the table has such entries (Water on Rock). Callers must
    // decide by the result and not by the surface.
    return {CanTerraformResult::Success, ApplyTerraforming(kind, current)};
}

// Reads the first tile layer of the document and ignores further ones. Any fault is thrown as
// FormatError, so no partly read shape is returned.
Game::Shape Game::ParseSingleTerraforming(const TextDocument& file) {
    const LevelDescription level = LevelDescription::Parse(file.text, file.name);
    if (level.layers.empty()) throw LevelDescription::FormatError("[" + file.name + "] has no tile layer");
    const LevelDescription::Layer& layer = level.layers.front();
    // Must come before the casts below, where a negative side would turn into a huge unsigned
    // count.
    if (layer.width < 0 || layer.height < 0) {
        throw LevelDescription::FormatError("[" + file.name + "] has a negative size");
    }
    const auto count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // Too few tiles are refused, while extra ones are ignored: a 2x3 layer with 5 tiles throws,
    // and one with 7 uses the first 6.
    if (layer.data.size() < count) {
        throw LevelDescription::FormatError("[" + file.name + "] holds " + std::to_string(layer.data.size()) +
                                            " tiles for a " + std::to_string(layer.width) + "x" +
                                            std::to_string(layer.height) + " shape");
    }
    Shape shape(count, T::Empty);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t v = layer.data[i];
        if (v < 0 || v > 7) throw LevelDescription::FormatError("Unknown tile value " + std::to_string(v));
        shape[i] = kTileKinds[v];
    }
    return shape;
}

// The old shapes are dropped before the first file is read, so a file that throws leaves the
// target with just the shapes parsed ahead of it. Shapes keep the order of the files, and the
// drawn indices refer to that order.
void Game::ParseTerraformings(const std::vector<TextDocument>& files, std::vector<Shape>& target) {
    target.clear();
    target.reserve(files.size());
    for (const TextDocument& file : files) target.push_back(ParseSingleTerraforming(file));
}

// The indices drawn earlier stay as they were and now point into the new list until
// ShuffleTerraforming draws again.
void Game::LoadTerraformings(const std::vector<TextDocument>& files) {
    ParseTerraformings(files, availableTerraformings);
}

void Game::LoadExtraTerraformings(const std::vector<TextDocument>& files) {
    ParseTerraformings(files, availableExtraTerraformings);
}

// The pointers are stored as given, so the barters must stay alive while the list is in use. Their
// types and current are overwritten here.
void Game::LoadTerraformBarters(const std::vector<TerraformBarter*>& barters) {
    availableTerraformBarters.clear();
    for (TerraformBarter* barter : barters) {
        if (barter == nullptr) continue;
        ParseTerraformings(barter->terraforms, barter->types);
        // An earlier choice referred to the old shapes; -1 stands until ShuffleTerraforming picks
        // a new index.
        barter->current = -1;
        if (barter->types.empty()) {
            // Its turn choice would name no shape; such an offer cannot be shown or applied.
            engine::Log::Error("Terraform barter [" + barter->uid + "] has no shapes and is not offered");
            continue;
        }
        availableTerraformBarters.push_back(barter);
    }
}

bool Game::AreTerraformingsEqual(const Shape* a, const Shape* b) {
    return a != nullptr && b != nullptr && *a == *b;
}

// Returns indices into source, not shapes. Without onlyUnique each draw stands alone and may
// repeat. With it, the shuffled indices are walked and equal shapes skipped: for shapes A, A, B in
// shuffled order 1, 2, 0 and a count of 3, it takes 1 and 2, skips 0 and leaves one place to the
// fallback.
std::vector<std::int32_t> Game::GetShuffledTerraformings(const std::vector<Shape>& source, int count,
                                                         bool onlyUnique, std::string_view tag) {
    const auto n = static_cast<std::int32_t>(source.size());
    std::vector<std::int32_t> result;
    // A negative count would become an enormous size in the cast. Held at 0 it reserves nothing,
    // and the loops below add nothing either.
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    if (!onlyUnique) {
        for (int i = 0; i < count; ++i) result.push_back(Rand::Range(0, n, tag));
        return result;
    }
    std::vector<std::int32_t> indices(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) indices[static_cast<std::size_t>(i)] = i;
    Shuffle(indices, std::string(tag) + "_shuffle");
    for (std::int32_t index : indices) {
        if (static_cast<int>(result.size()) >= count) break;
        const Shape& candidate = source[static_cast<std::size_t>(index)];
        // Contents are compared, not indices, so two files with the same tiles count as one shape.
        const bool repeated = std::any_of(result.begin(), result.end(), [&](std::int32_t taken) {
            return AreTerraformingsEqual(&source[static_cast<std::size_t>(taken)], &candidate);
        });
        if (!repeated) result.push_back(index);
    }
    // With fewer different shapes than asked for, the remaining places are filled by draws that
    // may repeat, so the result still has count entries.
    const std::string fallback = std::string(tag) + "_fallback";
    while (static_cast<int>(result.size()) < count) result.push_back(Rand::Range(0, n, fallback));
    return result;
}

// Makes all the draws that the offers read later: the two lists of three, the random shape and one
// shape per barter. The getters do not draw, so asking twice gives the same offer.
void Game::ShuffleTerraforming(bool onlyUnique) {
    currentTerraformings = GetShuffledTerraformings(availableTerraformings, 3, onlyUnique, "terraform curr");
    currentExtraTerraformings =
        GetShuffledTerraformings(availableExtraTerraformings, 3, onlyUnique, "terraform extra");
    const std::int32_t size = Rand::Range(0, SHAPE_SIZES, "terraform length");
    const ShapeSize& dims = allowedTerraformingShapes[size];
    randomTerraforming.assign(static_cast<std::size_t>(dims.width * dims.height), T::Empty);
    // The upper end of Range is excluded, as in the index draws above, so kind numbers 0 to 5
    // occur and 6 does not.
    for (auto& cell : randomTerraforming) cell = static_cast<T>(Rand::Range(0, 6, "terraform rand"));
    for (TerraformBarter* barter : availableTerraformBarters) {
        // front() has an entry to read because a count of 1 yields one index. LoadTerraformBarters
        // keeps out barters without shapes, so the range drawn from is not empty.
        barter->current = GetShuffledTerraformings(barter->types, 1, false, "terraform barter").front();
    }
}

std::vector<Game::Shape> Game::GetTerraforming(bool lastRandom) const {
    std::vector<Shape> offer = Offer(availableTerraformings, currentTerraformings);
    // The random shape takes the place of the last drawn one, in the returned copy alone. An empty
    // offer stays empty, as there is no slot to replace.
    if (lastRandom && !offer.empty()) offer.back() = randomTerraforming;
    return offer;
}

std::vector<Game::Shape> Game::GetExtraTerraforming() const {
    return Offer(availableExtraTerraformings, currentExtraTerraformings);
}

// SplitBarterKey reads this form back, so the two must change together.
std::string Game::TerraformBarterKey(int row, int col, const std::string& uid) {
    return "r" + std::to_string(row) + "_c" + std::to_string(col) + "_" + uid;
}

Game::TerraformFeatureStatus Game::TerraformFeatureAvailable(int row, int col) const {
    if (map.GetBuilding(row, col) != Map::Building::TerraformLab) return TerraformFeatureStatus::NotAvailable;
    // HasInfo is asked first so that GetInfo is called just for a building that has an entry.
    if (!HasInfo(Map::Building::TerraformLab) ||
        GetInfo(Map::Building::TerraformLab).providesFeature != GameFeature::TerraformingBuy) {
        return TerraformFeatureStatus::NotAvailable;
    }
    if (map.GetEnabled(row, col) != Map::Enabled::Enabled) return TerraformFeatureStatus::NotAvailable;
    // Whole cells are compared, so the lab at r1_c1 does not count the barters of r1_c12.
    std::size_t taken = 0;
    for (const std::string& entry : turnTerraformBartersTaken) {
        int r = 0;
        int c = 0;
        std::string uid;
        if (SplitBarterKey(entry, r, c, uid) && r == TerraformingLabCoord.row &&
            c == TerraformingLabCoord.col) {
            ++taken;
        }
    }
    // With two barters on offer, one taken leaves the lab Available and the second makes it
    // AlreadyUsed. With none loaded, 0 < 0 fails and the answer is AlreadyUsed as well.
    return taken < availableTerraformBarters.size() ? TerraformFeatureStatus::Available
                                                    : TerraformFeatureStatus::AlreadyUsed;
}

std::vector<TerraformBarter*> Game::GetTerraformBarters(bool notUsedYet) const {
    if (!notUsedYet) return availableTerraformBarters;
    std::vector<TerraformBarter*> open;
    for (TerraformBarter* barter : availableTerraformBarters) {
        // Whole uids are compared, so taking "lab1" does not use up "lab10".
        const bool taken = std::any_of(turnTerraformBartersTaken.begin(), turnTerraformBartersTaken.end(),
                                       [&](const std::string& entry) {
                                           int r = 0;
                                           int c = 0;
                                           std::string uid;
                                           // The row and column are parsed but not compared, so a
                                           // barter taken at one cell is used up for the whole
                                           // map.
                                           return SplitBarterKey(entry, r, c, uid) && uid == barter->uid;
                                       });
        if (!taken) open.push_back(barter);
    }
    return open;
}

// Returns true when the price was paid or there is nothing to pay. The first loop only checks and
// the second only pays, so a refusal leaves every stock as it was. A stock of 10 covers a price of
// 10 but not 11.
bool Game::ApplyTerraformingPrice(const TerraformBarter* terraformBarter) {
    if (terraformBarter == nullptr || terraformBarter->youGive.empty()) return true;
    for (const Amount& price : terraformBarter->youGive) {
        if (!HasCounters(price.resource)) return false;  // no counters to pay from
        if (static_cast<std::int64_t>(GetSystem(price.resource).current) - price.amount < 0) return false;
    }
    for (const Amount& price : terraformBarter->youGive) {
        System& stock = GetSystem(price.resource);
        stock.current = ClampAmount(std::int64_t{stock.current} - price.amount);
    }
    return true;
}
