#include "engine/input/UiHitTest.h"

#include "engine/input/Input.h"

namespace engine {

namespace {

UiHitTest::Query& Installed() {
    static UiHitTest::Query query;
    return query;
}

}  // namespace

void UiHitTest::Install(Query query) { Installed() = std::move(query); }

bool UiHitTest::IsInstalled() { return static_cast<bool>(Installed()); }

bool UiHitTest::IsOverUi(glm::vec2 point) {
    // A copy, so a query that replaces itself while it answers stays alive until it returns.
    const Query query = Installed();
    return query ? query(point) : false;
}

bool UiHitTest::IsPointerOverUi() { return IsOverUi(Input::PointerPosition()); }

}  // namespace engine
