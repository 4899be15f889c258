#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumTraits.h"
#include "engine/io/Json.h"
#include "session/RecordJson.h"

// The members of one saved record type, each named once, in the order they are written; both the
// JSON writing and the reading are driven from it, so a member cannot be written and forgotten when
// read. Reading is tolerant, as saves from other versions must load: a scalar absent or of another
// kind reads as 0, false or the empty text, an enumeration out of its range and a list or object of
// the wrong kind make the text no record (RecordJson::Invalid). Lists and objects of other record
// types name the table of their elements.
template <class R>
class RecordTable {
public:
    using Value = RecordJson::Value;

    // `what` names one element in faults ("a built cell" is not an object).
    explicit RecordTable(std::string what = "a record") : _what(std::move(what)) {}

    // A scalar (32- or 64-bit integer, bool, text), an enumeration (saved as its integer) or an
    // optional list of integers or texts (none is written [] and read back when absent or null).
    template <class T>
    RecordTable& Add(std::string name, T R::*member) {
        _fields.push_back(Field{
            name, [name, member](const R& record, Value& object) { object[name] = Write(record.*member); },
            [name, member](const Value& object, R& record) { record.*member = Read<T>(object, name); }});
        return *this;
    }

    // An object of another record type; absent or null reads as a default one.
    template <class X>
    RecordTable& Add(std::string name, X R::*member, const RecordTable<X>& table) {
        _fields.push_back(
            Field{name, [name, member, &table](const R& r, Value& o) { o[name] = table.Write(r.*member); },
                  [name, member, &table](const Value& o, R& r) {
                      if (const Value* v = RecordJson::Object(o, name)) r.*member = table.Read(*v);
                  }});
        return *this;
    }
    // The same, none when absent or null; none is written as a default object.
    template <class X>
    RecordTable& Add(std::string name, std::optional<X> R::*member, const RecordTable<X>& table) {
        _fields.push_back(Field{name,
                                [name, member, &table](const R& r, Value& o) {
                                    o[name] = table.Write((r.*member).value_or(X{}));
                                },
                                [name, member, &table](const Value& o, R& r) {
                                    if (const Value* v = RecordJson::Object(o, name))
                                        r.*member = table.Read(*v);
                                }});
        return *this;
    }
    // A list of records; absent or null reads as empty.
    template <class X>
    RecordTable& Add(std::string name, std::vector<X> R::*member, const RecordTable<X>& table) {
        _fields.push_back(Field{
            name, [name, member, &table](const R& r, Value& o) { o[name] = table.WriteList(r.*member); },
            [name, member, &table](const Value& o, R& r) {
                if (const Value* v = RecordJson::List(o, name)) r.*member = table.ReadList(*v);
            }});
        return *this;
    }
    // The same, none when absent or null; none is written as [].
    template <class X>
    RecordTable& Add(std::string name, std::optional<std::vector<X>> R::*member,
                     const RecordTable<X>& table) {
        _fields.push_back(Field{name,
                                [name, member, &table](const R& r, Value& o) {
                                    o[name] = table.WriteList((r.*member).value_or(std::vector<X>{}));
                                },
                                [name, member, &table](const Value& o, R& r) {
                                    if (const Value* v = RecordJson::List(o, name))
                                        r.*member = table.ReadList(*v);
                                }});
        return *this;
    }

    // A member always written with this value and never read (kept for the readers of other versions).
    RecordTable& Constant(std::string name, Value value) {
        _fields.push_back(
            Field{name, [name, value](const R&, Value& o) { o[name] = value; }, [](const Value&, R&) {}});
        return *this;
    }

    Value Write(const R& record) const {
        Value object = Value::object();
        for (const Field& field : _fields) field.write(record, object);
        return object;
    }
    // Throws RecordJson::Invalid for an object that cannot be such a record.
    R Read(const Value& object) const {
        R record{};
        for (const Field& field : _fields) field.read(object, record);
        return record;
    }

    // The record as compact JSON text, members in table order.
    std::string WriteText(const R& record) const { return engine::Json::Dump(Write(record)); }
    // None, with the reason in `error`, for text that is not such a record.
    std::optional<R> ReadText(std::string_view text, std::string* error = nullptr) const {
        try {
            return Read(RecordJson::ParseObject(text));
        } catch (const RecordJson::Invalid& invalid) {
            if (error) *error = invalid.what();
            return std::nullopt;
        }
    }

    Value WriteList(const std::vector<R>& records) const {
        Value list = Value::array();
        for (const R& record : records) list.push_back(Write(record));
        return list;
    }
    std::vector<R> ReadList(const Value& list) const {
        std::vector<R> records;
        records.reserve(list.size());
        for (const Value& element : list) {
            if (!element.is_object()) throw RecordJson::Invalid(_what + " is not an object");
            records.push_back(Read(element));
        }
        return records;
    }

private:
    struct Field {
        std::string name;
        std::function<void(const R&, Value&)> write;
        std::function<void(const Value&, R&)> read;
    };

    template <class T>
    static Value Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>> ||
                             std::is_same_v<T, std::optional<std::vector<std::string>>>) {
            return RecordJson::ListOf(value);
        } else {
            static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                              std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                          "a record member of this type needs a table of its own");
            return value;
        }
    }

    template <class T>
    static T Read(const Value& object, const std::string& name) {
        if constexpr (std::is_enum_v<T>) {
            const std::int32_t value = RecordJson::Int(object, name);
            if (!engine::EnumInRange<T>(value)) throw RecordJson::Invalid("\"" + name + "\" is out of range");
            return static_cast<T>(value);
        } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::int32_t>>>) {
            return RecordJson::IntList(object, name);
        } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
            return RecordJson::TextList(object, name);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return RecordJson::Int(object, name);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return RecordJson::Int64(object, name);
        } else if constexpr (std::is_same_v<T, bool>) {
            return RecordJson::Bool(object, name);
        } else {
            static_assert(std::is_same_v<T, std::string>,
                          "a record member of this type needs a table of its own");
            return RecordJson::Text(object, name);
        }
    }

    std::string _what;
    std::vector<Field> _fields;
};
