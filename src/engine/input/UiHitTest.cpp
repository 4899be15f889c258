#include "engine/input/UiHitTest.h"

#include "engine/core/ServiceSlot.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

ServiceSlot<UiHitTest::Query>& Slot() {
    static ServiceSlot<UiHitTest::Query> slot;
    return slot;
}

}  // namespace

Subscription UiHitTest::Install(Query query) { return Slot().Install(std::move(query)); }

bool UiHitTest::IsInstalled() { return Slot().IsInstalled(); }

bool UiHitTest::IsOverUi(glm::vec2 point) {
    // A copy, so a query that uninstalls itself while it answers stays alive until it returns.
    const Query query = Slot().Get();
    return query ? query(point) : false;
}

bool UiHitTest::IsPointerOverUi() { return IsOverUi(Input::PointerPosition()); }

}  // namespace engine
