// The JSON value model shared by every file the program reads or writes: integers and
// floating-point numbers stay apart, member names are case-sensitive, and objects iterate in
// the program's own member order (see JsonObject) rather than in file order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class JsonValue;

// Bucket of a member name: h = h * 65599 + unit over the UTF-16 units (mod 2^32), then h mod 64.
std::uint32_t JsonNameHash(const QString& name);
inline int JsonBucket(std::uint32_t hash) {
  return static_cast<int>(hash % 64);
}

struct JsonMember {
  QString name;
  std::uint32_t hash = 0;
  std::unique_ptr<JsonValue> value;  // boxed so members move cheaply and JsonValue stays small
};

// An object keeps its members already in iteration order: buckets ascending, and within one
// bucket the member added last first. A name added again keeps its place and takes the new
// value. Storing one sorted vector instead of 64 buckets keeps the thousands of small objects
// of a catalogue compact.
class JsonObject {
 public:
  JsonObject() = default;
  JsonObject(JsonObject&&) noexcept = default;
  JsonObject& operator=(JsonObject&&) noexcept = default;
  JsonObject(const JsonObject& other);
  JsonObject& operator=(const JsonObject& other);

  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  // Members in iteration order.
  const std::vector<JsonMember>& members() const { return members_; }
  JsonValue* find(const QString& name);
  const JsonValue* find(const QString& name) const;
  // Adds or replaces the member and returns its value.
  JsonValue& set(const QString& name, JsonValue value);
  // Builds an object from members given in the order they were added (text order for the
  // parser; each `hash` already JsonNameHash of its name), as repeated set() calls would, but
  // in linear time for the large objects of the catalogue and language files.
  static JsonObject FromAddedOrder(std::vector<JsonMember> added);

 private:
  // Index range [first, last) of the members in `bucket`.
  std::pair<std::size_t, std::size_t> bucketRange(int bucket) const;
  std::size_t indexOf(const QString& name, std::uint32_t hash) const;  // size() when absent

  std::vector<JsonMember> members_;
};

using JsonArray = std::vector<JsonValue>;

class JsonValue {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Array, Object };

  JsonValue() = default;
  static JsonValue Bool(bool b);
  static JsonValue Integer(std::int64_t i);
  static JsonValue Double(double d);
  static JsonValue String(QString s);
  static JsonValue MakeArray();
  static JsonValue MakeObject();

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isInteger() const { return type() == Type::Integer; }
  bool isDouble() const { return type() == Type::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  bool asBool() const { return std::get<bool>(data_); }
  std::int64_t asInteger() const { return std::get<std::int64_t>(data_); }
  double asDouble() const { return std::get<double>(data_); }
  const QString& asString() const { return std::get<QString>(data_); }
  const JsonArray& asArray() const { return std::get<JsonArray>(data_); }
  JsonArray& asArray() { return std::get<JsonArray>(data_); }
  const JsonObject& asObject() const { return std::get<JsonObject>(data_); }
  JsonObject& asObject() { return std::get<JsonObject>(data_); }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, QString, JsonArray, JsonObject> data_;
};

// Parses UTF-8 JSON text. Fails (nullopt) on any syntax error, invalid UTF-8 (overlong forms
// and encoded surrogate halves included), a leading byte-order mark, trailing garbage, or
// nesting deeper than kJsonMaxDepth (512 nested arrays or objects parse, 513 do not). A
// 4-byte UTF-8 character becomes a surrogate pair; \u escapes are kept unit by unit. An
// integer beyond 64 bits becomes a floating-point number; beyond the double range an
// infinity or zero.
inline constexpr int kJsonMaxDepth = 512;

// The parts of a document a reader needs, for large documents of which it uses little: objects
// nested i deep (the root value is at depth 0, its members' values at 1, and so on) keep only
// the members named in keep[i]; an empty list, or a depth beyond the list, keeps every member.
// Members passed over are checked as strictly as the rest, so a document parses or fails exactly as
// it does unpruned; they are only not stored (a kept name repeated still takes its last value).
struct JsonPrune {
  std::vector<QStringList> keep;
};

std::optional<JsonValue> ParseJson(const char* data, std::size_t size,
                                   const JsonPrune* prune = nullptr);
std::optional<JsonValue> ParseJson(const QByteArray& bytes);

// Composes a value in the program's one text form: CR LF line ends, member names padded to
// the longest name of their object, values indented n + 4 below members and n + 2 below
// array elements, "%.10g" numbers with three-digit exponents, null for NaN and infinities,
// 0 for negative zero. A surrogate pair is written as one 4-byte UTF-8 sequence; a lone
// surrogate half, which has no UTF-8 form, as a \uXXXX escape so that it is not lost.
QByteArray ComposeJson(const JsonValue& value);
