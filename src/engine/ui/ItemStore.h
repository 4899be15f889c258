/*
 * Owns a list's items and announces each replacement or insertion through one event. Every
 * operation alters the vector first and raises the event afterwards, so a listener that reads the
 * store sees the new contents.
 */
#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/ui/ListChange.h"

namespace engine::ui {

// The item models behind a recycling list, with a change notice the list listens to.
template <class T>
class ItemStore {
public:
    Event<const ListChange&> changed;

    void Reset(std::vector<T> items) {
        _items = std::move(items);
        // For a reset, the count is the new total; for the insertions below it is only the number
        // added.
        changed.Raise(ListChange{ListChange::Kind::Reset, static_cast<int>(_items.size())});
    }
    void InsertAtStart(std::vector<T> items) {
        const int count = static_cast<int>(items.size());
        // Existing items move up by `count`: after 3 are put in front, the old item 0 is item 3.
        // Indices and references held from before no longer fit.
        _items.insert(_items.begin(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        changed.Raise(ListChange{ListChange::Kind::InsertedAtStart, count});
    }
    void InsertAtEnd(std::vector<T> items) {
        const int count = static_cast<int>(items.size());
        _items.insert(_items.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        changed.Raise(ListChange{ListChange::Kind::InsertedAtEnd, count});
    }
    // Tells the list that items changed in place.
    void NotifyChanged() { changed.Raise(ListChange{ListChange::Kind::Reset, Count()}); }

    int Count() const { return static_cast<int>(_items.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    // Out of range: logged, and a default item.
    const T& At(int index) const {
        if (!Contains(index)) {
            Log::Error("[ItemStore] No item " + std::to_string(index) + " of " + std::to_string(Count()));
            // One default item per T, shared by all bad lookups, so the returned reference stays
            // valid; T must be default constructible.
            static const T none{};
            return none;
        }
        return _items[static_cast<std::size_t>(index)];
    }
    const std::vector<T>& Items() const { return _items; }

private:
    std::vector<T> _items;
};

}  // namespace engine::ui
