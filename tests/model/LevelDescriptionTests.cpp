#include <gtest/gtest.h>

#include "model/LevelDescription.h"

TEST(LevelDescription, ReadsLayersTilesetsAndProperties) {
    const auto level = LevelDescription::Parse(R"({
        "width": 2, "height": 1, "orientation": "orthogonal",
        "layers": [{"width": 2, "height": 1, "data": [3, 4], "name": "ground"}, {"width": 2, "height": 1, "data": [0, 9]}],
        "tilesets": [{"firstgid": 1, "source": "ground.tsx"}, {"firstgid": 9}],
        "properties": [{"name": "food", "type": "int", "value": 30}, {"name": "note", "type": "string", "value": "hi"}]
    })");
    ASSERT_EQ(level.layers.size(), 2u);
    EXPECT_EQ(level.layers[0].data, (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(level.layers[1].width, 2);
    ASSERT_EQ(level.tilesets.size(), 2u);
    EXPECT_EQ(level.tilesets[1].firstgid, 9);
    ASSERT_EQ(level.properties.size(), 2u);
    EXPECT_EQ(level.properties[0].name, "food");
    EXPECT_EQ(level.properties[0].value, 30);
    EXPECT_EQ(level.properties[1].value, 0);
}

TEST(LevelDescription, MalformedDocumentsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "is not JSON"},
        {"[]", "is not an object"},
        {R"({"layers": {}})", "$.layers is not a list"},
        {R"({"layers": [{"data": [1, "x"]}]})", "$.layers[0].data[1] is not an integer"},
        {R"({"layers": [{"width": 1.5}]})", "$.layers[0].width is not an integer"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LevelDescription::Parse(text, "test");
            ADD_FAILURE() << text;
        } catch (const LevelDescription::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(LevelDescription::Parse("{}").layers.empty());
}
