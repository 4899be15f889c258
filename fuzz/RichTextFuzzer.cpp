// Rich text (tags in translated texts); escaped outside text must come back as plain text.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    engine::ui::RichText::Parse(text, engine::ui::TextStyle{});
    engine::ui::RichText::IsStruckThrough(text);
    engine::ui::RichText::StripTags(text);
    const std::string escaped = engine::ui::RichText::Escape(text);
    if (engine::ui::RichText::IsStruckThrough(escaped)) std::abort();  // outside text made a tag
    return 0;
}
