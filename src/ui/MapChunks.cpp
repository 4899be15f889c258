/*
 * Groups cell renderers into one static batch per square chunk and layer. SetParent must come
 * first for a layer, since ChunkOf creates missing chunk objects under that parent; Add goes
 * through ChunkOf, while BatchOf and ChunkCount only look.
 */
#include "ui/MapChunks.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// Floor division, so that cells left of or above the map (ghost pieces) still find a chunk.
int ChunkIndex(int cell) {
    // With a side of 10, cells 0 to 9 give 0, -1 and -10 give -1, and -11 gives -2; plain division
    // would put -1 into chunk 0.
    return cell >= 0 ? cell / MapChunks::kSide : -((-cell - 1) / MapChunks::kSide) - 1;
}

}  // namespace

void MapChunks::SetParent(Layer layer, engine::GameObject& parent) {
    Chunks& chunks = Of(layer);
    if (chunks.parent.Get() == &parent) return;
    chunks.parent = parent;
    // The keys belong to chunks under the old parent; only the references are dropped here.
    chunks.batches.clear();
}

engine::GameObject& MapChunks::ChunkOf(Layer layer, int row, int col) {
    Chunks& chunks = Of(layer);
    const Key key{ChunkIndex(row), ChunkIndex(col)};
    auto found = chunks.batches.find(key);
    // An entry whose batch is gone counts as missing, and the new batch overwrites it below.
    if (found != chunks.batches.end() && found->second) return found->second->gameObject();
    engine::GameObject& parent = *chunks.parent.Get();
    engine::GameObject& chunk = parent.GetScene().CreateObject(
        "Chunk [" + std::to_string(key.first) + ", " + std::to_string(key.second) + "]", &parent);
    chunks.batches[key] = chunk.AddComponent<engine::StaticBatch>();
    return chunk;
}

void MapChunks::Add(Layer layer, int row, int col, engine::MeshRenderer& renderer) {
    engine::GameObject& chunk = ChunkOf(layer, row, col);
    if (auto* batch = chunk.GetComponent<engine::StaticBatch>()) batch->Add(renderer);
}

engine::StaticBatch* MapChunks::BatchOf(Layer layer, int row, int col) const {
    const Chunks& chunks = Of(layer);
    auto found = chunks.batches.find({ChunkIndex(row), ChunkIndex(col)});
    return found != chunks.batches.end() ? found->second.Get() : nullptr;
}

int MapChunks::ChunkCount(Layer layer) const {
    int count = 0;
    for (const auto& [key, batch] : Of(layer).batches) count += batch ? 1 : 0;
    return count;
}
