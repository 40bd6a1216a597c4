/*
 * Reads a pack.mcmeta into a PackMeta (plain description text, the format numbers and whether
 * supported_formats is present), and writes pack.mcmeta files in the form a FormatRow reads.
 * RowNamedBy and AddPackMetaEvidence work from what ReadPackMeta returned. ComposePackMcmeta
 * writes a new file; EditPackMcmeta and EditPackMcmetaForRange rewrite an existing one. Both
 * rewrites drop the old format members and add those for the target rows, keeping every other
 * member of the file. The range edit also replaces the overlays section.
 */
#include "format/pack_meta.h"

#include "json/json_text_order.h"

#include <cmath>

namespace {

const JsonValue* Member(const JsonValue& object, const char* name) {
  // Gives null both for a value that is not an object and for an absent member, so callers can
  // chain lookups without checking each type first.
  return object.isObject() ? object.asObject().find(QString::fromLatin1(name)) : nullptr;
}

// A format number: 15, 94.1 (read as major 94, minor 1), [94, 1] or [94].
std::optional<PackFormatNumber> ReadFormat(const JsonValue* value) {
  if (value == nullptr) return std::nullopt;
  // A plain integer has no minor part, so 15 reads as {15, 0}.
  if (value->isInteger()) return PackFormatNumber{static_cast<int>(value->asInteger()), 0};
  // The finite and below-1e9 checks keep the cast to int within range. Only one decimal digit of
  // minor is kept: 94.1 gives floor 94 and lround(0.1 × 10) = 1, so {94, 1}; 94.12 also gives {94,
  // 1}.
  if (value->isDouble() && std::isfinite(value->asDouble()) && std::fabs(value->asDouble()) < 1e9) {
    const double d = value->asDouble();
    const int major = static_cast<int>(std::floor(d));
    return PackFormatNumber{major, static_cast<int>(std::lround((d - major) * 10))};
  }
  // Only one or two integers are accepted. Any other element, or a longer or empty array, makes
  // the whole value unreadable.
  if (value->isArray() && !value->asArray().empty() && value->asArray().size() <= 2) {
    const JsonArray& parts = value->asArray();
    if (!parts[0].isInteger()) return std::nullopt;
    PackFormatNumber number{static_cast<int>(parts[0].asInteger()), 0};
    if (parts.size() == 2) {
      if (!parts[1].isInteger()) return std::nullopt;
      number.minor = static_cast<int>(parts[1].asInteger());
    }
    return number;
  }
  return std::nullopt;
}

// The plain text of a description: a string, or the "text" parts of a text component.
QString PlainText(const JsonValue& value) {
  if (value.isString()) return value.asString();
  QString text;
  // Array parts and "extra" are joined in order. Members such as "translate" add nothing, so a
  // translated description reads as "".
  if (value.isArray()) {
    for (const JsonValue& part : value.asArray()) text += PlainText(part);
  } else if (value.isObject()) {
    if (const JsonValue* own = Member(value, "text")) text += PlainText(*own);
    if (const JsonValue* extra = Member(value, "extra")) text += PlainText(*extra);
  }
  return text;
}

JsonValue FormatValue(PackFormatNumber number) {
  // A zero minor is written as a plain integer: {94, 0} gives 94, and {94, 1} gives [94, 1].
  if (number.minor == 0) return JsonValue::Integer(number.major);
  JsonValue pair = JsonValue::MakeArray();
  pair.asArray().push_back(JsonValue::Integer(number.major));
  pair.asArray().push_back(JsonValue::Integer(number.minor));
  return pair;
}

// These four are every member a format may be written in, so removing them clears whichever form
// the file had before.
bool IsFormatMember(const QString& name) {
  return name == QLatin1String("pack_format") || name == QLatin1String("supported_formats") ||
         name == QLatin1String("min_format") || name == QLatin1String("max_format");
}

void SetFormatMembers(JsonObject& pack, const FormatRow& row) {
  // pack_format and supported_formats carry only the major number; the min/max form writes the
  // minor too.
  const int n = row.format.major;
  switch (row.packMeta) {
    case PackMetaForm::PackFormat:
      pack.set(QStringLiteral("pack_format"), JsonValue::Integer(n));
      break;
    case PackMetaForm::SupportedFormats: {
      pack.set(QStringLiteral("pack_format"), JsonValue::Integer(n));
      JsonValue range = JsonValue::MakeArray();
      // A single row gives the one-format range [n, n].
      range.asArray().push_back(JsonValue::Integer(n));
      range.asArray().push_back(JsonValue::Integer(n));
      pack.set(QStringLiteral("supported_formats"), std::move(range));
      break;
    }
    case PackMetaForm::MinMaxFormat:
      // pack_format is only needed for a range reaching below 82, which one row never does.
      pack.set(QStringLiteral("min_format"), FormatValue(row.format));
      pack.set(QStringLiteral("max_format"), FormatValue(row.format));
      break;
  }
}

}  // namespace

