#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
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
}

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

    engine::Ref<GameManager> gameUI;
    engine::Ref<MapUI> mapUI;
    engine::Ref<InfoPanelUI> panelInfo;
    engine::Ref<ErrorMessageUI> errorMessageUI;
    engine::Ref<MessageCanvasUI> messageCanvasUI;
    engine::Ref<BuildControlsUI> controls;
    engine::Ref<TerraformBarterPanelUI> terraformBarterPanel;
    engine::Ref<engine::Camera> cam;
    const EntitiesDatabase* entitiesDatabase = nullptr;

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
    // The map cell that shape cell [i][j] covers with the preview centred on `centre`.
    static Coord CoveredCell(const ShapeGrid& shape, int i, int j, Coord centre);
    // The shape grid of an offer's kinds, or none for a count of kinds no shape has.
    static std::optional<ShapeGrid> MakeShape(const Game::Shape& kinds);

    State GetState() const { return _state; }
    Map::Building BuildingType() const { return _buildingType; }
    const ShapeGrid& TransformType() const { return _transformType; }
    // The cell under the centre of the screen, or none when the view does not meet the ground.
    std::optional<Coord> CentreCell() const;
    const std::vector<engine::Ref<BuildingPanelUI>>& Buttons() const { return _buttons; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PreviewBuilding();
    void PreviewTerraforming();
    void ApplyTerraformingShape();
    void PlaceBuilding();
    Game* RunningGame() const;
    void SetButtonBuildInteractable();

    State _state = State::Nothing;
    Map::Building _buildingType = Map::Building::Empty;
    std::optional<Coord> _prevFantom;
    ShapeGrid _transformType;
    Game::TerraformingType _terraformingType = Game::TerraformingType::Default;
    const TerraformBarter* _terraformBarter = nullptr;
    std::vector<const Building*> _levelBuildings;
    std::vector<engine::Ref<BuildingPanelUI>> _buttons;
    std::vector<engine::Subscription> _subscriptions;
};
