// Language tables (CSV of keys and texts).
#include "FuzzSupport.h"
#include "text/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    LanguageTable::Parse(fuzz::Text(data, size), "fuzz");
    return 0;
}
