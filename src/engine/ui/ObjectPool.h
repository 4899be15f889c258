#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

// A store of reusable items with the four actions of its owner: create a new item, prepare one
// that is taken (get), put one away (release; typically moved under an inactive holder object) and
// dispose of one (destroy). Released items wait for reuse up to `maxSize`; beyond that they are
// destroyed. Items that know when they die (components, objects) are watched: one destroyed while
// it waits is skipped, never handed out. Main thread only.
template <class T>
class ObjectPool {
public:
    struct Actions {
        std::function<T*()> create;
        std::function<void(T&)> onGet;
        std::function<void(T&)> onRelease;
        std::function<void(T&)> onDestroy;
    };

    // `initialCapacity` is room reserved for waiting items; none are made ahead. With
    // `collectionCheck`, releasing an item that is already waiting is refused (logged).
    ObjectPool(Actions actions, int initialCapacity = 10, int maxSize = 10000, bool collectionCheck = true)
        : _actions(std::move(actions)), _maxSize(std::max(1, maxSize)), _collectionCheck(collectionCheck) {
        _inactive.reserve(static_cast<std::size_t>(std::max(0, initialCapacity)));
    }
    ~ObjectPool() { Clear(); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A waiting item, or a new one; nullptr (logged) when the create action gives none.
    T* Get() {
        T* item = nullptr;
        while (!_inactive.empty() && !item) {
            Entry entry = _inactive.back();
            _inactive.pop_back();
            if (entry.Alive()) {
                item = entry.item;
            } else {
                --_countAll;  // destroyed behind the pool's back
            }
        }
        if (!item) {
            item = _actions.create ? _actions.create() : nullptr;
            if (!item) {
                Log::Error("[ObjectPool] The create action gave no item");
                return nullptr;
            }
            ++_countAll;
        }
        if (_actions.onGet) _actions.onGet(*item);
        return item;
    }

    void Release(T* item) {
        if (!item) return;
        if (_collectionCheck && std::any_of(_inactive.begin(), _inactive.end(),
                                            [item](const Entry& e) { return e.item == item; })) {
            Log::Error("[ObjectPool] An item was released that is already in the pool");
            return;
        }
        if (_actions.onRelease) _actions.onRelease(*item);
        if (static_cast<int>(_inactive.size()) < _maxSize) {
            _inactive.push_back(MakeEntry(item));
        } else {
            --_countAll;
            if (_actions.onDestroy) _actions.onDestroy(*item);
        }
    }

    // Destroys every waiting item (items that are out stay out, and are no longer counted).
    void Clear() {
        std::vector<Entry> waiting;
        waiting.swap(_inactive);
        for (Entry& entry : waiting) {
            if (entry.Alive() && _actions.onDestroy) _actions.onDestroy(*entry.item);
        }
        _countAll = 0;
    }

    int CountInactive() const { return static_cast<int>(_inactive.size()); }
    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }
    int MaxSize() const { return _maxSize; }

private:
    struct Entry {
        T* item = nullptr;
        std::weak_ptr<const void> life;
        bool watched = false;
        bool Alive() const { return !watched || !life.expired(); }
    };

    static Entry MakeEntry(T* item) {
        if constexpr (requires(T & t) {
                          { t.LifeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
                      }) {
            return Entry{item, item->LifeToken(), true};
        } else {
            return Entry{item, {}, false};
        }
    }

    Actions _actions;
    int _maxSize;
    bool _collectionCheck;
    std::vector<Entry> _inactive;
    int _countAll = 0;
};

}  // namespace engine::ui
