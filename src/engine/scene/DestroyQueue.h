#pragma once

namespace engine {

class Component;
class GameObject;

// The objects and components Destroy was called on during the frame, torn down at its end. Also
// tears objects down at once for scene unloads and shutdown. Main thread only.
class DestroyQueue {
public:
    static void Push(GameObject& object);
    static void Push(Component& component);
    // Tears down everything queued, including what the teardown itself queues.
    static void Flush();
    // OnDisable for the whole hierarchy, then OnDestroy, routines stopped, then freed.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static bool Empty();
    static void Clear();
};

}  // namespace engine
