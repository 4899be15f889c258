#pragma once

#include <functional>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ItemStore.h"
#include "engine/ui/ListChange.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;
class ScrollView;

// A vertical scrolling list of any length that keeps only the rows in view (plus one) as objects
// and rebinds them as the list scrolls. Rows are of one height. The owner supplies two hooks: one
// that creates a row object under the content, one that fills a row for an item index. Items
// inserted at the start do not move what the player is looking at.
class RecyclingListView : public Component {
public:
    // One row object and the item it shows.
    struct ViewsHolder {
        Ref<GameObject> root;
        int itemIndex = -1;
    };

    Ref<ScrollView> scrollView;  // defaults to the ScrollView on the same object
    float rowHeight = 80;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;

    std::function<GameObject*(RectTransform& content)> createRow;
    std::function<void(GameObject& row, int itemIndex)> updateRow;

    // Follows an item store's change notices until the list or the store goes.
    template <class T>
    void Bind(ItemStore<T>& store) {
        _binding = store.changed.Subscribe([this](const ListChange& change) { OnListChanged(change); });
        OnListChanged(ListChange{ListChange::Kind::Reset, store.Count()});
    }
    void OnListChanged(const ListChange& change);

    int ItemCount() const { return _itemCount; }
    bool IsInitialized() const { return _initialized; }
    // Rows showing an item now, top to bottom.
    int VisibleCount() const;
    const ViewsHolder* GetVisible(int index) const;
    // Rebinds every visible row (items changed in place).
    void Refresh();
    // Scrolls so that the item's row is at the top of the view (as far as the content allows).
    void ScrollToItem(int itemIndex);
    // The scroll offset from the top of the content, in canvas units.
    float ScrollOffset() const;
    float ContentHeight() const;
    // Brings the rows in line with the scroll position at once.
    void UpdateRows();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The scroll view set, else the one on the same object.
    ScrollView* View() const;
    RectTransform* Content() const;
    float ViewHeight() const;
    void ResizeContent();

    int _itemCount = 0;
    bool _initialized = false;
    bool _rebindAll = false;
    std::vector<ViewsHolder> _rows;  // visible first (sorted by item), then spare ones (itemIndex -1)
    Subscription _binding;
};

}  // namespace engine::ui