std::optional<PackMeta> ReadPackMeta(const QByteArray& bytes) {
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document || !document->isObject()) return std::nullopt;
  PackMeta meta;
  const JsonValue* pack = Member(*document, "pack");
  // A document without a pack object still counts as read: the result has an empty description and
  // no formats.
  if (pack == nullptr || !pack->isObject()) return meta;
  const JsonValue* description = Member(*pack, "description");
  meta.description = description != nullptr ? PlainText(*description) : QString();
  meta.packFormat = ReadFormat(Member(*pack, "pack_format"));
  meta.minFormat = ReadFormat(Member(*pack, "min_format"));
  meta.maxFormat = ReadFormat(Member(*pack, "max_format"));
  // Only the presence of supported_formats is recorded; its range is not read.
  meta.supportedFormats = Member(*pack, "supported_formats") != nullptr;
  return meta;
}

const FormatRow* RowNamedBy(const PackMeta& meta) {
  // The first number naming a known row wins, newest claim first. A file with pack_format 15 and
  // max_format 94 names the row reading 94.
  for (const std::optional<PackFormatNumber>& number :
       {meta.maxFormat, meta.minFormat, meta.packFormat}) {
    if (!number) continue;
    if (const FormatRow* row = RowReadingFormat(*number)) return row;
  }
  return nullptr;
}

void AddPackMetaEvidence(const PackMeta& meta, FormEvidence& evidence) {
  // Flags are only ever set, never cleared, so calling this for several packs collects evidence
  // from all of them.
  evidence.supportedFormatsSeen = evidence.supportedFormatsSeen || meta.supportedFormats;
  evidence.minMaxFormatSeen = evidence.minMaxFormatSeen || meta.minFormat || meta.maxFormat;
}

QByteArray ComposePackMcmeta(const FormatRow& row, const QString& description) {
  JsonValue pack = JsonValue::MakeObject();
  pack.asObject().set(QStringLiteral("description"), JsonValue::String(description));
  SetFormatMembers(pack.asObject(), row);
  JsonValue document = JsonValue::MakeObject();
  document.asObject().set(QStringLiteral("pack"), std::move(pack));
  return ComposeJson(document);
}

QByteArray EditPackMcmeta(const QByteArray& original, const FormatRow* row,
                          const std::optional<QString>& description) {
  const std::optional<JsonValue> parsed = ParseJson(original);
  if (!parsed || !parsed->isObject()) {
    // A file that cannot be parsed is replaced by a new one. It uses the newest row when none is
    // given, and an empty description when none is given.
    return ComposePackMcmeta(row != nullptr ? *row : NewestRow(), description.value_or(QString()));
  }
  // Everything in the file's order (see InTextOrder), so that an edit made twice gives the
  // same bytes as made once.
  JsonValue document = InTextOrder(*parsed);
  const JsonValue* parsedPack = parsed->asObject().find(QStringLiteral("pack"));
  // The model cannot remove a member, so the pack object is rebuilt without the old format
  // members when the format changes; added again from the parsed object, as InTextOrder adds
  // them, its members keep the file's order.
  JsonValue edited = JsonValue::MakeObject();
  if (parsedPack != nullptr && parsedPack->isObject()) {
    for (const JsonMember& member : parsedPack->asObject().members()) {
      // With no row the format is left unchanged, so the old format members are copied like any
      // other member.
      if (row != nullptr && IsFormatMember(member.name)) continue;
      edited.asObject().set(member.name, InTextOrder(*member.value));
    }
  }
  // Without a new description, the file's own description member is kept as it was, in whatever
  // form it had.
  if (description) {
    edited.asObject().set(QStringLiteral("description"), JsonValue::String(*description));
  }
  // The format members are added after the copied members, so they come last in the pack object.
  if (row != nullptr) SetFormatMembers(edited.asObject(), *row);
  document.asObject().set(QStringLiteral("pack"), std::move(edited));
  return ComposeJson(document);
}

