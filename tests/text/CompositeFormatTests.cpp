/*
 * Pins down how CompositeFormat fills numbered placeholders and how values become the strings it
 * fills them with. Format returns no value when the text is malformed, names an argument that was
 * not given, or would produce too long a result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "text/CompositeFormat.h"

TEST(CompositeFormat, FormatsPlaceholdersByPositionAndRejectsWhatDoesNotFit) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        std::optional<std::string> expected;  // nullopt: rejected
    };
    // A width is a minimum: positive pads on the left, negative on the right, and "abcd" at width
    // 3 stays whole. The two Polish letters take four bytes in UTF-8, so counting bytes would
    // leave out their one space of padding. A format after the colon leaves the argument as it is,
    // since it is already text.
    const Case cases[] = {
        {"no placeholders", {"x"}, "no placeholders"},
        {"{0}", {"a"}, "a"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"}} and {{", {}, "} and {"},
        {"[{0,5}]", {"ab"}, "[   ab]"},
        {"[{0,-5}]", {"ab"}, "[ab   ]"},
        {"[{0, 3}]", {"abcd"}, "[abcd]"},
        {"[{0,3}]", {"żó"}, "[ żó]"},  // characters, not bytes
        {"{0:N0}", {"12"}, "12"},
        {"{0,4:D2}", {"7"}, "   7"},
        {"{1}", {"a"}, std::nullopt},  // too few arguments
        {"{0}", {}, std::nullopt},
        {"{0", {"a"}, std::nullopt},
        {"0}", {"a"}, std::nullopt},
        {"{}", {"a"}, std::nullopt},
        {"{x}", {"a"}, std::nullopt},
        {"{-1}", {"a"}, std::nullopt},
        {"{0,}", {"a"}, std::nullopt},
        {"{0:{x}}", {"a"}, std::nullopt},
        {"{0,99999999}", {"a"}, std::nullopt},  // would ask for a huge text
        {"{99999999999999999999}", {"a"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat::Format(c.format, c.arguments), c.expected) << c.format;
}

TEST(CompositeFormat, TheWholeResultIsBoundedNotOnlyEachPlaceholder) {
    // One wide placeholder is fine; a 3 KB value repeating it would make hundreds of megabytes.
    EXPECT_EQ(CompositeFormat::Format("{0,999999}", {"a"})->size(), 999999u);
    std::string repeated;
    // Each placeholder passes alone, but 300 of them would make 299999700 characters, so only a
    // check on the running total can refuse this.
    for (int i = 0; i < 300; ++i) repeated += "{0,999999}";
    EXPECT_EQ(CompositeFormat::Format(repeated, {"a"}), std::nullopt);
    // Long arguments count too.
    EXPECT_EQ(CompositeFormat::Format("{0}{0}", {std::string(600000, 'x')}), std::nullopt);
    // Twice 500000 is exactly 1000000, which is still accepted; the 1200000 above is not.
    EXPECT_EQ(CompositeFormat::Format("{0}{0}", {std::string(500000, 'x')})->size(), 1000000u);
}

TEST(CompositeFormat, ArgumentsBecomeTextTheSameWayEverywhere) {
    EXPECT_EQ(CompositeFormat::Argument(42), "42");
    EXPECT_EQ(CompositeFormat::Argument(-7L), "-7");
    // The lowest 64-bit value has no positive counterpart, so negating it before printing would
    // overflow.
    EXPECT_EQ(CompositeFormat::Argument(INT64_MIN), "-9223372036854775808");
    // A stream would print this type as a character, not as a number.
    EXPECT_EQ(CompositeFormat::Argument(std::uint8_t{200}), "200");
    EXPECT_EQ(CompositeFormat::Argument(true), "True");
    EXPECT_EQ(CompositeFormat::Argument(false), "False");
    EXPECT_EQ(CompositeFormat::Argument(0.1), "0.1");
    EXPECT_EQ(CompositeFormat::Argument(2.5f), "2.5");
    EXPECT_EQ(CompositeFormat::Argument(3.0), "3");
    EXPECT_EQ(CompositeFormat::Argument("text"), "text");
    // A null pointer must be caught before a std::string is built from it, which would be
    // undefined behaviour.
    EXPECT_EQ(CompositeFormat::Argument(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(CompositeFormat::Argument(std::string("s")), "s");
}
