#pragma once

// The laid-out text in one include: the glyph quads, the result and the layouter.
#include "engine/ui/text/LaidGlyph.h"
#include "engine/ui/text/TextLayoutResult.h"
#include "engine/ui/text/TextLayouter.h"
