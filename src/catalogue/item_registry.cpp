// LoadItemRegistry: the items of "minecraft-ids.json" with their icons, categories, first
// releases and stack sizes, after the archive's release record.
#include "catalogue/base64.h"
#include "catalogue/catalogue.h"

namespace {

// The icon's "size" member is only a hint and is not used: the block is sized from the
// Base64 text itself. A missing, zero or too small "size" would otherwise cut the PNG short
// and lose the icon, and a too large one would make us allocate whatever the file claims.
QImage DecodeIconText(const QString& base64) {
  const QByteArray png = DecodeBase64(base64);
  if (png.isEmpty()) return QImage();
  return DecodePngIcon(png.constData(), static_cast<std::size_t>(png.size()));
}

}  // namespace

void LoadItemRegistry(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json) {
  catalogue.ClearItems();
  LoadSourceReleases(catalogue, archive, json);
  if (JsonOpenEntry(json, archive, QStringLiteral("minecraft-ids.json"))) {
    if (json.JsonEnterMembers(QString())) {
      while (json.JsonNextMember()) {
        const JsonValue* value = json.JsonGetValue(QString());
        if (value == nullptr || !value->isObject()) continue;
        Item* item = catalogue.AddItem(json.JsonMemberKey());
        if (json.JsonEnterObject(QStringLiteral("icon"))) {
          item->icon = DecodeIconText(json.JsonGetString(QStringLiteral("base64"), QString()));
          json.JsonLeaveObject();
        }
        item->firstRelease = json.JsonGetString(QStringLiteral("firstRelease"), QString());
        // Archives built before stack sizes were recorded have none: the size stays unknown.
        // A size the game could not have (not a whole number from 1 to 99) is not trusted.
        const JsonValue* stackSize = json.JsonGetValue(QStringLiteral("stackSize"));
        if (stackSize != nullptr && stackSize->isInteger() && stackSize->asInteger() >= 1 &&
            stackSize->asInteger() <= 99) {
          item->maxStackSize = static_cast<int>(stackSize->asInteger());
        }
        const QString category =
            json.JsonGetString(QStringLiteral("category"), QStringLiteral("collected"));
        catalogue.categories[category].push_back(item);
      }
      json.JsonLeaveMembers();
    }
    json.JsonCloseDocument();
  }
  auto& all = catalogue.categories[QStringLiteral("all")];
  all.reserve(all.size() + catalogue.items.size());
  for (const auto& item : catalogue.items) all.push_back(item.get());
}
