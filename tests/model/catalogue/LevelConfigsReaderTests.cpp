/*
 * Checks how the levelConfigs section of the catalogue becomes one LevelConfig per preset. Each
 * test but the last edits the fixture catalogue as JSON and loads the result through
 * LoadCatalogueJson, so the section passes through the same loader as real content. Omissions and
 * faults are kept apart: what is left out takes the built-in settings, with a warning if it is a
 * whole preset or the section, while a wrong value makes the load fail with an error that names
 * its path. The last test reads the shipped content.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "engine/core/Log.h"

using namespace modeltest;
using Json = engine::Json::Value;

namespace {

// A tuned small sandbox preset and a survivor preset; the others are left out.
Json TunedSection() {
    // NoiseScale is given once as a whole number and once with a fraction, and both must read as
    // floats. The two ranges meet at 0.36, and the empty override tag means no list, so neither is
    // refused.
    return Json::parse(R"({
        "sandboxSmall": {"NoiseScale": 3, "RockRange": {"min": 0.0, "max": 0.36},
                         "WastelandRange": {"min": 0.36, "max": 0.44}, "MineralsFrequency": 0.06,
                         "WatersFrequency": 0.07},
        "survivorDefault": {"NoiseScale": 5.0, "overrideTerraformings": ""}
    })");
}

// The warning lines logged while it lives.
class WarningLines {
public:
    // The sink calls back into this object through the captured pointer, so the object must stay
    // where it was made. The lock covers messages that are logged from another thread.
    WarningLines()
        : _sink([this](const std::string& message, const std::string&, engine::LogLevel level) {
              if (level != engine::LogLevel::Warning) return;
              std::lock_guard<std::mutex> lock(_mutex);
              _lines.push_back(message);
          }) {}
    // Looks for a part of a line, so a test can name the path alone and leave out the rest of the
    // message.
    bool Has(const std::string& part) {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& line : _lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    // Declared last, so it is made after the mutex and the lines and destroyed before them; a
    // message can then never reach members that are gone.
    engine::ScopedLogSink _sink;
};

}  // namespace

TEST(LevelConfigsReader, TheSectionIsReadByPresetAndPresetsLeftOutKeepTheBuiltInSettings) {
    Json json = CatalogueFixtureJson();
    json["levelConfigs"] = TunedSection();
    // Has to exist before the load, as it keeps only what is logged during its life.
    WarningLines warnings;
    const auto result = LoadCatalogueJson(json);
    // Lists the loader's errors first, because the ASSERT below ends the test and would say only
    // that the load failed.
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    ASSERT_TRUE(result.Ok());

    const LevelConfig* small = result.database->LevelConfigForPreset("sandboxSmall");
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->NoiseScale, 3.0f);
    EXPECT_FLOAT_EQ(small->RockRange.max, 0.36f);
    EXPECT_FLOAT_EQ(small->WastelandRange.min, 0.36f);
    EXPECT_FLOAT_EQ(small->WastelandRange.max, 0.44f);
    EXPECT_FLOAT_EQ(small->MineralsFrequency, 0.06f);
    EXPECT_FLOAT_EQ(small->WatersFrequency, 0.07f);

    // Members left out of a preset take the built-in values.
    const LevelConfig defaults;
    const LevelConfig* survivor = result.database->LevelConfigForPreset("survivorDefault");
    ASSERT_NE(survivor, nullptr);
    EXPECT_FLOAT_EQ(survivor->NoiseScale, 5.0f);
    // The preset sets only NoiseScale and an empty tag, so RockRange must equal that of a default
    // LevelConfig.
    EXPECT_FLOAT_EQ(survivor->RockRange.max, defaults.RockRange.max);

    // A known preset that the section leaves out still has a record, filled with the built-in
    // values. Only a name that is no preset, such as "sandboxHuge" below, answers null.
    const LevelConfig* big = result.database->LevelConfigForPreset("sandboxBig");
    ASSERT_NE(big, nullptr);
    EXPECT_FLOAT_EQ(big->NoiseScale, defaults.NoiseScale);
    EXPECT_TRUE(warnings.Has("$.levelConfigs.sandboxBig: missing"));
    // A preset that is present gives no warning, even for members it leaves out.
    EXPECT_FALSE(warnings.Has("$.levelConfigs.sandboxSmall"));
    EXPECT_EQ(result.database->LevelConfigForPreset("sandboxHuge"), nullptr);
}

TEST(LevelConfigsReader, AMissingSectionGivesEveryPresetTheBuiltInSettingsWithAWarning) {
    Json json = CatalogueFixtureJson();
    // Without the section the load still succeeds, and one warning names the section itself.
    json.erase("levelConfigs");
    WarningLines warnings;
    const auto result = LoadCatalogueJson(json);
    ASSERT_TRUE(result.Ok());
    const LevelConfig defaults;
    for (const char* name : {"sandboxSmall", "sandboxMedium", "sandboxBig", "survivorDefault"}) {
        const LevelConfig* config = result.database->LevelConfigForPreset(name);
        ASSERT_NE(config, nullptr) << name;
        EXPECT_FLOAT_EQ(config->NoiseScale, defaults.NoiseScale) << name;
        EXPECT_FLOAT_EQ(config->MineralsFrequency, defaults.MineralsFrequency) << name;
    }
    EXPECT_TRUE(warnings.Has("[Catalogue] $.levelConfigs: missing"));
}

TEST(LevelConfigsReader, FaultyValuesAreRefusedWithTheirPath) {
    struct Case {
        const char* what;
        const char* section;
        std::string error;
    };
    // The bounds behind the refusals: a noise scale of 0 is already too low, a range may not have
    // min above max, and a frequency outside 0 to 1 fails on either side. A tag is looked up in
    // the mission of the preset's own mode, so the survivor preset is refused "easy" even if
    // another mission has such a list.
    const Case cases[] = {
        {"text for a number", R"({"sandboxSmall": {"NoiseScale": "big"}})",
         "$.levelConfigs.sandboxSmall.NoiseScale: is not a number"},
        {"no noise", R"({"sandboxMedium": {"NoiseScale": 0}})",
         "$.levelConfigs.sandboxMedium.NoiseScale: the noise scale must be above 0"},
        {"range upside down", R"({"sandboxBig": {"RockRange": {"min": 0.4, "max": 0.2}}})",
         "$.levelConfigs.sandboxBig.RockRange: min is above max"},
        {"range bound not a number", R"({"sandboxBig": {"WastelandRange": {"min": 0.2, "max": null}}})",
         "$.levelConfigs.sandboxBig.WastelandRange.max: is not a number"},
        {"range as a list", R"({"sandboxBig": {"WastelandRange": [0.2, 0.4]}})",
         "$.levelConfigs.sandboxBig.WastelandRange: a range is an object {min, max}"},
        {"frequency above 1", R"({"survivorDefault": {"WatersFrequency": 1.5}})",
         "$.levelConfigs.survivorDefault.WatersFrequency: a frequency is from 0 to 1"},
        {"negative frequency", R"({"sandboxSmall": {"MineralsFrequency": -0.1}})",
         "$.levelConfigs.sandboxSmall.MineralsFrequency: a frequency is from 0 to 1"},
        {"unknown preset", R"({"sandboxHuge": {}})",
         "$.levelConfigs.sandboxHuge: unknown preset \"sandboxHuge\""},
        {"preset not an object", R"({"sandboxSmall": 3})", "$.levelConfigs.sandboxSmall: is not an object"},
        {"section not an object", R"([])", "$.levelConfigs: is not an object"},
        {"tag not a text", R"({"sandboxSmall": {"overrideTerraformings": 7}})",
         "$.levelConfigs.sandboxSmall.overrideTerraformings: an override tag is a text"},
        {"tag of no list", R"({"sandboxSmall": {"overrideExtraTerraformings": "compact"}})",
         "$.levelConfigs.sandboxSmall.overrideExtraTerraformings: the sandbox mission has no override list "
         "\"compact\""},
        {"tag of another mission's list", R"({"survivorDefault": {"overrideTerraformings": "easy"}})",
         "$.levelConfigs.survivorDefault.overrideTerraformings: the survivor mission has no override list "
         "\"easy\""},
    };
    for (const Case& c : cases) {
        // Starts from the full fixture each time, so the replaced section is the only fault in the
        // document.
        Json json = CatalogueFixtureJson();
        json["levelConfigs"] = Json::parse(c.section);
        const auto result = LoadCatalogueJson(json);
        EXPECT_FALSE(result.Ok()) << c.what;
        // One fault must give exactly one error. The presets that these sections leave out only
        // cause warnings, so they do not add to the count. The ASSERT also guards the access to
        // errors[0].
        ASSERT_EQ(result.errors.size(), 1u) << c.what;
        EXPECT_EQ(result.errors[0], c.error) << c.what;
    }
}

TEST(LevelConfigsReader, AnOverrideTagNamesAListOfThePresetsModeMission) {
    Json json = CatalogueFixtureJson();
    // Taken by reference, so the edit lands in the document that is loaded below and not in a
    // copy.
    for (Json& mission : json["missions"]) {
        if (mission["uid"] == "sandbox") {
            // Gives only the sandbox mission a list tagged "compact". The path in it is resolved
            // against the fixture folder, which LoadCatalogueJson passes along with the text.
            mission["overrideTerraformings"] = Json::parse(
                R"([{"tag": "compact", "overrideTerraformings": ["terraformings/clean_1x1.json"]}])");
        }
    }
    json["levelConfigs"] = Json::parse(R"({"sandboxSmall": {"overrideTerraformings": "compact"}})");
    const auto result = LoadCatalogueJson(json);
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    ASSERT_TRUE(result.Ok());
    // The config keeps the tag as text and not the list it stands for.
    EXPECT_EQ(result.database->LevelConfigForPreset("sandboxSmall")->overrideTerraformings, "compact");
}

TEST(LevelConfigsReader, TheShippedPresetsAreTuned) {
    const auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
    ASSERT_TRUE(result.Ok());
    const EntitiesDatabase& db = *result.database;
    const LevelConfig defaults;
    for (const char* name : {"sandboxSmall", "sandboxMedium", "sandboxBig", "survivorDefault"}) {
        const LevelConfig* config = db.LevelConfigForPreset(name);
        ASSERT_NE(config, nullptr) << name;
        // Compared exactly: a shipped preset equal to the built-in scale would mean that its entry
        // is missing or was never tuned.
        EXPECT_NE(config->NoiseScale, defaults.NoiseScale) << name;
    }
    // Since the load refuses a tag that its mode mission lacks, these tags also show that the
    // shipped missions carry lists by those names.
    EXPECT_EQ(db.LevelConfigForPreset("sandboxSmall")->overrideTerraformings, "compact");
    EXPECT_EQ(db.LevelConfigForPreset("survivorDefault")->overrideTerraformings, "harsh");
}
