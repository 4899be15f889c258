#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Label;
class RectTransform;
}  // namespace engine::ui

// The error banner of the build controls ("Build limit reached for this turn"). Whoever showed it
// last is the one that hides it, unless forced.
class ErrorMessageUI : public engine::Component {
public:
    void Activate(const void* from, const std::string& message);
    void Deactivate(const void* from, bool force);
    bool Shown() const;
    const std::string& Message() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::Label> _text;
    engine::Ref<engine::ui::RectTransform> _frame;
    const void* _from = nullptr;
};
