/*
 * Lower-cases UTF-8 text by decoding it to code points, mapping each one and encoding the result
 * again.
 */
#include "text/TextCase.h"

#include "engine/ui/text/CharClass.h"
#include "engine/ui/text/Utf8.h"
#include "text/Languages.h"
#include "text/LanguagesManager.h"

std::string TextCase::ToLower(std::string_view utf8, int language) {
    const bool turkish = language == Languages::Turkish;
    std::u32string text = engine::ui::Utf8::Decode(utf8);
    for (char32_t& ch : text) ch = turkish && ch == U'I' ? U'\u0131' : engine::ui::CharClass::ToLower(ch);
    return engine::ui::Utf8::Encode(text);
}

std::string TextCase::ToLower(std::string_view utf8) {
    return ToLower(utf8, LanguagesManager::currentLanguage());
}
