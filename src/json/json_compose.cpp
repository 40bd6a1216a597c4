// The composer: the program's one text form of a JSON document, byte for byte.
#include "json/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// An output buffer written through a raw pointer: composing appends byte by byte, and
// QByteArray::append per character would dominate the time for multi-megabyte documents.
class Writer {
 public:
  // Makes room for `n` more bytes.
  void reserve(std::size_t n) {
    if (static_cast<std::size_t>(end_ - pos_) >= n) return;
    const std::size_t used = static_cast<std::size_t>(pos_ - begin_);
    std::size_t capacity = std::max<std::size_t>(256, 2 * static_cast<std::size_t>(end_ - begin_));
    while (capacity - used < n) capacity *= 2;
    buffer_.resize(static_cast<qsizetype>(capacity));
    begin_ = buffer_.data();
    pos_ = begin_ + used;
    end_ = begin_ + capacity;
  }
  void append(char c) {
    reserve(1);
    *pos_++ = c;
  }
  void append(const char* text, std::size_t n) {
    reserve(n);
    std::memcpy(pos_, text, n);
    pos_ += n;
  }
  void append(std::size_t n, char c) {
    reserve(n);
    std::memset(pos_, c, n);
    pos_ += n;
  }
  // Unchecked writes after reserve().
  char*& cursor() { return pos_; }

  QByteArray take() {
    buffer_.truncate(pos_ - begin_);
    // A short text (a recipe's kept members) would otherwise keep the whole first buffer: with
    // 100,000 recipes that is tens of megabytes of nothing.
    if (buffer_.capacity() - buffer_.size() > 64 + buffer_.size() / 4) buffer_.squeeze();
    begin_ = pos_ = end_ = nullptr;
    return std::move(buffer_);
  }

 private:
  QByteArray buffer_;
  char* begin_ = nullptr;
  char* pos_ = nullptr;
  char* end_ = nullptr;
};

class Composer {
 public:
  explicit Composer(Writer& out) : out_(out) {}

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
    out_.append(static_cast<std::size_t>(blanks), ' ');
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
      out_.append(static_cast<std::size_t>(longest - m.name.size()), ' ');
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
    out_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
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
      out_.append(buffer, static_cast<std::size_t>(end - buffer));
      return;
    }
    out_.append(buffer, static_cast<std::size_t>(e + 2 - buffer));  // mantissa, 'e' and the sign
    const char* digits = e + 2;
    for (qsizetype n = end - digits; n < 3; ++n) out_.append('0');
    out_.append(digits, static_cast<std::size_t>(end - digits));
  }

  static char* hexEscape(char* w, char16_t unit) {
    static const char kHex[] = "0123456789abcdef";
    *w++ = '\\';
    *w++ = 'u';
    *w++ = kHex[(unit >> 12) & 15];
    *w++ = kHex[(unit >> 8) & 15];
    *w++ = kHex[(unit >> 4) & 15];
    *w++ = kHex[unit & 15];
    return w;
  }

  void string(const QString& s) {
    // No unit takes more than six bytes (\u00XX, or a lone surrogate escaped); a pair takes
    // four for two units.
    out_.reserve(static_cast<std::size_t>(s.size()) * 6 + 2);
    char* w = out_.cursor();
    *w++ = '"';
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* const end = p + s.size();
    while (p < end) {
      char16_t u = *p++;
      if (u < 0x80) {
        if (u >= 0x20 && u != u'"' && u != u'\\') {
          *w++ = static_cast<char>(u);
          continue;
        }
        *w++ = '\\';
        switch (u) {
          case u'"':
            *w++ = '"';
            break;
          case u'\\':
            *w++ = '\\';
            break;
          case u'\b':
            *w++ = 'b';
            break;
          case u'\t':
            *w++ = 't';
            break;
          case u'\n':
            *w++ = 'n';
            break;
          case u'\f':
            *w++ = 'f';
            break;
          case u'\r':
            *w++ = 'r';
            break;
          default:
            w = hexEscape(w - 1, u);
        }
      } else if (u < 0x800) {
        *w++ = static_cast<char>(0xC0 | (u >> 6));
        *w++ = static_cast<char>(0x80 | (u & 0x3F));
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        // A character beyond the Basic Multilingual Plane is written as one 4-byte sequence.
        // A lone surrogate half has no UTF-8 form at all: escaped, it is kept, not lost.
        if (u <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
          char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
          *w++ = static_cast<char>(0xF0 | (cp >> 18));
          *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
          *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
          *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
          w = hexEscape(w, u);
        }
      } else {
        *w++ = static_cast<char>(0xE0 | (u >> 12));
        *w++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    *w++ = '"';
    out_.cursor() = w;
  }

  Writer& out_;
};

}  // namespace

QByteArray ComposeJson(const JsonValue& value) {
  Writer out;
  Composer(out).value(value, 0);
  return out.take();
}
