#include "engine/scene/AwakeBatch.h"

#include "engine/scene/Component.h"

namespace engine {

namespace {
struct BatchState {
    int depth = 0;
    std::vector<Ref<Component>> held;
};
BatchState& State() {
    static BatchState state;
    return state;
}
}  // namespace

AwakeBatch::AwakeBatch() { ++State().depth; }

AwakeBatch::~AwakeBatch() {
    if (--State().depth == 0) Release();
}

void AwakeBatch::Wake(Component& component) {
    if (State().depth > 0) {
        State().held.emplace_back(component);
        return;
    }
    component.RunAwake();
}

void AwakeBatch::Clear() { State().held.clear(); }

void AwakeBatch::Release() {
    // Awake may add components (woken at once, the batch being over) or start another batch.
    std::vector<Ref<Component>> held;
    held.swap(State().held);
    for (const Ref<Component>& ref : held) {
        if (Component* component = ref.Get()) component->RunAwake();
    }
}

}  // namespace engine
