#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/io/CsvReader.h"
#include "engine/scene/Component.h"
#include "text/CompositeFormat.h"
#include "text/LanguageTable.h"

// The game's one localisation service: a long-lived component holding the table of the current
// language, with the static text lookup every player-visible text goes through. It picks the start
// language from the stored choice or the device language, switches languages at run time (one switch
// at a time) and tells every localised view through LanguageChanged.
class LanguagesManager : public engine::Component {
public:
    using LocalizationRecord = LanguageTable::Record;

    // The hyphenation pattern set of one language.
    struct HyphData {
        int language = 0;
        std::string asset;  // the set's name for the text renderer (see HyphenationHook)
    };

    // Reads a packaged text document by its path inside the content ("/Languages/English.csv");
    // nullopt when it cannot be read.
    using TableReader = std::function<engine::Task<std::optional<std::string>>(std::string path)>;

    static constexpr std::string_view TEMPLATE_NAME = "Languages Manager";
    static constexpr std::string_view SELECTED_LANGUAGE = "SELECTED_LANGUAGE";

    static const std::vector<engine::CsvReader::Column<LocalizationRecord>>& LocalizationMap() {
        return LanguageTable::ColumnMap();
    }
    // "/Languages/" + name + ".csv".
    static std::string TablePath(int language);

    // Registers the "Languages Manager" object template and the start-up hook that creates it.
    static void RegisterTemplate();
    // The start-up hook: creates the service from its template and keeps it across scene loads.
    static void Initialize();

    // The text of a key, formatted with the arguments by position when any are given ("{0}" is the
    // first). The empty text for an empty key; the key itself when no table has it (or no service
    // runs); without arguments the text as it stands. A text whose placeholders do not fit the
    // arguments is logged and answered unformatted.
    static std::string Localize(const std::string& key) { return LocalizeWith(key, {}); }
    template <typename First, typename... Rest>
    static std::string Localize(const std::string& key, const First& first, const Rest&... rest) {
        return LocalizeWith(key, {CompositeFormat::Argument(first), CompositeFormat::Argument(rest)...});
    }
    static std::string LocalizeWith(const std::string& key, const std::vector<std::string>& arguments);

    // The settings' language list asks for a switch. False without a service or for a language we have
    // no table for (Chinese variants count as ChineseSimplified). True when the switch starts, or, with
    // one already running, when it is queued to follow it (the newest request wins).
    static bool LanguageChangeRequest(int language);
    // Chinese variants all count as ChineseSimplified.
    static bool IsCurrentLanguage(int language);
    // The language whose table is loaded; English when no service runs.
    static int currentLanguage();
    // A table has been loaded (or, when none can be, the service gave up and shows keys). Never cleared
    // while the program runs.
    static bool Initialized();
    // Raised after every table that has loaded, once per switch.
    static engine::Event<> LanguageChanged;

    // Tests and tools: where tables are read from (empty: the packaged content).
    static void SetTableReader(TableReader reader);
    // Forgets the class-wide state: Initialized, the table reader, LanguageChanged's handlers (tests).
    static void Reset();

    // Template data: pattern sets by language; a language without an entry keeps the current patterns.
    std::vector<HyphData> hyphDatas;

    // Starts a switch, or, while one runs, remembers this one to run after it.
    void SwitchLanguage(int language, std::optional<HyphData> patterns);
    bool IsSwitching() const { return _switch.IsRunning(); }
    const HyphData* FindHyphData(int language) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Request {
        int language;
        std::optional<HyphData> patterns;
    };

    // Runs the switch and then the requests that came in meanwhile; after a failed first load it falls
    // back to English so that start-up never waits for ever.
    engine::Task<> SwitchLanguageAsync(int language, std::optional<HyphData> patterns);
    // One table: on success it replaces the current one; on failure nothing changes.
    engine::Task<bool> LoadTableAsync(int language, std::optional<HyphData> patterns, bool storeChoice);
    void AnnounceChange();
    std::optional<HyphData> PatternsFor(int language) const;

    LanguageTable::Strings _strings;
    int _currentLanguage = 10;
    bool _tableLoaded = false;
    std::optional<Request> _pending;
    engine::RoutineHandle _switch;
    // This service as the one the static lookups reach, and as the model's text lookup.
    engine::Subscription _installed;
    engine::Subscription _localizerHook;
};
