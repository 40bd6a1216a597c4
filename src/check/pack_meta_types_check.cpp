// Members of pack.mcmeta beside the formats, each of the type the game reads it as: the
// description is text, the overlays, filter and features sections are objects holding lists.
// A member of another type makes the game drop that section or the pack, and the program
// shows nothing of it, so each is named.
#include "check/check_context.h"

namespace check {
namespace {

QString TypeName(const JsonValue& value) {
  if (value.isNull()) return QStringLiteral("null");
  if (value.isBool()) return QStringLiteral("a true/false value");
  if (value.isNumber()) return QStringLiteral("a number");
  if (value.isString()) return QStringLiteral("a string");
  if (value.isArray()) return QStringLiteral("a list");
  return QStringLiteral("an object");
}

}  // namespace

void CheckPackMetaTypes(const Context& context, std::vector<Finding>& findings) {
  const PackFile* meta = nullptr;
  for (const PackFile& file : context.files) {
    if (file.path == QLatin1String("pack.mcmeta")) meta = &file;
  }
  if (meta == nullptr) return;
  const std::optional<JsonValue> document = ParseJson(meta->bytes);
  if (!document || !document->isObject()) return;  // CheckPackMeta names these
  auto wrong = [&](const QString& member, const JsonValue& value, const QString& expected) {
    Add(findings, FindingLevel::Warning, QStringLiteral("pack-meta"), QString(), meta->path,
        QStringLiteral("\"%1\" is %2, not %3: the game does not read it and may refuse the "
                       "section or the pack")
            .arg(member, TypeName(value), expected));
  };
  const JsonObject& root = document->asObject();
  if (const JsonValue* pack = root.find(QStringLiteral("pack")); pack && pack->isObject()) {
    const JsonValue* description = pack->asObject().find(QStringLiteral("description"));
    if (description && !description->isString() && !description->isObject() &&
        !description->isArray())
      wrong(QStringLiteral("pack.description"), *description, QStringLiteral("text"));
  }
  // Each section is an object whose list member names what it holds.
  const struct {
    const char* section;
    const char* list;
  } sections[] = {{"overlays", "entries"}, {"filter", "block"}, {"features", "enabled"}};
  for (const auto& [sectionName, listName] : sections) {
    const QString section = QString::fromLatin1(sectionName);
    const JsonValue* value = root.find(section);
    if (value == nullptr) continue;
    if (!value->isObject()) {
      wrong(section, *value, QStringLiteral("an object"));
      continue;
    }
    const QString list = QString::fromLatin1(listName);
    if (const JsonValue* items = value->asObject().find(list); items && !items->isArray())
      wrong(section + u'.' + list, *items, QStringLiteral("a list"));
  }
}

}  // namespace check
