/*
 * Checks a list that keeps row objects only for the items in view and reuses them while scrolling.
 * Rows are 100 high in a viewport of 500, so at most six are seen at once. The list is bound to
 * the store in SetUp, so the tests change the store and then read the row names, which stand for
 * the items shown.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ItemStore.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::GameObject;
using engine::ui::ItemStore;
using engine::ui::RectTransform;
using engine::ui::RecyclingListView;

class RecyclingListViewTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        RectTransform& viewport = MakeRect(canvas.gameObject(), "list", 300, 500);
        scroll = &viewport.gameObject().AddComponent<engine::ui::ScrollView>();
        content = &MakeRect(viewport.gameObject(), "content", 300, 0);
        scroll->content = content;
        list = &viewport.gameObject().AddComponent<RecyclingListView>();
        list->rowHeight = 100;
        // Counts new objects only, which lets a test tell a reused row from a fresh one.
        list->createRow = [this](RectTransform& parent) {
            ++created;
            return &MakeRect(parent.gameObject(), "row", 0, 0).gameObject();
        };
        list->updateRow = [this](GameObject& row, int index) { row.SetName(store.At(index)); };
        // Comes last, when the row height and both callbacks are in place.
        list->Bind(store);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (int i = 0; i < list->VisibleCount(); ++i) names.push_back(list->GetVisible(i)->root->Name());
        return names;
    }

    // The end is left out: Names(0, 3) gives #0, #1 and #2.
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i) names.push_back("#" + std::to_string(i));
        return names;
    }

    engine::ui::ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    RecyclingListView* list = nullptr;
    ItemStore<std::string> store;
    int created = 0;
};

TEST_F(RecyclingListViewTest, KeepsRowsOnlyForTheItemsInView) {
    store.Reset(Names(0, 100));
    EXPECT_EQ(list->ItemCount(), 100);
    EXPECT_EQ(list->ContentHeight(), 100 * 100);
    // Five rows fill the 500 units; the sixth begins right at the lower edge and still counts as
    // in view.
    EXPECT_THAT(Shown(), ::testing::ElementsAre("#0", "#1", "#2", "#3", "#4", "#5"));

    // The offset becomes 10000 - 500 = 9500, so #95 is the first row, and no item is left for a
    // sixth.
    scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom
    list->UpdateRows();
    EXPECT_THAT(Shown(), ::testing::ElementsAre("#95", "#96", "#97", "#98", "#99"));
    EXPECT_EQ(created, 6);  // rows were reused, not made anew
}

TEST_F(RecyclingListViewTest, InsertingAtTheStartKeepsTheSameItemsInView) {
    store.Reset(Names(10, 30));
    // Item 4 is "#14" because the names start at 10; the offset is now 400.
    list->ScrollToItem(4);
    const auto before = Shown();
    ASSERT_EQ(before.front(), "#14");

    store.InsertAtStart(Names(0, 10));
    EXPECT_EQ(list->ItemCount(), 30);
    EXPECT_EQ(Shown(), before);
    // Ten new rows of 100 above the view move the offset from 400 to 1400, which keeps the same
    // items in place.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 1400.0f);
}

TEST_F(RecyclingListViewTest, InsertingAtTheEndLeavesTheViewAndAResetGoesToTheTop) {
    store.Reset(Names(0, 3));
    EXPECT_EQ(list->VisibleCount(), 3);
    store.InsertAtEnd(Names(3, 20));
    EXPECT_THAT(Shown(), ::testing::ElementsAre("#0", "#1", "#2", "#3", "#4", "#5"));
    // Scrolls away from the top first, so that the reset has an offset to undo.
    list->ScrollToItem(10);
    store.Reset({"only"});
    EXPECT_THAT(Shown(), ::testing::ElementsAre("only"));
    EXPECT_EQ(list->ScrollOffset(), 0.0f);
}

}  // namespace
