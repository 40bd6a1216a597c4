/*
 * Reads the minecraft-textures item files found under a root folder. Releases lists release names
 * by stripping ".id.json" from the file names in the json folder and ordering them with
 * SortedReleases. Items parses one release's file into TexturedItem values, keeping only
 * "minecraft:" entries whose value is an object. NamesOf reduces such a list to the item names of
 * one release, for FirstReleases. The file-local helpers hold the folder and suffix rules, so both
 * methods look at the same files.
 */
#include "build_resources/texture_package.h"

#include "build_resources/release_order.h"
#include "json/json_value.h"

#include <QDir>
#include <QFile>

namespace {

const QString kIdSuffix = QStringLiteral(".id.json");

QString JsonFolder(const QString& root) {
  return root + QStringLiteral("/dist/textures/json");
}

QString StringIn(const JsonObject& object, const char* name) {
  const JsonValue* value = object.find(QString::fromLatin1(name));
  return value != nullptr && value->isString() ? value->asString() : QString();
}

// "data:image/png;base64,iVBOR…" -> the PNG bytes; empty for any other kind of text.
QByteArray PngOfDataUrl(const QString& url) {
  static const QString prefix = QStringLiteral("data:image/png;base64,");
  // Only base64 PNG data URLs are decoded; a texture in any other form gives an empty icon, not an
  // error.
  if (!url.startsWith(prefix)) return {};
  // AbortOnBase64DecodingErrors makes bad base64 yield nothing rather than partly decoded bytes,
  // so an icon is either whole or empty.
  const auto decoded = QByteArray::fromBase64Encoding(url.mid(prefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

}  // namespace

QStringList TexturePackage::Releases() const {
  QStringList versions;
  for (const QString& file :
       QDir(JsonFolder(root_)).entryList({QLatin1Char('*') + kIdSuffix}, QDir::Files)) {
    // For example, "1.20.4.id.json" minus the 8-character suffix gives "1.20.4".
    versions.push_back(file.left(file.size() - kIdSuffix.size()));
  }
  return SortedReleases(versions);
}

std::optional<std::vector<TexturedItem>> TexturePackage::Items(const QString& release,
                                                               QString* error) const {
  const QString path = JsonFolder(root_) + QLatin1Char('/') + release + kIdSuffix;
  QFile file(path);
  std::optional<JsonValue> root;
  // A file that cannot be opened leaves root empty, and so does text that does not parse; both end
  // in the same error below.
  if (file.open(QIODevice::ReadOnly)) root = ParseJson(file.readAll());
  const JsonValue* items =
      root && root->isObject() ? root->asObject().find(QStringLiteral("items")) : nullptr;
  if (items == nullptr || !items->isObject()) {
    if (error) *error = QStringLiteral("%1 is not a minecraft-textures item file").arg(path);
    return std::nullopt;
  }
  static const QString kMinecraft = QStringLiteral("minecraft:");
  std::vector<TexturedItem> out;
  for (const JsonMember& member : items->asObject().members()) {
    // Entries outside the minecraft namespace, and values that are not objects, are skipped
    // without being reported.
    if (!member.name.startsWith(kMinecraft) || !member.value->isObject()) continue;
    const JsonObject& entry = member.value->asObject();
    // StringIn gives empty text for a missing or non-string field, so an entry without "readable"
    // gets an empty English name.
    out.push_back({member.name.mid(kMinecraft.size()), StringIn(entry, "readable"),
                   PngOfDataUrl(StringIn(entry, "texture"))});
  }
  return out;
}

ReleaseItemList NamesOf(const QString& release, const std::vector<TexturedItem>& items) {
  ReleaseItemList list{release, {}};
  for (const TexturedItem& item : items) list.names.push_back(item.name);
  return list;
}
