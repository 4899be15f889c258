#pragma once

#include <memory>

namespace engine {

// A weak handle to a GameObject or a component: answers the object while it lives and null once it
// has been destroyed (at the end of the frame in which Destroy was called). Cheap to copy. T must
// offer LifeToken(), as GameObject and Component do.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: a null handle reads naturally as `Ref<T> r = nullptr`
    Ref(T* target) : _target(target) {  // NOLINT: implicit, like taking a pointer
        if (target) _token = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    // A handle to a base class of T (a component handle as a Ref<Component>, for example).
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _target(other.Get()) {  // NOLINT
        if (_target) _token = _target->LifeToken();
    }

    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    // The target; only for a handle known to be live.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        _target = nullptr;
        _token.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _token;
};

}  // namespace engine
