#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

// The reading of one authored JSON document (a catalogue, a look file): every value is reached
// through a Node that knows its JSON path, every fault is collected as "<path>: <message>" (never
// thrown, never only the first), and every object member that the reading never asked for can be
// reported afterwards, so a misspelt member is a fault instead of a silent default. Saved records
// are not read this way: they must load whatever version wrote them.
class JsonReader {
public:
    using Value = Json::Value;

    // A value of the document with its JSON path ("$.buildings[3].info"). Asking an object for a
    // member marks that member read, whether it is there or not. Cheap to copy; valid while the
    // reader and the document live.
    class Node {
    public:
        const Value& operator*() const { return *_value; }
        const Value* operator->() const { return _value; }
        const std::string& Path() const { return _path; }
        // False for a member the object does not have (its value is then null).
        bool Exists() const { return _exists; }
        // Missing or JSON null: what optional members may be.
        bool IsAbsent() const { return !_exists || _value->is_null(); }
        bool IsObject() const { return _value->is_object(); }
        bool IsList() const { return _value->is_array(); }

        // A member with a fixed name: path "<path>.<key>". A missing member, or any member of a value
        // that is no object, is an absent node.
        Node operator[](std::string_view key) const;
        // A member whose name is data (a look key, a material name): path "<path>["<key>"]".
        Node Entry(std::string_view key) const;
        // A list element: path "<path>[<index>]"; absent past the end or when this is no list.
        Node operator[](std::size_t index) const;
        Node operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }

        // The elements of a list (none for anything else).
        std::vector<Node> Elements() const;
        // Every member of an object, in document order, all marked read (data-named: Entry paths).
        std::vector<std::pair<std::string, Node>> Members() const;
        // Marks everything under this value read (a value handed on whole to another reader).
        void MarkAllRead() const;

        // Typed reads. A missing member gives the fallback; a value of the wrong kind, null included,
        // is a fault ("is not a text", "is not true or false", "is not an integer", "is not a
        // number") and also gives the fallback. Integers must fit 32 bits; numbers must be finite
        // floats.
        std::string Text(std::string fallback = {}) const;
        bool Bool(bool fallback = false) const;
        std::int32_t Int(std::int32_t fallback = 0) const;
        float Number(float fallback = 0.0f) const;
        // The same, with no value for a missing or faulty one.
        std::optional<std::string> OptionalText() const;
        std::optional<std::int32_t> OptionalInt() const;
        std::optional<float> OptionalNumber() const;

        // Records a fault at this node's path.
        void Error(const std::string& message) const;
        JsonReader& Reader() const { return *_reader; }

    private:
        friend class JsonReader;
        Node(JsonReader& reader, const Value& value, std::string path, bool exists);

        JsonReader* _reader;
        const Value* _value;
        std::string _path;
        bool _exists;
    };

    // `source` (a file name) starts every fault line when not empty: "<source>: <path>: <message>".
    explicit JsonReader(std::string source = {});
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Parses text into a document the reader keeps; none (and the fault "$: is not JSON (...)") for
    // text that is not JSON.
    std::optional<Node> Parse(std::string_view text);
    // A document someone else keeps, alive as long as the nodes.
    Node Root(const Value& document);

    void Error(const std::string& path, const std::string& message);
    const std::vector<std::string>& Errors() const { return _errors; }
    bool Ok() const { return _errors.empty(); }
    const std::string& Source() const { return _source; }

    // One fault "<path>: unknown member" for each member of every object reached that was never
    // asked for (in the order the objects were reached, members in document order). Members of
    // objects never reached are not looked at: their parent reports them, or they were skipped on
    // purpose.
    void ReportUnreadMembers();

private:
    // An object reached, with the members asked for.
    struct Visit {
        const Value* object;
        std::string path;
        std::set<std::string, std::less<>> read;
        bool all = false;
    };

    Visit& VisitOf(const Value& object, const std::string& path);
    Node Make(const Value& value, std::string path, bool exists);

    std::string _source;
    std::vector<std::string> _errors;
    std::optional<Value> _document;
    std::map<const Value*, std::size_t> _visitIndex;
    std::vector<Visit> _visits;
};

}  // namespace engine
