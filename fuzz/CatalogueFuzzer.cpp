// The content catalogue (its documents are read from the shipped content folder).
#include "FuzzSupport.h"
#include "model/catalogue/CatalogueLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    CatalogueLoader::LoadText(fuzz::Text(data, size), COLONY_CONTENT_DIR);
    return 0;
}
