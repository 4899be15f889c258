/*
 * Walks a content folder in six steps and gathers the faults it meets as lines of text, going on
 * after a fault instead of stopping. The steps append to one shared list, so the report follows
 * their order. Earlier steps also leave data for later ones: the catalogue step keeps its raw
 * text, look keys and icon names, which the look, language and icon steps compare with what they
 * read. The language step in turn keeps the English texts, whose sprite tags the icon step looks
 * up.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

#include "engine/core/EnumTraits.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/LookLibrary.h"
#include "engine/ui/text/IconAtlas.h"
#include "model/Game.h"
#include "model/LevelDescription.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/CatalogueLoader.h"
#include "session/LevelSetup.h"
#include "text/LanguageTable.h"
#include "text/LanguageTableCheck.h"

namespace fs = std::filesystem;

namespace {

// The files of one kind in a folder of the content, by name.
std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view extension) {
    // The extension includes its dot, as in ".json". Subfolders are not entered. A folder that
    // cannot be opened gives an empty list rather than an exception, because the iterator is built
    // with an error code.
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    // Directory order is unspecified, so without the sort the report could change its order from
    // one machine to the next.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Relative(const fs::path& file, const fs::path& folder) {
    // Works on the path text alone, without touching the disk, and gives forward slashes on every
    // platform, as in "levels/a.json".
    return file.lexically_relative(folder).generic_string();
}

// The level and shape readers start their faults with "[<name>] "; the report names the file first.
std::string FileFirst(const std::string& file, const std::string& fault) {
    // For the file "levels/a.json" the fault "[levels/a.json] bad size" becomes "levels/a.json:
    // bad size"; a fault without that exact tag is kept whole after the name.
    const std::string tag = "[" + file + "] ";
    return file + ": " + (fault.starts_with(tag) ? fault.substr(tag.size()) : fault);
}

// One run over a folder, with the problems found so far.
class Check {
public:
    explicit Check(fs::path folder) : _folder(std::move(folder)) {}

    // The order matters: Catalogue() fills _catalogueText, _templates and _icons for the steps
    // after it, and Languages() fills _texts for Icons(). The list is moved out at the end, so a
    // Check serves for one run.
    std::vector<std::string> Run() {
        Catalogue();
        Looks();
        Levels();
        Shapes();
        Languages();
        Icons();
        return std::move(_problems);
    }

private:
    void Problem(std::string line) { _problems.push_back(std::move(line)); }

    void Catalogue() {
        CatalogueLoader::Result result = CatalogueLoader::LoadFolder(_folder);
        for (const std::string& error : result.errors) Problem("catalogue.json: " + error);
        // What the other files must hold is taken from the text, so that a faulty catalogue still has
        // its looks and icons looked at.
        _catalogueText = engine::Files::ReadFile(_folder / "catalogue.json").value_or("");
        // Stands in for parts that are absent, so the lookups below need no branches of their own.
        // The references root, records and resources may point at it, so it has to outlive them.
        const engine::Json::Value none;
        std::optional<engine::Json::Value> json;
        // The depth is measured first, so text nested deeper than kMaxDepth never reaches the
        // parser. No look keys or icons are gathered then, but Languages() still searches the raw
        // text.
        if (engine::Json::NestingDepth(_catalogueText) <= kMaxDepth)
            json = engine::Json::Parse(_catalogueText, "catalogue.json");
        const engine::Json::Value& root = json && json->is_object() ? *json : none;
        for (const char* kind : {"buildings", "surfaces"}) {
            const engine::Json::Value& records = root.contains(kind) ? root[kind] : none;
            for (std::size_t i = 0; records.is_array() && i < records.size(); ++i) {
                // Gives for example "$.buildings[2].templates". A look key named by several
                // records is stored once for each, so a missing look is reported at every place
                // that names it.
                const std::string where = std::string("$.") + kind + "[" + std::to_string(i) + "].templates";
                for (const std::string& key :
                     engine::Json::Get<std::vector<std::string>>(records[i], "templates", {}))
                    _templates.emplace_back(key, where);
            }
        }
        const engine::Json::Value& resources = root.contains("resources") ? root["resources"] : none;
        for (std::size_t i = 0; resources.is_array() && i < resources.size(); ++i) {
            // A resource without an icon name is passed over here and adds nothing to the
            // cross-check.
            const std::string icon = engine::Json::Get<std::string>(resources[i], "resourceIcon", "");
            if (!icon.empty())
                _icons.emplace_back(icon, "$.resources[" + std::to_string(i) + "].resourceIcon");
        }
    }

    void Looks() {
        const std::vector<fs::path> files = FilesIn(_folder / "looks", ".json");
        // With no look file the loop below would compare no templates at all, so the empty folder
        // itself has to be a problem.
        if (files.empty()) Problem("looks: no look file");
        for (const fs::path& file : files) {
            const std::string name = Relative(file, _folder);
            std::optional<std::string> text = engine::Files::ReadFile(file);
            if (!text) {
                Problem(name + ": the file cannot be read");
                // Going on here gives an unreadable file one line instead of one more for each
                // template.
                continue;
            }
            // A new library for each file, so a look present in one tileset cannot hide its
            // absence from another.
            engine::LookLibrary looks;
            looks.LoadText(*text, name);
            for (const std::string& error : looks.Errors()) Problem(error);
            for (const auto& [key, where] : _templates) {
                if (!looks.Has(key))
                    Problem(name + ": no look \"" + key + "\" for " + where + " of catalogue.json");
            }
        }
    }

    void Levels() {
        // Unlike in Looks(), a folder without files is no problem here; the loop simply does not
        // run.
        for (const fs::path& file : FilesIn(_folder / "levels", ".json")) {
            const std::string name = Relative(file, _folder);
            // CheckLevel() hands back one fault or none, so a level adds at most one line to the
            // report.
            const std::optional<std::string> text = engine::Files::ReadFile(file);
            if (!text) {
                Problem(name + ": the file cannot be read");
            } else if (std::optional<std::string> fault = LevelSetup::CheckLevel(*text, name)) {
                Problem(FileFirst(name, *fault));
            }
        }
    }

    void Shapes() {
        for (const fs::path& file : FilesIn(_folder / "terraformings", ".json")) {
            // A file that cannot be read goes to the parser as empty text, without a line of its
            // own as in Levels().
            TextDocument shape{Relative(file, _folder), engine::Files::ReadFile(file).value_or("")};
            try {
                (void)Game::ParseSingleTerraforming(shape);
            } catch (const LevelDescription::FormatError& fault) {
                // The parsed shape is thrown away; only the exception counts. Other exception
                // types are not caught here and would end the whole run.
                Problem(FileFirst(shape.name, fault.what()));
            }
        }
    }

    void Languages() {
        for (std::string& problem : LanguageTableCheck::CheckFolder(_folder / "Languages"))
            Problem(std::move(problem));
        // Keys the catalogue names ("$Building_House") must be in the table every other is checked against.
        const std::optional<std::string> english =
            engine::Files::ReadFile(_folder / "Languages" / "English.csv");
        const std::optional<LanguageTable::Strings> strings =
            english ? LanguageTable::Parse(*english, "English") : std::nullopt;
        // Without a parsed English table there is nothing to compare with, and _texts stays empty,
        // so Icons() finds no sprite tags to look up.
        if (!strings) return;
        // Matches a whole quoted string that starts with a dollar sign and captures it without the
        // quotes. A string that also holds a space or a dot does not match.
        static const std::regex key("\"(\\$[A-Za-z0-9_]+)\"");
        // The set reports a key once, however often the catalogue names it, and in sorted order.
        std::set<std::string> named;
        for (auto it = std::sregex_iterator(_catalogueText.begin(), _catalogueText.end(), key);
             it != std::sregex_iterator(); ++it)
            named.insert((*it)[1].str());
        for (const std::string& name : named) {
            if (!strings->contains(name))
                Problem("Languages/English.csv: " + name + ": missing (catalogue.json names it)");
        }
        // Kept for Icons(), which runs later and searches these texts for sprite tags.
        for (const auto& [name, text] : *strings) _texts.push_back(text);
    }

    void Icons() {
        const fs::path index = _folder / "icons" / "atlas" / "icons.json";
        engine::ui::IconAtlas atlas;
        if (!atlas.Load(index.string())) {
            Problem(Relative(index, _folder) + ": the icon atlas cannot be read");
            // Going on without an atlas would report every icon as missing and bury the real
            // cause.
            return;
        }
        // Only drawings directly in the icons folder count. The name without its extension is the
        // atlas key, so "icons/water.svg" is looked up as "water".
        for (const fs::path& source : FilesIn(_folder / "icons", ".svg")) {
            if (!atlas.Has(source.stem().string())) {
                Problem(Relative(source, _folder) +
                        ": not in the atlas (tools/icons/build_icon_atlas.py makes it again)");
            }
        }
        // Buildings, resources and generic icons may share a name; the set checks it once.
        std::set<std::string> wanted;
        for (MapEnums::Building building : engine::EnumValues<MapEnums::Building>())
            wanted.insert(SpriteAtlasMapping::GetIcon(building));
        for (GameEnums::Resource resource : engine::EnumValues<GameEnums::Resource>())
            wanted.insert(SpriteAtlasMapping::GetIcon(resource));
        // These values are listed by hand, unlike the two enums above, so a further generic icon
        // is checked only once it is added here.
        for (auto generic : {SpriteAtlasMapping::Generic::Turn, SpriteAtlasMapping::Generic::Terraforming})
            wanted.insert(SpriteAtlasMapping::GetIcon(generic));
        // A value for which GetIcon() gives an empty name has no icon to look for.
        wanted.erase("");
        for (const std::string& icon : wanted) {
            if (!atlas.Has(icon))
                Problem(Relative(index, _folder) + ": no icon \"" + icon + "\" (the game shows it)");
        }
        // Not merged by name, so the author sees each catalogue record that names the missing
        // icon.
        for (const auto& [icon, where] : _icons) {
            if (!atlas.Has(icon))
                Problem("catalogue.json: " + where + ": no icon \"" + icon + "\" in the atlas");
        }
        // The quotes are optional: name="Water" and name=Water both yield Water. A tag with
        // further attributes does not match.
        static const std::regex sprite("<sprite name=\"?([A-Za-z0-9_]+)\"?>");
        std::set<std::string> inTexts;
        for (const std::string& text : _texts) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), sprite);
                 it != std::sregex_iterator(); ++it)
                inTexts.insert((*it)[1].str());
        }
        for (const std::string& icon : inTexts) {
            if (!atlas.Has(icon))
                Problem("Languages/English.csv: a text shows the icon \"" + icon + "\", not in the atlas");
        }
    }

    // Deeper than any catalogue nests; deeper text is not parsed for the cross-checks.
    static constexpr int kMaxDepth = 64;

    fs::path _folder;
    std::vector<std::string> _problems;
    // The raw text, kept even when it does not parse, since Languages() searches it for keys
    // without needing valid JSON.
    std::string _catalogueText;
    // Look keys and icon names the catalogue names, each with where it names them.
    std::vector<std::pair<std::string, std::string>> _templates;
    std::vector<std::pair<std::string, std::string>> _icons;
    std::vector<std::string> _texts;  // of the English table
};

}  // namespace

// Builds a new Check for each call, so no problems or gathered names carry over between folders.
std::vector<std::string> ContentCheck::Run(const fs::path& folder) {
    // The problems are the report; the loaders' own log lines would only repeat them.
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    std::vector<std::string> problems = Check(folder).Run();
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    return problems;
}
