#pragma once

namespace engine::ui {

// What a component tells the layouts about the size its object would like, per axis (0 across, 1
// up). A negative value means "no opinion". Several sources on one object: the highest priority
// with an opinion wins, and among equals the largest value.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float MinSize(int /*axis*/) const { return -1.0f; }
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int /*axis*/) const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine::ui
