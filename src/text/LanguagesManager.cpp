/*
 * Holds the current language's strings and answers text lookups through static methods that go to
 * the installed service. Awake installs the service, hooks it into Localizer and starts the first
 * switch; later switches come from LanguageChangeRequest. Both end in SwitchLanguage, which runs
 * one coroutine at a time and parks a newer request until the running load is done. A load
 * replaces strings, language and hyphenation together, after the new table has parsed, and then
 * tells the listeners.
 */
#include "text/LanguagesManager.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "model/Localizer.h"
#include "text/DeviceLanguage.h"
#include "text/HyphenationHook.h"
#include "text/Languages.h"

engine::Event<> LanguagesManager::LanguageChanged;

namespace {

// The live service; a second one stands in for the first while it lives.
engine::ServiceSlot<LanguagesManager*>& Instance() {
    static engine::ServiceSlot<LanguagesManager*> slot;
    return slot;
}
// Becomes true after the first loaded table, or once start-up has given up on loading one. While
// false, a failed load may fall back to English.
bool g_initialized = false;

// An empty reader means tables come from the content files; a set one takes over every table read.
LanguagesManager::TableReader& Reader() {
    static LanguagesManager::TableReader reader;
    return reader;
}

// Every table language names its own pattern set, so a language never inherits another's rules; the
// renderer knows that Turkish has no patterns and that Chinese, Japanese and Korean need none.
std::vector<LanguagesManager::HyphData> DefaultPatterns() {
    std::vector<LanguagesManager::HyphData> patterns;
    for (int language : Languages::Supported()) patterns.push_back({language, Languages::Name(language)});
    return patterns;
}

}  // namespace

std::string LanguagesManager::TablePath(int language) {
    return "/Languages/" + Languages::Name(language) + ".csv";
}

void LanguagesManager::RegisterTemplate() {
    engine::ObjectTemplates::Register(std::string(TEMPLATE_NAME), [](engine::GameObject& object) {
        object.AddComponent<LanguagesManager>().hyphDatas = DefaultPatterns();
    });
    engine::StartupHooks::BeforeFirstScene(&LanguagesManager::Initialize);
}

void LanguagesManager::Initialize() {
    engine::GameObject& service = engine::Instantiate(std::string(TEMPLATE_NAME));
    engine::SceneManager::DontDestroyOnLoad(service);
}

// Falls back step by step instead of failing: no service or an unknown key gives the key itself,
// and a text that does not format gives the raw text. Without arguments the text skips Format, so
// "{{" stays doubled.
std::string LanguagesManager::LocalizeWith(const std::string& key,
                                           const std::vector<std::string>& arguments) {
    if (key.empty()) return {};
    const LanguagesManager* instance = Instance().Get();
    if (instance == nullptr) return key;
    const auto found = instance->_strings.find(key);
    if (found == instance->_strings.end()) return key;
    const std::string& value = found->second;
    if (arguments.empty()) return value;
    if (std::optional<std::string> formatted = CompositeFormat::Format(value, arguments)) return *formatted;
    engine::Log::Error("Something wrong with locale [" + key + "] and its arguments");
    return value;
}

// True means the request was accepted, not that the table has loaded, since the load may still be
// running or waiting. Numbers without a table are refused here rather than turned into English as
// in Awake: 41 is taken as 40, 42 gives false.
bool LanguagesManager::LanguageChangeRequest(int language) {
    LanguagesManager* instance = Instance().Get();
    if (instance == nullptr) return false;
    const int folded = Languages::FoldChinese(language);
    if (!Languages::IsSupported(folded)) return false;
    instance->SwitchLanguage(folded, instance->PatternsFor(folded));
    return true;
}

bool LanguagesManager::IsCurrentLanguage(int language) {
    // The argument is folded first, so asking for 6 or 41 is true while 40 is current.
    return Languages::FoldChinese(language) == currentLanguage();
}

int LanguagesManager::currentLanguage() {
    const LanguagesManager* instance = Instance().Get();
    return instance != nullptr ? instance->_currentLanguage : Languages::English;
}

bool LanguagesManager::Initialized() { return g_initialized; }

void LanguagesManager::SetTableReader(TableReader reader) { Reader() = std::move(reader); }

// Clears the static state alone; an installed service stays until its OnDestroy.
void LanguagesManager::Reset() {
    g_initialized = false;
    Reader() = nullptr;
    LanguageChanged.Clear();
}

const LanguagesManager::HyphData* LanguagesManager::FindHyphData(int language) const {
    for (const HyphData& data : hyphDatas) {
        if (data.language == language) return &data;
    }
    return nullptr;
}

// Returns a copy, so a parked request or a running coroutine holds no pointer into hyphDatas.
std::optional<LanguagesManager::HyphData> LanguagesManager::PatternsFor(int language) const {
    const HyphData* found = FindHyphData(language);
    return found ? std::optional<HyphData>(*found) : std::nullopt;
}

