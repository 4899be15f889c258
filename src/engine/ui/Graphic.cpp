/*
 * Gives each graphic its rectangle through the sibling RectTransform and a default hit test that
 * accepts that whole rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::HitsLocalPoint(Vec2 local) const {
    const RectTransform* rect = rectTransform();
    return rect && rect->GetRect().Contains(local);
}

}  // namespace engine::ui
