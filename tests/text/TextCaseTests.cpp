/*
 * Checks that lower-casing works on UTF-8 text beyond ASCII and takes the language into account,
 * by comparing whole strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/Languages.h"
#include "text/TextCase.h"

namespace {

TEST(TextCaseTest, LowerCasesEveryLetterByItsLanguage) {
    struct Case {
        int language;
        std::string text;
        std::string lower;
    };
    // The language decides what becomes of a capital I: "ILIK" in Turkish gives the dotless "ılık"
    // and "İSTANBUL" gives "istanbul", while "INDIA" in English gets ordinary dotted letters.
    // Japanese and Korean text has no case and must come back unchanged.
    const std::vector<Case> cases{
        {Languages::English, "Deals left: 2", "deals left: 2"},
        {Languages::French, "Échanges restants : 1", "échanges restants : 1"},
        {Languages::German, "Verbleibende GESCHÄFTE: 0", "verbleibende geschäfte: 0"},
        {Languages::Polish, "ŁÓDŹ ŚWIĘTE ŻÓŁW", "łódź święte żółw"},
        {Languages::Ukrainian, "Залишилось УГОД: ЇЖАК ҐАНОК Є І", "залишилось угод: їжак ґанок є і"},
        {Languages::Turkish, "KALAN TAKAS: 1 İSTANBUL ILIK", "kalan takas: 1 istanbul ılık"},
        {Languages::English, "INDIA", "india"},
        {Languages::Japanese, "残り取引回数：3", "残り取引回数：3"},
        {Languages::Korean, "남은 거래: 1", "남은 거래: 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToLower(c.text, c.language), c.lower) << c.text;
}

}  // namespace
