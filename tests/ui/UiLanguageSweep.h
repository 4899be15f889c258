#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/TempFolder.h"
#include "text/HyphenationHook.h"
#include "text/Languages.h"
#include "text/LanguagesManager.h"

namespace ui_test {

// The game's real language tables, one after another, for tests that check an interface in every
// language (with UiLayoutCheck): the language service runs on the shipped tables of the content
// folder (COLONY_CONTENT_DIR unless the test set another), read at once instead of on a worker, and
// labels made after a switch take that language's text, glyphs and line breaking. The choice is
// stored in a preferences folder of its own. Needs an active scene; objects built before a switch
// keep their old texts, so build the interface after it.
class UiLanguageSweep {
public:
    UiLanguageSweep() {
        engine::Preferences::SetFolder(_prefs.Path());
        engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
        LanguagesManager::SetTableReader([](std::string path) { return ReadNow(std::move(path)); });
    }
    ~UiLanguageSweep() {
        if (_service) engine::Destroy(*_service.Get());
        LanguagesManager::Reset();
        HyphenationHook::Reset();
        engine::Preferences::SetFolder({});
    }
    UiLanguageSweep(const UiLanguageSweep&) = delete;
    UiLanguageSweep& operator=(const UiLanguageSweep&) = delete;

    // Every language the game ships, in the service's order.
    static const std::vector<int>& Languages() { return Languages::Supported(); }
    static std::string Name(int language) { return Languages::Name(language); }
    // The languages whose texts run longest or break differently: the ones a short check covers.
    static std::vector<int> Hardest() {
        return {Languages::German, Languages::Ukrainian, Languages::Japanese, Languages::English};
    }

    // Makes the language current with its table loaded; false when that did not happen within a few
    // frames (the reason is in the log).
    bool Switch(int language) {
        if (!_service) {
            LanguagesManager::RegisterTemplate();
            engine::GameObject& made = engine::Instantiate(std::string(LanguagesManager::TEMPLATE_NAME));
            engine::SceneManager::DontDestroyOnLoad(made);
            _service = made;
        }
        (void)LanguagesManager::LanguageChangeRequest(language);
        const LanguagesManager* service = _service->GetComponent<LanguagesManager>();
        for (int frame = 0; frame < 20; ++frame) {
            if (service && !service->IsSwitching() && LanguagesManager::IsCurrentLanguage(language))
                return HyphenationHook::Current() == Name(Languages::FoldChinese(language));
            engine::World::Frame();
        }
        return false;
    }

private:
    static engine::Task<std::optional<std::string>> ReadNow(std::string path) {
        co_return engine::Files::ReadContentText(path);
    }

    TempFolder _prefs;
    engine::Ref<engine::GameObject> _service;
};

}  // namespace ui_test
