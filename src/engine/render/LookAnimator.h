#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Material;

// Moves the animated parts of a look (a construction puff, falling rubble) over its lifetime and
// then destroys the look's object, so effects end by themselves. Each track changes one child
// object: it rises, spins about the vertical axis, grows or shrinks, and fades out. Looping (for
// review galleries) starts over instead of ending.
class LookAnimator : public Component {
public:
    struct Track {
        std::size_t child = 0;       // index among the object's children
        glm::vec3 rise{0.0f};        // movement over the whole lifetime
        float spin = 0.0f;           // degrees per second about y
        glm::vec2 grow{1.0f, 1.0f};  // scale at the start and at the end
        bool fade = false;
        std::vector<std::shared_ptr<Material>> materials;  // this object's own copies, when it fades
        glm::vec3 startPosition{0.0f};
        glm::vec3 startScale{1.0f};
        float startYaw = 0.0f;
        std::vector<float> startAlpha;
    };

    explicit LookAnimator(float lifetime) : _lifetime(lifetime > 0.01f ? lifetime : 0.01f) {}

    void AddTrack(Track track) { _tracks.push_back(std::move(track)); }
    void SetLooping(bool looping) { _looping = looping; }
    // Jumps to a point of the lifetime (seconds), applied at once.
    void Seek(float seconds);

    float Lifetime() const { return _lifetime; }
    float Elapsed() const { return _elapsed; }

protected:
    void Update() override;

private:
    void Apply();

    float _lifetime;
    float _elapsed = 0.0f;
    bool _looping = false;
    std::vector<Track> _tracks;
};

}  // namespace engine
