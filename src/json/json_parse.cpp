// The parser: strict JSON in strict UTF-8, decoded straight into QString (UTF-16). Nesting is
// bounded by kJsonMaxDepth, so the recursion below can never run away on hostile input.
#include "json/json_value.h"

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

class Parser {
 public:
  Parser(const char* data, std::size_t size, const JsonPrune* prune)
      : p_(reinterpret_cast<const unsigned char*>(data)), end_(p_ + size) {
    if (prune) {
      for (const QStringList& names : prune->keep) {
        std::vector<QByteArray> level;
        for (const QString& name : names) level.push_back(name.toUtf8());
        keep_.push_back(std::move(level));
      }
    }
  }

  bool parseDocument(JsonValue& out) {
    // A byte-order mark is no white space, so text that begins with one fails below.
    skipSpace();
    if (!parseValue(&out, 0)) return false;
    skipSpace();
    return p_ == end_;
  }

 private:
  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  bool literal(const char* word, std::size_t length) {
    if (static_cast<std::size_t>(end_ - p_) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
      if (p_[i] != static_cast<unsigned char>(word[i])) return false;
    }
    p_ += length;
    return true;
  }

  // Parses one value into `out`; with `out` null the value is checked just as strictly but not
  // stored (a member the prune rules pass over).
  bool parseValue(JsonValue* out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return parseObject(out, depth + 1);
      case '[':
        return parseArray(out, depth + 1);
      case '"': {
        if (out == nullptr) return skipString();
        QString s;
        if (!parseString(s)) return false;
        *out = JsonValue::String(std::move(s));
        return true;
      }
      case 't':
        if (!literal("true", 4)) return false;
        if (out) *out = JsonValue::Bool(true);
        return true;
      case 'f':
        if (!literal("false", 5)) return false;
        if (out) *out = JsonValue::Bool(false);
        return true;
      case 'n':
        if (!literal("null", 4)) return false;
        if (out) *out = JsonValue();
        return true;
      default: {
        JsonValue number;
        if (!parseNumber(number)) return false;
        if (out) *out = std::move(number);
        return true;
      }
    }
  }

  // The member names kept in objects at `depth` (1 = the root), or null when all are kept.
  const std::vector<QByteArray>* keptAt(int depth) const {
    const auto level = static_cast<std::size_t>(depth - 1);
    if (level >= keep_.size() || keep_[level].empty()) return nullptr;
    return &keep_[level];
  }

  // Reads a member name where only `kept` names are stored: true in `store` when this one is,
  // and then `member` holds it.
  bool parsePrunedName(const std::vector<QByteArray>& kept, JsonMember& member, bool& store) {
    const unsigned char* start = p_ + 1;
    const unsigned char* q = start;
    while (q < end_ && *q != '"' && *q != '\\' && *q >= 0x20 && *q < 0x80) ++q;
    if (q < end_ && *q == '"') {
      // Plain ASCII: compared as it stands, and only a kept name is made a string.
      const QByteArrayView key(reinterpret_cast<const char*>(start), q - start);
      store = std::find(kept.begin(), kept.end(), key) != kept.end();
      if (!store) {
        p_ = q + 1;
        return true;
      }
      return parseName(member);
    }
    if (!parseString(member.name)) return false;
    const QByteArray utf8 = member.name.toUtf8();
    store = std::find(kept.begin(), kept.end(), utf8) != kept.end();
    if (store) member.hash = JsonNameHash(member.name);
    return true;
  }

  bool parseObject(JsonValue* out, int depth) {
    if (depth > kJsonMaxDepth) return false;
    ++p_;  // '{'
    const std::vector<QByteArray>* kept = out ? keptAt(depth) : nullptr;
    std::vector<JsonMember> added;
    skipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      if (out) *out = JsonValue::MakeObject();
      return true;
    }
    for (;;) {
      skipSpace();
      if (p_ == end_ || *p_ != '"') return false;
      JsonMember member;
      bool store = out != nullptr;
      if (!store) {
        if (!skipString()) return false;
      } else if (kept) {
        if (!parsePrunedName(*kept, member, store)) return false;
      } else if (!parseName(member)) {
        return false;
      }
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skipSpace();
      if (store) {
        member.value = std::make_unique<JsonValue>();
        if (!parseValue(member.value.get(), depth)) return false;
        added.push_back(std::move(member));
      } else if (!parseValue(nullptr, depth)) {
        return false;
      }
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      break;
    }
    if (out) {
      *out = JsonValue::MakeObject();
      out->asObject() = JsonObject::FromAddedOrder(std::move(added));
    }
    return true;
  }

  bool parseArray(JsonValue* out, int depth) {
    if (depth > kJsonMaxDepth) return false;
    ++p_;  // '['
    JsonArray* elements = nullptr;
    if (out) {
      *out = JsonValue::MakeArray();
      elements = &out->asArray();
    }
    skipSpace();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      skipSpace();
      JsonValue* element = nullptr;
      if (elements) element = &elements->emplace_back();
      if (!parseValue(element, depth)) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      break;
    }
    if (elements) elements->shrink_to_fit();
    return true;
  }

  static int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Decodes one UTF-8 sequence starting at `p` (a lead byte >= 0x80), strictly: no overlong
  // forms, no encoded surrogates, nothing above U+10FFFF. Returns the code point or -1.
  static long decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    unsigned char b0 = *p;
    int length;
    long cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;  // U+D800..U+DFFF are not characters
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return -1;
    }
    if (end - p < length) return -1;
    if (p[1] < lo || p[1] > hi) return -1;
    cp = (cp << 6) | (p[1] & 0x3F);
    for (int i = 2; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return -1;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += length;
    return cp;
  }

  // First pass over a string at p_ (its opening quote): finds the closing quote `q` and whether
  // the string is plain ASCII without escapes. False when it has no end or holds a raw control
  // character.
  bool scanString(const unsigned char*& q, bool& plain) const {
    plain = true;
    q = p_ + 1;
    for (;;) {
      if (q == end_) return false;
      unsigned char c = *q;
      if (c == '"') return true;
      if (c < 0x20) return false;  // raw control characters are not allowed in strings
      if (c == '\\') {
        plain = false;
        if (end_ - q < 2) return false;
        q += 2;
        continue;
      }
      if (c >= 0x80) plain = false;
      ++q;
    }
  }

  // Second pass over the bytes [s, q) of a string that is not plain: decodes escapes and UTF-8
  // into `dst`, which has room for q - s units, and returns the end of what it wrote, or null
  // for a bad escape or invalid UTF-8.
  static char16_t* decodeString(const unsigned char* s, const unsigned char* q, char16_t* dst) {
    while (s < q) {
      unsigned char c = *s;
      if (c < 0x80) {
        if (c != '\\') {
          *dst++ = c;
          ++s;
          continue;
        }
        ++s;
        switch (*s++) {
          case '"':
            *dst++ = u'"';
            break;
          case '\\':
            *dst++ = u'\\';
            break;
          case '/':
            *dst++ = u'/';
            break;
          case 'b':
            *dst++ = u'\b';
            break;
          case 'f':
            *dst++ = u'\f';
            break;
          case 'n':
            *dst++ = u'\n';
            break;
          case 'r':
            *dst++ = u'\r';
            break;
          case 't':
            *dst++ = u'\t';
            break;
          case 'u': {
            if (q - s < 4) return nullptr;
            int unit = 0;
            for (int i = 0; i < 4; ++i) {
              int d = hexDigit(s[i]);
              if (d < 0) return nullptr;
              unit = unit * 16 + d;
            }
            s += 4;
            // Escaped surrogate halves are kept unit by unit; a proper pair forms its
            // character by itself in UTF-16.
            *dst++ = static_cast<char16_t>(unit);
            break;
          }
          default:
            return nullptr;
        }
        continue;
      }
      long cp = decodeUtf8(s, q);
      if (cp < 0) return nullptr;
      if (cp >= 0x10000) {
        cp -= 0x10000;
        *dst++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *dst++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      } else {
        *dst++ = static_cast<char16_t>(cp);
      }
    }
    return dst;
  }

  bool parseString(QString& out) {
    const unsigned char* start = p_ + 1;
    const unsigned char* q = nullptr;
    bool plain = true;
    if (!scanString(q, plain)) return false;
    const std::size_t bytes = static_cast<std::size_t>(q - start);
    if (plain) {
      out =
          QString::fromLatin1(reinterpret_cast<const char*>(start), static_cast<qsizetype>(bytes));
      p_ = q + 1;
      return true;
    }
    // Every byte sequence yields at most as many UTF-16 units as it has bytes.
    out = QString(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    char16_t* dstStart = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = decodeString(start, q, dstStart);
    if (dst == nullptr) return false;
    out.truncate(static_cast<qsizetype>(dst - dstStart));
    p_ = q + 1;
    return true;
  }

  // Checks a string as parseString() does without keeping it.
  bool skipString() {
    const unsigned char* start = p_ + 1;
    const unsigned char* q = nullptr;
    bool plain = true;
    if (!scanString(q, plain)) return false;
    if (!plain) {
      scratch_.resize(static_cast<std::size_t>(q - start));
      if (decodeString(start, q, scratch_.data()) == nullptr) return false;
    }
    p_ = q + 1;
    return true;
  }

  // Member names repeat across the thousands of small objects of a catalogue: a name seen
  // before shares the first one's string data (QString is implicitly shared) and hash.
  bool parseName(JsonMember& member) {
    const unsigned char* start = p_ + 1;
    const unsigned char* q = start;
    while (q < end_ && *q != '"' && *q != '\\' && *q >= 0x20 && *q < 0x80) ++q;
    if (q == end_ || *q != '"') {
      if (!parseString(member.name)) return false;
      member.hash = JsonNameHash(member.name);
      return true;
    }
    std::string_view key(reinterpret_cast<const char*>(start), static_cast<std::size_t>(q - start));
    p_ = q + 1;
    auto found = names_.find(key);
    if (found != names_.end()) {
      member.name = found->second.name;
      member.hash = found->second.hash;
      return true;
    }
    member.name = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    member.hash = JsonNameHash(member.name);
    if (names_.size() < kMaxInternedNames) names_.emplace(key, Interned{member.name, member.hash});
    return true;
  }

  static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

  bool parseNumber(JsonValue& out) {
    const unsigned char* start = p_;
    const unsigned char* s = p_;
    if (s < end_ && *s == '-') ++s;
    if (s == end_ || !isDigit(*s)) return false;
    if (*s == '0') {
      ++s;
    } else {
      while (s < end_ && isDigit(*s)) ++s;
    }
    bool floating = false;
    if (s < end_ && *s == '.') {
      ++s;
      if (s == end_ || !isDigit(*s)) return false;
      while (s < end_ && isDigit(*s)) ++s;
      floating = true;
    }
    if (s < end_ && (*s == 'e' || *s == 'E')) {
      ++s;
      if (s < end_ && (*s == '+' || *s == '-')) ++s;
      if (s == end_ || !isDigit(*s)) return false;
      while (s < end_ && isDigit(*s)) ++s;
      floating = true;
    }
    p_ = s;
    const char* first = reinterpret_cast<const char*>(start);
    const char* last = reinterpret_cast<const char*>(s);
    if (!floating) {
      std::int64_t value = 0;
      auto [ptr, ec] = std::from_chars(first, last, value);
      if (ec == std::errc() && ptr == last) {
        out = JsonValue::Integer(value);
        return true;
      }
      // An integer beyond 64 bits is kept as the nearest floating-point number.
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last) {
      out = JsonValue::Double(value);
      return true;
    }
    if (ec != std::errc::result_out_of_range) return false;
    // Beyond the double range: overflow gives an infinity and underflow zero, as strtod
    // does. The C locale is named explicitly, since Qt programs run in the user's locale.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string text(first, last);
    out = JsonValue::Double(strtod_l(text.c_str(), nullptr, cLocale));
    return true;
  }

  struct Interned {
    QString name;
    std::uint32_t hash;
  };
  static constexpr std::size_t kMaxInternedNames = 16384;

  const unsigned char* p_;
  const unsigned char* end_;
  std::unordered_map<std::string_view, Interned> names_;  // keys point into the input
  std::vector<std::vector<QByteArray>> keep_;             // kept member names per depth, UTF-8
  std::vector<char16_t> scratch_;                         // decoding room for skipped strings
};

}  // namespace

std::optional<JsonValue> ParseJson(const char* data, std::size_t size, const JsonPrune* prune) {
  if (data == nullptr && size != 0) return std::nullopt;
  JsonValue root;
  Parser parser(data, size, prune);
  if (!parser.parseDocument(root)) return std::nullopt;
  return root;
}

std::optional<JsonValue> ParseJson(const QByteArray& bytes) {
  return ParseJson(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
