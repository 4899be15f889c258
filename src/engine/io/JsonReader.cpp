/*
 * Walks a JSON document through nodes that point into it and report back to one reader. Lookups go
 * through Make, which registers each object reached in the reader's visits, and they add the key
 * asked for to that visit. Typed reads put their faults in the reader's error list.
 * ReportUnreadMembers finally compares the visits with the real members, so it belongs after the
 * last read. Nodes and visits hold addresses, so the document must neither move nor change
 * meanwhile.
 */
#include "engine/io/JsonReader.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// One shared null that lives as long as the program, so an absent node still points at a value and
// lookups can be chained through missing members. Being no object, it is never registered as a
// visit.
const Json::Value& Absent() {
    static const Json::Value none;
    return none;
}

}  // namespace

JsonReader::Node::Node(JsonReader& reader, const Value& value, std::string path, bool exists)
    : _reader(&reader), _value(&value), _path(std::move(path)), _exists(exists) {}

JsonReader::Node JsonReader::Node::operator[](std::string_view key) const {
    std::string path = _path + "." + std::string(key);
    // A value of the wrong kind adds no fault here, and typed reads of the absent node give their
    // fallback silently. A caller that requires an object has to test IsObject itself.
    if (!_value->is_object()) return _reader->Make(Absent(), std::move(path), false);
    _reader->VisitOf(*_value, _path).read.emplace(key);
    auto found = _value->find(key);
    if (found == _value->end()) return _reader->Make(Absent(), std::move(path), false);
    return _reader->Make(*found, std::move(path), true);
}

JsonReader::Node JsonReader::Node::Entry(std::string_view key) const {
    std::string path = _path + "[\"" + std::string(key) + "\"]";
    if (!_value->is_object()) return _reader->Make(Absent(), std::move(path), false);
    _reader->VisitOf(*_value, _path).read.emplace(key);
    auto found = _value->find(key);
    if (found == _value->end()) return _reader->Make(Absent(), std::move(path), false);
    return _reader->Make(*found, std::move(path), true);
}

JsonReader::Node JsonReader::Node::operator[](std::size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    // A negative index from the int overload becomes a huge size_t and so ends up here as absent.
    if (!_value->is_array() || index >= _value->size())
        return _reader->Make(Absent(), std::move(path), false);
    return _reader->Make((*_value)[index], std::move(path), true);
}

std::vector<JsonReader::Node> JsonReader::Node::Elements() const {
    std::vector<Node> elements;
    if (!_value->is_array()) return elements;
    elements.reserve(_value->size());
    for (std::size_t i = 0; i < _value->size(); ++i) elements.push_back((*this)[i]);
    return elements;
}

std::vector<std::pair<std::string, JsonReader::Node>> JsonReader::Node::Members() const {
    std::vector<std::pair<std::string, Node>> members;
    if (!_value->is_object()) return members;
    // Going through Entry marks the member read and registers it when it is an object itself.
    for (auto it = _value->begin(); it != _value->end(); ++it)
        members.emplace_back(it.key(), Entry(it.key()));
    return members;
}

void JsonReader::Node::MarkAllRead() const {
    if (_value->is_object()) {
        // The flag is set before the recursion because nested objects can grow the visit list,
        // which would leave a held reference dangling.
        _reader->VisitOf(*_value, _path).all = true;
        for (auto it = _value->begin(); it != _value->end(); ++it) Entry(it.key()).MarkAllRead();
    } else if (_value->is_array()) {
        for (const Node& element : Elements()) element.MarkAllRead();
    }
}

std::optional<std::string> JsonReader::Node::OptionalText() const {
    if (!_exists) return std::nullopt;
    if (!_value->is_string()) {
        Error("is not a text");
        return std::nullopt;
    }
    return _value->get<std::string>();
}

std::optional<std::int32_t> JsonReader::Node::OptionalInt() const {
    if (!_exists) return std::nullopt;
    bool fits = false;
    // Unsigned values are tested first because is_number_integer is true for them too, and one
    // above the int64 range would wrap: 18446744073709551615 would pass as -1. A number written as
    // 3.0 matches neither branch and is a fault.
    if (_value->is_number_unsigned()) {
        fits = _value->get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    } else if (_value->is_number_integer()) {
        const std::int64_t value = _value->get<std::int64_t>();
        fits = value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    }
    if (!fits) {
        Error("is not an integer");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(_value->get<std::int64_t>());
}

std::optional<float> JsonReader::Node::OptionalNumber() const {
    if (!_exists) return std::nullopt;
    const double value = _value->is_number() ? _value->get<double>() : 0.0;
    // The negated comparison also rejects NaN, which fails every ordering test. 1e39 fits a double
    // but exceeds the largest float, about 3.4e38, so it is a fault.
    if (!_value->is_number() || !(std::fabs(value) <= std::numeric_limits<float>::max())) {
        Error("is not a number");
        return std::nullopt;
    }
    return static_cast<float>(value);
}

std::string JsonReader::Node::Text(std::string fallback) const {
    std::optional<std::string> text = OptionalText();
    return text ? std::move(*text) : std::move(fallback);
}

bool JsonReader::Node::Bool(bool fallback) const {
    if (!_exists) return fallback;
    if (!_value->is_boolean()) {
        Error("is not true or false");
        return fallback;
    }
    return _value->get<bool>();
}

std::int32_t JsonReader::Node::Int(std::int32_t fallback) const { return OptionalInt().value_or(fallback); }

float JsonReader::Node::Number(float fallback) const { return OptionalNumber().value_or(fallback); }

void JsonReader::Node::Error(const std::string& message) const { _reader->Error(_path, message); }

JsonReader::JsonReader(std::string source) : _source(std::move(source)) {}

std::optional<JsonReader::Node> JsonReader::Parse(std::string_view text) {
    // With exceptions turned off, bad text comes back as a discarded value.
    Value parsed = Value::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        Error("$", "is not JSON");
        return std::nullopt;
    }
    _document = std::move(parsed);
    // The root must refer to the stored document, since nodes keep its address and the local value
    // ends with this call.
    return Root(*_document);
}

JsonReader::Node JsonReader::Root(const Value& document) { return Make(document, "$", true); }

void JsonReader::Error(const std::string& path, const std::string& message) {
    _errors.push_back((_source.empty() ? "" : _source + ": ") + path + ": " + message);
}

// Error adds to the fault list only, so the visits stay unchanged during the loop. A second call
// would add the same lines again.
void JsonReader::ReportUnreadMembers() {
    for (const Visit& visit : _visits) {
        if (visit.all) continue;
        for (auto it = visit.object->begin(); it != visit.object->end(); ++it) {
            if (visit.read.find(it.key()) == visit.read.end())
                Error(visit.path + "." + it.key(), "unknown member");
        }
    }
}

JsonReader::Visit& JsonReader::VisitOf(const Value& object, const std::string& path) {
    // Reaching the same object again finds its first visit, so keys asked for through different
    // nodes gather in one set and the first path is kept. The map stores indexes because the
    // vector may move its elements as it grows; for the same reason the returned reference holds
    // only until another visit is added.
    auto [it, added] = _visitIndex.emplace(&object, _visits.size());
    if (added) _visits.push_back(Visit{&object, path, {}, false});
    return _visits[it->second];
}

JsonReader::Node JsonReader::Make(const Value& value, std::string path, bool exists) {
    // Registering on arrival means that an object reached but never asked for anything has its
    // members reported.
    if (value.is_object()) VisitOf(value, path);
    return Node(*this, value, std::move(path), exists);
}

}  // namespace engine
