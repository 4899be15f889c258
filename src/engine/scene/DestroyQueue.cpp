/*
 * Collects what is to be destroyed and tears it down later in one sweep. Push marks the target as
 * destroying and stores a weak handle; Flush walks the queue and passes each target that still
 * lives to DestroyNow. DestroyNow sends the closing hooks first, then takes the target out of its
 * owner's list and frees it. Since hooks can run arbitrary code, liveness is asked again through a
 * Ref after each step that calls them.
 */
#include "engine/scene/DestroyQueue.h"

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Push fills just one of the two handles; the other stays null and tells Flush which kind it has.
struct Entry {
    Ref<GameObject> object;
    Ref<Component> component;
};
std::vector<Entry>& Queue() {
    static std::vector<Entry> queue;
    return queue;
}
}  // namespace

void DestroyQueue::Push(GameObject& object) {
    // The mark covers the whole subtree, so destroying a child or component after its parent was
    // queued adds no second entry.
    if (object._destroying) return;
    object.MarkDestroying();
    Queue().push_back(Entry{Ref<GameObject>(object), nullptr});
}

void DestroyQueue::Push(Component& component) {
    if (component.IsDestroying()) return;
    component._destroying = true;
    Queue().push_back(Entry{nullptr, Ref<Component>(component)});
}

void DestroyQueue::Flush() {
    // Index loop: teardown hooks may queue more.
    for (std::size_t i = 0; i < Queue().size(); ++i) {
        // A copy, since a hook that pushes can reallocate the vector and leave a reference
        // dangling.
        const Entry entry = Queue()[i];
        if (GameObject* object = entry.object.Get()) {
            DestroyNow(*object);
        } else if (Component* component = entry.component.Get()) {
            DestroyNow(*component);
        }
    }
    Queue().clear();
}

void DestroyQueue::DestroyNow(GameObject& object) {
    const Ref<GameObject> self(object);
    object.MarkDestroying();
    // Repeat for components that teardown hooks add to the dying hierarchy.
    while (GameObject* alive = self.Get()) {
        std::vector<Component*> all;
        alive->CollectComponents(all);
        std::vector<Ref<Component>> pending;
        for (Component* component : all) {
            // With three components, one of whose OnDestroy adds a fourth, the first pass handles
            // three, the second one, and the third finds nothing and ends the loop.
            if (!component->_destroySent) pending.emplace_back(component);
        }
        if (pending.empty()) break;
        // Two separate passes, so that every OnDisable of this round comes before the first
        // OnDestroy.
        for (const Ref<Component>& ref : pending) {
            if (Component* component = ref.Get()) component->RunDisable();
        }
        for (const Ref<Component>& ref : pending) {
            if (Component* component = ref.Get()) component->RunDestroy();
        }
    }
    GameObject* alive = self.Get();
    if (!alive) return;
    // The parent is read only now because a hook may have moved the object.
    std::unique_ptr<GameObject> owned =
        alive->_parent ? alive->_parent->ReleaseChild(*alive) : alive->GetScene().Release(*alive);
    owned.reset();
}

void DestroyQueue::DestroyNow(Component& component) {
    const Ref<Component> self(component);
    component._destroying = true;
    component.RunDisable();
    if (Component* alive = self.Get()) alive->RunDestroy();
    if (Component* alive = self.Get()) alive->gameObject().ReleaseComponent(*alive).reset();
}

bool DestroyQueue::Empty() { return Queue().empty(); }

void DestroyQueue::Clear() { Queue().clear(); }

}  // namespace engine
