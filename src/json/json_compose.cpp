// The composer: the program's one text form of a JSON document (Part 3.4), byte for byte.
#include "json/json_value.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

class Composer {
 public:
  explicit Composer(QByteArray& out) : out_(out) {}

  void value(const JsonValue& v, int indent) {
    switch (v.type()) {
      case JsonValue::Type::Null:
        out_.append("null", 4);
        break;
      case JsonValue::Type::Bool:
        if (v.asBool()) {
          out_.append("true", 4);
        } else {
          out_.append("false", 5);
        }
        break;
      case JsonValue::Type::Integer:
        integer(v.asInteger());
        break;
      case JsonValue::Type::Double:
        floating(v.asDouble());
        break;
      case JsonValue::Type::String:
        string(v.asString());
        break;
      case JsonValue::Type::Array:
        array(v.asArray(), indent);
        break;
      case JsonValue::Type::Object:
        object(v.asObject(), indent);
        break;
    }
  }

 private:
  void lineEnd(int blanks) {
    out_.append("\r\n", 2);
    out_.append(blanks, ' ');
  }

  void object(const JsonObject& o, int indent) {
    if (o.empty()) {
      out_.append("{}", 2);
      return;
    }
    qsizetype longest = 0;
    for (const JsonMember& m : o.members()) longest = std::max(longest, m.name.size());
    out_.append('{');
    bool first = true;
    for (const JsonMember& m : o.members()) {
      if (!first) out_.append(',');
      first = false;
      lineEnd(indent + 2);
      string(m.name);
      out_.append(longest - m.name.size(), ' ');
      out_.append(": ", 2);
      value(*m.value, indent + 4);
    }
    lineEnd(indent);
    out_.append('}');
  }

  void array(const JsonArray& a, int indent) {
    if (a.empty()) {
      out_.append("[]", 2);
      return;
    }
    out_.append('[');
    bool first = true;
    for (const JsonValue& element : a) {
      if (!first) out_.append(',');
      first = false;
      lineEnd(indent + 2);
      value(element, indent + 2);
    }
    lineEnd(indent);
    out_.append(']');
  }

  void integer(std::int64_t i) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
    out_.append(buffer, result.ptr - buffer);
  }

  // "%.10g" with the exponent widened to three digits (1e-005), negative zero as 0, and null
  // for what JSON cannot hold. std::to_chars is the C locale's %g whatever the user's locale.
  void floating(double d) {
    if (!std::isfinite(d)) {
      out_.append("null", 4);
      return;
    }
    if (d == 0) d = 0;  // -0.0 becomes +0.0
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 10);
    const char* end = result.ptr;
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', end - buffer));
    if (e == nullptr) {
      out_.append(buffer, end - buffer);
      return;
    }
    out_.append(buffer, e + 2 - buffer);  // mantissa, 'e' and the sign
    const char* digits = e + 2;
    for (qsizetype n = end - digits; n < 3; ++n) out_.append('0');
    out_.append(digits, end - digits);
  }

  void hexEscape(char16_t unit) {
    static const char kHex[] = "0123456789abcdef";
    char text[6] = {'\\',
                    'u',
                    kHex[(unit >> 12) & 15],
                    kHex[(unit >> 8) & 15],
                    kHex[(unit >> 4) & 15],
                    kHex[unit & 15]};
    out_.append(text, 6);
  }

  void string(const QString& s) {
    out_.append('"');
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const end = p + s.size();
    while (p < end) {
      char16_t u = *p++;
      if (u < 0x80) {
        switch (u) {
          case u'"':
            out_.append("\\\"", 2);
            break;
          case u'\\':
            out_.append("\\\\", 2);
            break;
          case u'\b':
            out_.append("\\b", 2);
            break;
          case u'\t':
            out_.append("\\t", 2);
            break;
          case u'\n':
            out_.append("\\n", 2);
            break;
          case u'\f':
            out_.append("\\f", 2);
            break;
          case u'\r':
            out_.append("\\r", 2);
            break;
          default:
            if (u < 0x20) {
              hexEscape(u);
            } else {
              out_.append(static_cast<char>(u));
            }
        }
      } else if (u < 0x800) {
        char b[2] = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
        out_.append(b, 2);
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        // A character beyond the Basic Multilingual Plane is written as one 4-byte sequence.
        // A lone surrogate half has no UTF-8 form at all: escaped, it is kept, not lost.
        if (u <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
          char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
          char b[4] = {
              static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
          out_.append(b, 4);
        } else {
          hexEscape(u);
        }
      } else {
        char b[3] = {static_cast<char>(0xE0 | (u >> 12)),
                     static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (u & 0x3F))};
        out_.append(b, 3);
      }
    }
    out_.append('"');
  }

  QByteArray& out_;
};

}  // namespace

QByteArray ComposeJson(const JsonValue& value) {
  QByteArray out;
  Composer(out).value(value, 0);
  return out;
}