namespace {

// From this format on (1.21.9's snapshots) games read min_format and max_format; packs reaching
// below it also carry the members older games read.
constexpr int kFirstMinMaxFormat = 82;

JsonValue Pair(int a, int b) {
  JsonValue pair = JsonValue::MakeArray();
  pair.asArray().push_back(JsonValue::Integer(a));
  pair.asArray().push_back(JsonValue::Integer(b));
  return pair;
}

}  // namespace

QByteArray EditPackMcmetaForRange(const QByteArray& original, const FormatRow& oldest,
                                  const FormatRow& newest,
                                  const std::vector<RangeOverlay>& overlays) {
  std::optional<JsonValue> document = ParseJson(original);
  if (!document || !document->isObject()) {
    // Composing and parsing again gives a starting document with an empty description, for the
    // same path the parsed file takes below.
    document = ParseJson(ComposePackMcmeta(oldest, QString()));
  }
  JsonObject& root = document->asObject();
  JsonValue pack = JsonValue::MakeObject();
  if (const JsonValue* old = root.find(QStringLiteral("pack")); old != nullptr && old->isObject()) {
    for (const JsonMember& member : old->asObject().members()) {
      if (!IsFormatMember(member.name)) pack.asObject().set(member.name, *member.value);
    }
  }
  const bool minMax = newest.packMeta == PackMetaForm::MinMaxFormat;
  // The older members are kept whenever any game in the range predates min/max. For oldest 48 and
  // newest 94 the file gets pack_format 48, supported_formats [48, 94], min_format and max_format.
  // For oldest 88 it gets only min_format and max_format.
  const bool oldMembers = !minMax || oldest.format.major < kFirstMinMaxFormat;
  if (oldMembers) {
    pack.asObject().set(QStringLiteral("pack_format"), JsonValue::Integer(oldest.format.major));
  }
  // A newest row still in the pack_format form has no reader for supported_formats, so that range
  // member is left out.
  if (oldMembers && newest.packMeta != PackMetaForm::PackFormat) {
    pack.asObject().set(QStringLiteral("supported_formats"),
                        Pair(oldest.format.major, newest.format.major));
  }
  if (minMax) {
    pack.asObject().set(QStringLiteral("min_format"), FormatValue(oldest.format));
    pack.asObject().set(QStringLiteral("max_format"), FormatValue(newest.format));
  }
  root.set(QStringLiteral("pack"), std::move(pack));

  // The model cannot remove a member: the document is rebuilt without the old overlays.
  JsonValue rebuilt = JsonValue::MakeObject();
  // Every root member except overlays is copied, including the pack object just set.
  for (const JsonMember& member : root.members()) {
    if (member.name != QLatin1String("overlays"))
      rebuilt.asObject().set(member.name, *member.value);
  }
  // With no overlays the section disappears from the file altogether.
  if (!overlays.empty()) {
    // "formats" when any overlay reaches games before 1.21.9 (then on every entry), min_format
    // and max_format when the range reaches games from 1.21.9 on.
    bool anyOld = false;
    // If one overlay starts below 82, every entry gets "formats". For overlays 70–80 and 85–94,
    // both entries carry "formats", and they also carry min/max when the newest row reads that
    // form.
    for (const RangeOverlay& overlay : overlays) anyOld |= overlay.min.major < kFirstMinMaxFormat;
    JsonValue entries = JsonValue::MakeArray();
    for (const RangeOverlay& overlay : overlays) {
      JsonValue entry = JsonValue::MakeObject();
      if (anyOld)
        entry.asObject().set(QStringLiteral("formats"), Pair(overlay.min.major, overlay.max.major));
      if (minMax) {
        entry.asObject().set(QStringLiteral("min_format"), FormatValue(overlay.min));
        entry.asObject().set(QStringLiteral("max_format"), FormatValue(overlay.max));
      }
      entry.asObject().set(QStringLiteral("directory"), JsonValue::String(overlay.directory));
      entries.asArray().push_back(std::move(entry));
    }
    JsonValue section = JsonValue::MakeObject();
    section.asObject().set(QStringLiteral("entries"), std::move(entries));
    rebuilt.asObject().set(QStringLiteral("overlays"), std::move(section));
  }
  return ComposeJson(rebuilt);
}
