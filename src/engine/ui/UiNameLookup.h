#pragma once

#include <string_view>

#include "engine/input/ScriptedInput.h"

namespace engine::ui {

// Finds an interface object by its name for scripts: the first one shown (active in the hierarchy,
// under a canvas), the pixel at the middle of its rectangle, and whether a press there would reach it
// (the top-most element under that pixel is the object or inside it).
class UiNameLookup {
public:
    static ScriptedInput::NamedObject Find(std::string_view name);
    // Makes scripts' named steps ask Find.
    static void Install();
};

}  // namespace engine::ui
