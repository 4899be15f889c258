// The CSV reader.
#include "FuzzSupport.h"
#include "engine/io/CsvReader.h"

// Parses the input as CSV with the single name Key, dropping the result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    engine::CsvReader::Parse(fuzz::Text(data, size), {"Key"});
    return 0;
}
