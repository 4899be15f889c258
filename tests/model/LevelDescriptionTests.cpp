/*
 * Feeds small JSON maps as text to LevelDescription::Parse and checks either the structure it
 * returns or the FormatError it throws. The successful cases pin down which layers are kept and in
 * what order, how a property that is not an integer is reported, and when a tileset has no
 * firstgid. The failing cases look for part of the message, mostly the path of the offending
 * element and the complaint about it.
 */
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
    // A string property reads as 0, so isInteger is what tells it from a real integer 0, while
    // written keeps the JSON text with its quotes.
    EXPECT_EQ(level.properties[1].value, 0);
    EXPECT_TRUE(level.properties[0].isInteger);
    EXPECT_FALSE(level.properties[1].isInteger);
    EXPECT_EQ(level.properties[1].written, "\"hi\"");
}

TEST(LevelDescription, TileLayersAreReadByTypeAndGroupsInPlace) {
    const auto level = LevelDescription::Parse(R"({"layers": [
        {"type": "objectgroup", "objects": [{"id": 1}]},
        {"type": "tilelayer", "width": 1, "height": 1, "data": [1]},
        {"type": "group", "layers": [
            {"type": "imagelayer", "image": "sky.png"},
            {"type": "group", "layers": [{"type": "tilelayer", "width": 1, "height": 1, "data": [2]}]},
            {"width": 1, "height": 1, "data": [3]}]},
        {"type": "somethingnew", "data": [9]}
    ]})");
    // The object group, the image layer and the layer of unknown type are dropped, the last one
    // even though it has data. Groups are flattened at their own position, so the data arrives in
    // document order: 1, 2, 3.
    ASSERT_EQ(level.layers.size(), 3u);
    EXPECT_EQ(level.layers[0].data, std::vector<std::int32_t>{1});
    EXPECT_EQ(level.layers[1].data, std::vector<std::int32_t>{2});
    EXPECT_EQ(level.layers[2].data, std::vector<std::int32_t>{3});  // no type: a hand-written tile layer
}

TEST(LevelDescription, ATileSetWithoutFirstgidHasNone) {
    const auto level =
        LevelDescription::Parse(R"({"tilesets": [{"name": "a"}, {"firstgid": 0}, {"firstgid": null}]})");
    ASSERT_EQ(level.tilesets.size(), 3u);
    EXPECT_FALSE(level.tilesets[0].firstgid.has_value());
    // An explicit 0 is a value of its own, whereas null counts the same as a missing key.
    EXPECT_EQ(level.tilesets[1].firstgid, 0);
    EXPECT_FALSE(level.tilesets[2].firstgid.has_value());
}

TEST(LevelDescription, MalformedDocumentsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "is not JSON"},
        {"[]", "is not an object"},
        {R"({"layers": {}})", "$.layers is not a list"},
        {R"({"layers": [{"data": [1, "x"]}]})", "$.layers[0].data[1] is not an integer"},
        {R"({"layers": [{"width": 1.5}]})", "$.layers[0].width is not an integer"},
        // The editor's flip flags: horizontal, vertical, diagonal, and the hexagonal turn.
        {R"({"layers": [{"data": [2147483649]}]})",
         "$.layers[0].data[0] is a flipped or rotated tile (id 2147483649)"},
        {R"({"layers": [{"data": [0, 1073741825]}]})", "$.layers[0].data[1] is a flipped or rotated tile"},
        {R"({"layers": [{"data": [536870913]}]})", "is a flipped or rotated tile"},
        {R"({"layers": [{"data": [268435457]}]})", "is a flipped or rotated tile"},
        {R"({"layers": [{"type": "group", "layers": {}}]})", "$.layers[0].layers is not a list"},
        {R"({"layers": [{"type": "tilelayer", "chunks": []}]})", "$.layers[0] is a layer of an infinite map"},
    };
    for (const auto& [text, message] : cases) {
        try {
            LevelDescription::Parse(text, "test");
            // Reached only when Parse accepts the text. ADD_FAILURE does not end the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << text;
        } catch (const LevelDescription::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(LevelDescription::Parse("{}").layers.empty());

    std::string deep = R"({"layers": [{"width": 1, "height": 1, "data": [1]}]})";
    // Dropping the opening brace with substr(1) turns the old layers list into a member of a new
    // group. After 17 rounds the tile layer sits inside 17 nested groups, which is refused for its
    // depth although the JSON is well formed.
    for (int i = 0; i < 17; ++i) deep = R"({"layers": [{"type": "group", )" + deep.substr(1) + "]}";
    EXPECT_THROW(LevelDescription::Parse(deep, "test"), LevelDescription::FormatError);
}