void LanguagesManager::Awake() {
    if (Instance().IsInstalled()) {
        engine::Log::Warning("[LanguagesManager] A second service replaces the first");
    }
    _installed = Instance().Install(this);
    _localizerHook = Localizer::InstallHook([](const std::string& key) { return Localize(key); });

    // A stored number from an older or damaged install must not name a table we do not ship.
    const int stored = engine::Preferences::GetInt(SELECTED_LANGUAGE, -1);
    // -1 stands for no stored choice and asks the device. Normalize then guarantees a language
    // with a table: a stored 41 becomes 40, a stored 99 becomes English.
    const int language = Languages::Normalize(stored == -1 ? DeviceLanguage::Current() : stored);
    SwitchLanguage(language, PatternsFor(language));
}

void LanguagesManager::OnDestroy() {
    // Undone in the reverse order of Awake: the hook that calls Localize goes before the service
    // it looks up.
    _localizerHook.Reset();
    _installed.Reset();
}

void LanguagesManager::SwitchLanguage(int language, std::optional<HyphData> patterns) {
    if (IsSwitching()) {
        // There is one waiting place, and a newer request overwrites it. If German and then Polish
        // are asked for while French loads, German is never loaded.
        _pending = Request{language, std::move(patterns)};
        return;
    }
    // SwitchLanguageAsync takes its parameters by value, so the coroutine owns its own copies and
    // does not depend on the lambda's captures.
    _switch = StartRoutine(
        [this, language, patterns = std::move(patterns)] { return SwitchLanguageAsync(language, patterns); });
}

engine::Task<> LanguagesManager::SwitchLanguageAsync(int language, std::optional<HyphData> patterns) {
    for (;;) {
        const bool loaded = co_await LoadTableAsync(language, patterns, true);
        // After start-up a failed load needs no fallback, because the previous table is still in
        // place.
        if (!loaded && !g_initialized) {
            // Start-up waits for the first table; English is the one every build ships.
            bool fallback = false;
            // English is loaded with storeChoice off, so the fallback does not overwrite the saved
            // choice and the next start tries the wanted language again.
            if (language != Languages::English) {
                engine::Log::Warning("[LanguagesManager] Falling back to English");
                fallback =
                    co_await LoadTableAsync(Languages::English, PatternsFor(Languages::English), false);
            }
            if (!fallback) {
                engine::Log::Error(
                    "[LanguagesManager] No language table could be loaded; texts show their keys");
                // Set even without a table, so code waiting on Initialized() is not held up for
                // good.
                g_initialized = true;
                AnnounceChange();
            }
        }
        // Taking the request empties the place, so one that arrives during the next load is seen
        // on the following pass.
        std::optional<Request> next = std::exchange(_pending, std::nullopt);
        // The language number alone is not enough: before any table has loaded it may match
        // although there are no strings, so the request must still run.
        if (!next || (next->language == _currentLanguage && _tableLoaded)) break;
        language = next->language;
        patterns = std::move(next->patterns);
    }
}

// Changes no state until the text has been read and parsed; each failure returns false and leaves
// the old strings, language and preference as they were.
engine::Task<bool> LanguagesManager::LoadTableAsync(int language, std::optional<HyphData> patterns,
                                                    bool storeChoice) {
    const std::string name = Languages::Name(language);
    if (name.empty()) {
        engine::Log::Error("[LanguagesManager] No table for language number [" + std::to_string(language) +
                           "]");
        co_return false;
    }
    const std::string path = TablePath(language);
    // Named, not a temporary inside the co_await: g++ 12 mishandles temporaries of a conditional there.
    engine::Task<std::optional<std::string>> read;
    if (Reader()) {
        read = Reader()(path);
    } else {
        read = engine::Files::ReadContentTextAsync(path);
    }
    std::optional<std::string> text;
    // A reader can fail by throwing or by returning nothing; both are logged and end as false, so
    // the caller has one case to handle.
    try {
        text = co_await read;
    } catch (const std::exception& error) {
        engine::Log::Error("Android => Failed to load language file: " + path + " (" + error.what() + ")");
        co_return false;
    }
    if (!text) {
        engine::Log::Error("Android => Failed to load language file: " + path);
        co_return false;
    }
    std::optional<LanguageTable::Strings> strings = LanguageTable::Parse(*text, name);
    if (!strings) co_return false;

    _strings = std::move(*strings);
    _currentLanguage = language;
    _tableLoaded = true;
    // Without patterns for the language the hook is not called and keeps its former set.
    if (patterns) HyphenationHook::MakeCurrent(patterns->asset);
    engine::Log::Info("Language switched to [" + name + "]");
    if (storeChoice) {
        engine::Preferences::SetInt(SELECTED_LANGUAGE, language);
        engine::Preferences::Save();
    }
    // Set before the announcement, so a listener that asks Initialized() already gets true, along
    // with the new strings and language.
    g_initialized = true;
    AnnounceChange();
    co_return true;
}

void LanguagesManager::AnnounceChange() {
    // Cached words first, so views that refresh on LanguageChanged read names in the new language.
    Localizer::LanguageChanged().Raise();
    LanguageChanged.Raise();
}
