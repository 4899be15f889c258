#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"
#include "model/Coord.h"
#include "model/Game.h"
#include "model/Map.h"

class BuildControlsUI;
class BuildingPanelUI;
class EntitiesDatabase;
class ErrorMessageUI;
class GameManager;
class InfoPanelUI;
class MapUI;
class MessageCanvasUI;
class TerraformBarterPanelUI;
struct Building;
struct TerraformBarter;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The game scene's board input: owns the build buttons, previews the chosen building or terraforming
// shape every frame on the cell under the centre of the screen (the player pans the map under a fixed
// centre), tells why it cannot stand there and places it on confirmation.
class BuildController : public engine::Component {
public:
    enum class State { Building = 0, Terraforming = 1, Nothing = 2 };
    struct TerraformAmount {
        Game::Terraforming terraforming = Game::Terraforming::Empty;
        int amount = 0;
    };
    // A lab trade being paid with the shape: the barter and the lab's cell.
    struct TerraformBarterCoord {
        const TerraformBarter* barter = nullptr;
        int row = 0;
        int col = 0;
    };
    // A shape as a grid: dimension 0 has O entries, dimension 1 has P.
    using ShapeGrid = std::vector<std::vector<Game::Terraforming>>;
    // The eight neighbour steps of a shape cell, in the order the watered look looks at them.
    static constexpr std::array<std::pair<int, int>, 8> kDirections{
        {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
    // The tint of a build button whose type cannot be built now.
    static constexpr engine::ui::Color COLOR_DISABLED{1.0f, 0.38f, 0.38f, 1.0f};

    engine::Ref<GameManager> gameUI;
    engine::Ref<MapUI> mapUI;
    engine::Ref<InfoPanelUI> panelInfo;
    engine::Ref<ErrorMessageUI> errorMessageUI;
    engine::Ref<MessageCanvasUI> messageCanvasUI;
    engine::Ref<BuildControlsUI> controls;
    engine::Ref<TerraformBarterPanelUI> terraformBarterPanel;
    engine::Ref<engine::Camera> cam;
    // The catalogue (its terraforming score table); the controller's when not set.
    const EntitiesDatabase* entitiesDatabase = nullptr;
    // The looks of the preview's markers: a neighbour that gives a bonus, watered land the building
    // would dry out, a cell where the checklist wants the building.
    std::string bonusMarkerLook = "marker/Bonus";
    std::string dryOutMarkerLook = "marker/DryOut";
    std::string requiredCellMarkerLook = "marker/Required";
    // The constructions counter's colour when none are left.
    engine::ui::Color noTextConstructionsColor = COLOR_DISABLED;

    // A shape preview started; the building preview moved onto a cell where it may stand.
    engine::Event<> TerraformingSelected;
    engine::Event<> BuildingOnPosition;

    void PopulateBuildButtons(const std::vector<const Building*>& levelBuildings);
    // Fills the offer cards with the shapes (hides them without shapes).
    void PopulateTerraforming(Game::TerraformingType terType, const std::vector<Game::Shape>& shapes);
    void StatsUpdate();
    void Build(Map::Building building);
    void SelectBuilding(Map::Building building);
    void BuildOK();
    void BuildAndContinue();
    void CleanUp();
    void CleanUpBuilding();
    void CleanUpTerraforming();
    void SelectTerraform(int panelIndex);
    void SelectFeatureTerraform(const Game::Shape& kinds, const TerraformBarter& terraBarter,
                                Game::TerraformingType terraType);
    void Terraform(const Game::Shape& kinds, Game::TerraformingType terType);
    void RotateLeft();
    void RotateRight();
    void Flip();
    static bool ContainsWater(const ShapeGrid& shape);
    // The shape grid of an offer's kinds, or none for a count of kinds no shape has.
    static std::optional<ShapeGrid> MakeShape(const Game::Shape& kinds);
    static ShapeGrid RotatedLeft(const ShapeGrid& shape);
    static ShapeGrid RotatedRight(const ShapeGrid& shape);
    static ShapeGrid Flipped(const ShapeGrid& shape);
    // The map cell that shape cell [i][j] covers with the preview centred on `centre`.
    static Coord CoveredCell(const ShapeGrid& shape, int i, int j, Coord centre);
    // Whether the building on a cell keeps the change from `current` to `next` from being made.
    static bool ConstructionBlocks(Map::Surface current, Map::Surface next, Map::Building building);
    // The hint key for a placement the two checks refuse: the type check's, replaced by the cell
    // check's own; null when neither has one.
    static const char* HintKey(Game::CanBuildResult typeCheck, Game::CanBuildResult cellCheck);

    State GetState() const { return _state; }
    Map::Building BuildingType() const { return _buildingType; }
    const ShapeGrid& TransformType() const { return _transformType; }
    Game::TerraformingType TerraformingType() const { return _terraformingType; }
    const TerraformBarter* CurrentTerraformBarter() const { return _terraformBarter; }
    // The cell of the last preview, or none when the next frame redraws.
    const std::optional<Coord>& PreviewCell() const { return _prevFantom; }
    // The cell under the centre of the screen, or none when the view does not meet the ground.
    std::optional<Coord> CentreCell() const;
    const std::vector<engine::Ref<BuildingPanelUI>>& Buttons() const { return _buttons; }
    // The preview's markers now shown.
    std::size_t BonusMarkerCount() const { return _neighbourBonuses.size(); }
    std::size_t RequiredCellMarkerCount() const { return _specificCellIndicators.size(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Building side.
    void PreviewBuilding(bool force);
    // Whether the previewed type may stand on the cell now, with the two checks' answers.
    bool Allowed(const Coord& cell, Game::CanBuildResult* typeCheck, Game::CanBuildResult* cellCheck) const;
    enum class Placement { NotAllowed, Refused, Placed };
    // Places the previewed type at the centre cell when it may stand there now.
    Placement PlaceBuilding();
    void RefreshRequiredCellMarkers();
    void ShowNeighbourMarkers(const Coord& cell, bool allowed);
    void ClearMarkers(std::vector<engine::Ref<engine::GameObject>>& markers);
    void RefreshLabButton(BuildingPanelUI& button, const Building& building, Game& game);

    // Terraforming side.
    void PreviewTerraforming(bool force);
    // Previews the shape at the centre cell; whether it may be applied there.
    bool ShowShapePreview(const Coord& centre);
    void ApplyTerraformingShape(const Coord& centre);

    Game* RunningGame() const;
    const EntitiesDatabase* Catalogue() const;
    void SetButtonBuildInteractable();

    State _state = State::Nothing;
    Map::Building _buildingType = Map::Building::Empty;
    std::optional<Coord> _prevFantom;
    ShapeGrid _transformType;
    Game::TerraformingType _terraformingType = Game::TerraformingType::Default;
    const TerraformBarter* _terraformBarter = nullptr;
    std::vector<const Building*> _levelBuildings;
    std::vector<engine::Ref<BuildingPanelUI>> _buttons;
    std::vector<engine::Ref<engine::GameObject>> _neighbourBonuses;
    std::vector<engine::Ref<engine::GameObject>> _specificCellIndicators;
    // The required cells the markers were made for.
    std::vector<Coord> _specificCells;
    std::vector<TerraformAmount> _analytics;
    // Whether the shape may be applied where it was last previewed.
    bool _shapeApplicable = false;
    engine::ui::Color _textConstructionsColor = engine::ui::Color::White();
    std::vector<engine::Subscription> _subscriptions;
};
