// The catalogue's level configs (the generator settings of the mode presets), given as the member
// "levelConfigs" of a document, as the catalogue holds them.
#include "FuzzSupport.h"
#include "engine/io/JsonReader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/LevelConfigsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    engine::JsonReader reader("fuzz");
    const auto root = reader.Parse(fuzz::Text(data, size));
    if (!root) return 0;
    EntitiesDatabase db;
    LevelConfigsReader::Read((*root)["levelConfigs"], db);
    reader.ReportUnreadMembers();
    return 0;
}
