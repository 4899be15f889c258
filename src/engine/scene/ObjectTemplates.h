#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Object templates by name: a function that fills a fresh object (components, children) the way a
// designer would lay out a reusable object. Static, main thread only.
class ObjectTemplates {
public:
    using Fill = std::function<void(GameObject&)>;

    // Registers (or replaces) a template.
    static void Register(std::string name, Fill fill);
    static bool Has(std::string_view name);
    // Forgets every template (tests).
    static void Clear();

private:
    friend GameObject& Instantiate(const std::string& templateName, GameObject* parent);
    static const Fill* Find(std::string_view name);
};

// A new object named after the template, filled by it, at the top of the active scene or under
// `parent`. Its components wake up (Awake, OnEnable) once the whole fill is done. An unknown name
// is logged as an error and gives an empty object of that name, so callers never hold nothing.
GameObject& Instantiate(const std::string& templateName, GameObject* parent = nullptr);

}  // namespace engine
