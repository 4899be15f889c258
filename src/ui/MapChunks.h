#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class StaticBatch;
}  // namespace engine

// The map view's drawing in square chunks of cells: the ground and the structures of each chunk are
// drawn by one batch each, so a built map costs a draw per material and chunk, and a change of one
// cell merges only the batch of its chunk again.
class MapChunks {
public:
    enum class Layer { Ground = 0, Structures = 1 };
    // Cells along each side of a chunk.
    static constexpr int kSide = 10;

    // Chunk objects go under the layer's parent, which may change (a rebuilt view).
    void SetParent(Layer layer, engine::GameObject& parent);
    // The chunk object of the cell in the layer, made with its batch when first asked for.
    engine::GameObject& ChunkOf(Layer layer, int row, int col);
    // Draws the renderer with the batch of the cell's chunk.
    void Add(Layer layer, int row, int col, engine::MeshRenderer& renderer);
    engine::StaticBatch* BatchOf(Layer layer, int row, int col) const;
    // Every batch of the layer, for tests and benchmarks.
    int ChunkCount(Layer layer) const;

private:
    using Key = std::pair<int, int>;  // chunk row, chunk column
    struct Chunks {
        engine::Ref<engine::GameObject> parent;
        std::map<Key, engine::Ref<engine::StaticBatch>> batches;
    };
    Chunks& Of(Layer layer) { return _layers[static_cast<int>(layer)]; }
    const Chunks& Of(Layer layer) const { return _layers[static_cast<int>(layer)]; }

    Chunks _layers[2];
};
