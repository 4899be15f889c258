/*
 * Works out from the scroll offset which items are in view and gives each of them a row object
 * from a reused pool. Store notices enter through OnListChanged, which updates the item count and
 * offset, sizes the content and ends in UpdateRows; Start and LateUpdate run the same sizing and
 * row pass. The scroll position is not stored here: it is read from the content's
 * anchoredPosition, which ScrollView also moves. The order of _rows, shown rows first, is restored
 * at the end of UpdateRows, and GetVisible depends on it.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollView* RecyclingListView::View() const {
    if (ScrollView* view = scrollView.Get()) return view;
    return gameObject().GetComponent<ScrollView>();
}

RectTransform* RecyclingListView::Content() const {
    const ScrollView* view = View();
    return view ? view->content.Get() : nullptr;
}

float RecyclingListView::ViewHeight() const {
    const ScrollView* view = View();
    return view ? view->ViewBounds().h : 0.0f;
}

// Spacing lies between rows only, so the last stride gives one back: 3 rows of 80 with spacing 10
// take 90 * 3 - 10 = 260, plus the padding.
float RecyclingListView::ContentHeight() const {
    const float stride = rowHeight + spacing;
    return paddingTop + paddingBottom +
           (_itemCount > 0 ? stride * static_cast<float>(_itemCount) - spacing : 0.0f);
}

// The content is pinned by its top edge and y points up, so raising it by 100 means 100 units are
// scrolled off the top.
float RecyclingListView::ScrollOffset() const {
    const RectTransform* content = Content();
    return content ? content->anchoredPosition.y : 0.0f;
}

void RecyclingListView::ResizeContent() {
    RectTransform* content = Content();
    if (!content) return;
    // The content hangs from the top of the viewport and grows downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, ContentHeight()};
}

void RecyclingListView::OnListChanged(const ListChange& change) {
    RectTransform* content = Content();
    const float stride = rowHeight + spacing;
    switch (change.kind) {
        case ListChange::Kind::Reset:
            _itemCount = std::max(0, change.count);
            if (content) content->anchoredPosition.y = 0;
            break;
        case ListChange::Kind::InsertedAtStart:
            _itemCount += std::max(0, change.count);
            // What was in view moved down by the new rows: follow it.
            if (content)
                content->anchoredPosition.y += stride * static_cast<float>(std::max(0, change.count));
            break;
        case ListChange::Kind::InsertedAtEnd:
            _itemCount += std::max(0, change.count);
            break;
    }
    // An insertion at the start gives the old items new indices and a reset may replace them, so
    // no row can be trusted to show its index still.
    _rebindAll = true;
    ResizeContent();
    UpdateRows();
}

int RecyclingListView::VisibleCount() const {
    return static_cast<int>(std::count_if(
        _rows.begin(), _rows.end(), [](const ViewsHolder& row) { return row.itemIndex >= 0 && row.root; }));
}

// The index counts shown rows from the top, not items. The pointer leads into _rows, which
// UpdateRows may reorder or reallocate, so do not keep it across calls.
const RecyclingListView::ViewsHolder* RecyclingListView::GetVisible(int index) const {
    if (index < 0 || index >= VisibleCount()) return nullptr;
    return &_rows[static_cast<std::size_t>(index)];
}

void RecyclingListView::Refresh() {
    _rebindAll = true;
    UpdateRows();
}

void RecyclingListView::ScrollToItem(int itemIndex) {
    RectTransform* content = Content();
    if (!content || _itemCount == 0) return;
    itemIndex = std::clamp(itemIndex, 0, _itemCount - 1);
    // The furthest scroll leaves the content's end at the bottom of the view. With 10 rows of 80
    // in a view of 400 that is 400, so asking for item 7 (560) stops at 400.
    const float maxOffset = std::max(0.0f, ContentHeight() - ViewHeight());
    content->anchoredPosition.y =
        std::clamp(paddingTop + (rowHeight + spacing) * static_cast<float>(itemIndex), 0.0f, maxOffset);
    UpdateRows();
}

void RecyclingListView::UpdateRows() {
    RectTransform* content = Content();
    if (!content) return;
    // Rows whose object has been destroyed go first, since the binding below dereferences root
    // unchecked.
    std::erase_if(_rows, [](const ViewsHolder& row) { return !row.root; });
    const float stride = std::max(1.0f, rowHeight + spacing);
    const float offset = ScrollOffset();
    // With no items this range stays empty: the binding loop does not run and the rows all become
    // spare.
    int first = 0, last = -1;
    if (_itemCount > 0) {
        // With stride 80, no padding, a view of 400 and offset 100, first is floor(1.25) = 1 and
        // last is floor(6.25) = 6. The clamps hold the range to real items when the offset lies in
        // the padding or past an end.
        first = std::clamp(static_cast<int>(std::floor((offset - paddingTop) / stride)), 0, _itemCount - 1);
        last = std::clamp(static_cast<int>(std::floor((offset + ViewHeight() - paddingTop) / stride)), first,
                          _itemCount - 1);
    }
    // Rows whose item left the view (or all of them, to be bound again) become spare.
    for (ViewsHolder& row : _rows) {
        if (row.itemIndex < first || row.itemIndex > last || _rebindAll) row.itemIndex = -1;
    }
    for (int item = first; item <= last; ++item) {
        auto shown = std::find_if(_rows.begin(), _rows.end(),
                                  [&](const ViewsHolder& r) { return r.itemIndex == item; });
        // A row that keeps its item is neither moved nor filled again, so updateRow runs only when
        // a row takes an item or after a full rebind.
        if (shown != _rows.end()) continue;
        auto spare =
            std::find_if(_rows.begin(), _rows.end(), [](const ViewsHolder& r) { return r.itemIndex < 0; });
        if (spare == _rows.end()) {
            GameObject* made = createRow ? createRow(*content) : nullptr;
            if (!made) {
                Log::Error("[RecyclingListView] The create-row hook gave no row");
                // Items left without a row are tried again at the next UpdateRows.
                break;
            }
            if (made->Parent() != &content->gameObject()) made->SetParent(&content->gameObject());
            if (!RectTransform::Of(*made)) made->AddComponent<RectTransform>();
            _rows.push_back(ViewsHolder{Ref<GameObject>(made), -1});
            // push_back may have moved the vector's storage, so the iterator is taken afresh.
            spare = _rows.end() - 1;
        }
        spare->itemIndex = item;
        GameObject& row = *spare->root.Get();
        RectTransform& rect = *RectTransform::Of(row);
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, rowHeight};
        // Rows hang from the content's top, hence the minus: item 2 with stride 90 and paddingTop
        // 10 sits at -190.
        rect.anchoredPosition = {0, -(paddingTop + stride * static_cast<float>(item))};
        if (!row.ActiveSelf()) row.SetActive(true);
        if (updateRow) updateRow(row, item);
    }
    // Hiding waits until binding is done, so a row that is reused in this pass is not switched off
    // and on again.
    for (ViewsHolder& row : _rows) {
        if (row.itemIndex < 0 && row.root && row.root->ActiveSelf()) row.root->SetActive(false);
    }
    std::stable_sort(_rows.begin(), _rows.end(), [](const ViewsHolder& a, const ViewsHolder& b) {
        if ((a.itemIndex < 0) != (b.itemIndex < 0)) return b.itemIndex < 0;
        return a.itemIndex < b.itemIndex;
    });
    _rebindAll = false;
}

void RecyclingListView::Start() {
    _initialized = true;
    ResizeContent();
    UpdateRows();
}

void RecyclingListView::LateUpdate() {
    ResizeContent();
    UpdateRows();
}

}  // namespace engine::ui
