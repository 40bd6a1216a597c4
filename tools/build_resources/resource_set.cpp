/*
 * Turns a ResourceSet into the archive's entries and writes them. Small Compose helpers each build
 * one JSON document, and ComposeResourceEntries serializes them with ComposeJson in a fixed order.
 * WriteResourceArchive hands those bytes to WriteZipFileAtomically. kReleaseParts is shared by the
 * releases document and ReleasesLine, so both list the same parts in the same order, while
 * SummaryLine only counts.
 */
#include "build_resources/resource_set.h"

#include "archive/atomic_file.h"

#include "archive/zip_writer.h"
#include "json/json_value.h"

#include <algorithm>

namespace {

JsonValue ComposeItems(const ResourceSet& set) {
  // Items are sorted by name through pointers, so the document does not depend on the order the
  // source gathered them in. Each key gets the "minecraft:" prefix.
  std::vector<const ResourceItem*> sorted;
  for (const ResourceItem& item : set.items) sorted.push_back(&item);
  std::sort(sorted.begin(), sorted.end(),
            [](const ResourceItem* a, const ResourceItem* b) { return a->name < b->name; });

  JsonValue root = JsonValue::MakeObject();
  for (const ResourceItem* item : sorted) {
    JsonValue entry = JsonValue::MakeObject();
    entry.asObject().set(QStringLiteral("category"), JsonValue::String(item->category));
    // An empty icon, an empty first release, or a stack size of zero or less leaves that field out
    // of the entry rather than writing an empty value.
    if (!item->icon.isEmpty()) {
      JsonValue icon = JsonValue::MakeObject();
      // "size" is the PNG byte count before encoding. A 300-byte icon gives size 300 and a
      // 400-character base64 string.
      icon.asObject().set(QStringLiteral("size"), JsonValue::Integer(item->icon.size()));
      icon.asObject().set(QStringLiteral("base64"),
                          JsonValue::String(QString::fromLatin1(item->icon.toBase64())));
      entry.asObject().set(QStringLiteral("icon"), std::move(icon));
    }
    if (!item->firstRelease.isEmpty()) {
      entry.asObject().set(QStringLiteral("firstRelease"), JsonValue::String(item->firstRelease));
    }
    if (item->stackSize > 0) {
      entry.asObject().set(QStringLiteral("stackSize"), JsonValue::Integer(item->stackSize));
    }
    root.asObject().set(QStringLiteral("minecraft:") + item->name, std::move(entry));
  }
  return root;
}

JsonValue ComposeLanguages(const ResourceSet& set) {
  JsonValue ids = JsonValue::MakeObject();
  // Both sources are ordered maps, so languages ascend by code and items by id, with each item's
  // names ascending by code.
  for (const auto& [code, info] : set.languages) {
    JsonValue language = JsonValue::MakeObject();
    language.asObject().set(QStringLiteral("name"), JsonValue::String(info.name));
    language.asObject().set(QStringLiteral("region"), JsonValue::String(info.region));
    ids.asObject().set(code, std::move(language));
  }
  JsonValue items = JsonValue::MakeObject();
  for (const auto& [id, names] : set.itemNames) {
    JsonValue perLanguage = JsonValue::MakeObject();
    for (const auto& [code, name] : names) {
      perLanguage.asObject().set(code, JsonValue::String(name));
    }
    items.asObject().set(id, std::move(perLanguage));
  }
  JsonValue root = JsonValue::MakeObject();
  root.asObject().set(QStringLiteral("id"), std::move(ids));
  root.asObject().set(QStringLiteral("items"), std::move(items));
  return root;
}

// Each row pairs a JSON key and label with the field holding its release. A new part needs one row
// here, and both the document and the report pick it up.
const std::pair<const char*, QString ArchiveReleases::*> kReleaseParts[] = {
    {"items", &ArchiveReleases::items},
    {"names", &ArchiveReleases::names},
    {"icons", &ArchiveReleases::icons},
    {"recipes", &ArchiveReleases::recipes},
    {"tags", &ArchiveReleases::tags}};

JsonValue ComposeReleases(const ArchiveReleases& releases) {
  JsonValue root = JsonValue::MakeObject();
  for (const auto& [name, part] : kReleaseParts) {
    // Parts with an unknown release are omitted rather than written as "".
    if (!(releases.*part).isEmpty()) {
      root.asObject().set(QString::fromLatin1(name), JsonValue::String(releases.*part));
    }
  }
  return root;
}

// Values are written as given, in order, with "replace" false. No nested tag is expanded here.
JsonValue ComposeTag(const QStringList& values) {
  JsonValue list = JsonValue::MakeArray();
  for (const QString& value : values) list.asArray().push_back(JsonValue::String(value));
  JsonValue root = JsonValue::MakeObject();
  root.asObject().set(QStringLiteral("replace"), JsonValue::Bool(false));
  root.asObject().set(QStringLiteral("values"), std::move(list));
  return root;
}

}  // namespace

