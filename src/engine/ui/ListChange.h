#pragma once

namespace engine::ui {

// What happened to the items of a list: every item replaced, or `count` items put in front of or
// after the ones there were.
struct ListChange {
    enum class Kind { Reset, InsertedAtStart, InsertedAtEnd };
    Kind kind = Kind::Reset;
    int count = 0;
};

}  // namespace engine::ui