std::vector<ArchiveEntryBytes> ComposeResourceEntries(const ResourceSet& set) {
  std::vector<ArchiveEntryBytes> entries;
  // Entries go in the order start-up reads them (releases, items, tags, languages, recipes): the
  // zip is read forward only, and an entry before the last one read costs a fresh pass over every
  // header. The release record is read with the items.
  entries.push_back({QStringLiteral("releases.json"), ComposeJson(ComposeReleases(set.releases))});
  entries.push_back({QStringLiteral("minecraft-ids.json"), ComposeJson(ComposeItems(set))});
  // set.tags is an ordered map, so tag entries ascend by path. The path "items/logs" becomes
  // "tags/items/logs.json".
  for (const auto& [path, values] : set.tags) {
    entries.push_back({QStringLiteral("tags/") + path + QStringLiteral(".json"),
                       ComposeJson(ComposeTag(values))});
  }
  entries.push_back({QStringLiteral("language.json"), ComposeJson(ComposeLanguages(set))});
  for (const auto& [file, bytes] : set.recipes) {
    // Recipe bytes go into the archive exactly as stored, with no parsing or re-serializing.
    entries.push_back({QStringLiteral("recipes/") + file, bytes});
  }
  return entries;
}

bool WriteResourceArchive(const QString& path, const ResourceSet& set, QString* error) {
  const std::vector<ArchiveEntryBytes> entries = ComposeResourceEntries(set);
  // inputs hold pointers to each entry's name and bytes, so entries must stay alive, unchanged,
  // until the write returns.
  std::vector<ZipWriter::Input> inputs;
  inputs.reserve(entries.size());
  for (const ArchiveEntryBytes& entry : entries) inputs.push_back({&entry.name, &entry.bytes});
  const Status written = WriteZipFileAtomically(path, inputs);
  // error may be null, in which case the message is dropped. The return value reflects the status
  // either way.
  if (!written.ok() && error) *error = written.error();
  return written.ok();
}

QString SummaryLine(const ResourceSet& set) {
  const auto icons = std::count_if(set.items.begin(), set.items.end(),
                                   [](const ResourceItem& item) { return !item.icon.isEmpty(); });
  // Only items whose "minecraft:"-prefixed id has an "en_us" entry count as named.
  const auto names = std::count_if(set.items.begin(), set.items.end(), [&](const auto& item) {
    const auto found = set.itemNames.find(QStringLiteral("minecraft:") + item.name);
    return found != set.itemNames.end() && found->second.contains(QStringLiteral("en_us"));
  });
  const auto dated =
      std::count_if(set.items.begin(), set.items.end(),
                    [](const ResourceItem& item) { return !item.firstRelease.isEmpty(); });
  return QStringLiteral(
             "items: %1, icons: %2, names: %3, first releases: %4, recipes: %5, tags: %6, "
             "languages: %7")
      .arg(set.items.size())
      .arg(icons)
      .arg(names)
      .arg(dated)
      .arg(set.recipes.size())
      .arg(set.tags.size())
      .arg(set.languages.size());
}

QString ReleasesLine(const ArchiveReleases& releases) {
  QStringList parts;
  // Unlike the releases document, every part appears here, with "?" standing for an unknown
  // release.
  for (const auto& [name, part] : kReleaseParts) {
    const QString& release = releases.*part;
    parts.push_back(QString::fromLatin1(name) + QLatin1Char(' ') +
                    (release.isEmpty() ? QStringLiteral("?") : release));
  }
  return QStringLiteral("releases: ") + parts.join(QStringLiteral(", "));
}
