/*
 * Works out which release first contained each item. ReadDataItemLists reads minecraft-data's
 * per-release items.json files within a release range, and FirstReleases orders those lists and
 * keeps, for each name, the release of the earliest list holding it.
 */
#include "build_resources/first_release.h"

#include "build_resources/release_order.h"

#include <QFile>
#include <QHash>

#include <algorithm>

std::map<QString, QString> FirstReleases(const std::vector<ReleaseItemList>& lists) {
  std::vector<const ReleaseItemList*> ordered;
  for (const ReleaseItemList& list : lists) {
    if (IsRelease(list.release)) ordered.push_back(&list);
  }
  // stable_sort keeps lists whose releases compare equal in their input order, so the earlier one
  // in `lists` wins a tie.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ReleaseItemList* a, const ReleaseItemList* b) {
                     return ReleaseBefore(a->release, b->release);
                   });
  std::map<QString, QString> first;
  for (const ReleaseItemList* list : ordered) {
    // emplace leaves an existing entry alone, so after the oldest-first pass each name keeps the
    // first release that listed it.
    for (const QString& name : list->names) first.emplace(name, list->release);
  }
  return first;
}

std::optional<std::vector<ReleaseItemList>> ReadDataItemLists(const QString& dataRoot,
                                                              const JsonValue& dataPaths,
                                                              const QString& oldest,
                                                              const QString& newest,
                                                              QString* error) {
  const JsonValue* pc =
      dataPaths.isObject() ? dataPaths.asObject().find(QStringLiteral("pc")) : nullptr;
  if (pc == nullptr || !pc->isObject()) {
    if (error) *error = QStringLiteral("dataPaths.json has no \"pc\" versions");
    return std::nullopt;
  }
  QStringList versions;
  // The member names of "pc" are the candidate releases; SortedReleases decides their order and so
  // the order of the result.
  for (const JsonMember& member : pc->asObject().members()) versions.push_back(member.name);

  std::vector<ReleaseItemList> lists;
  QHash<QString, QStringList> namesOfFolder;
  for (const QString& release : SortedReleases(versions)) {
    // Both bounds are inclusive: a release equal to `oldest` or `newest` is kept.
    if (ReleaseBefore(release, oldest) || ReleaseBefore(newest, release)) continue;
    const JsonValue* paths = pc->asObject().find(release);
    const JsonValue* folder =
        paths && paths->isObject() ? paths->asObject().find(QStringLiteral("items")) : nullptr;
    // A release without a string "items" folder is skipped, not an error.
    if (folder == nullptr || !folder->isString()) continue;
    // Releases sharing a folder reuse the names read the first time, so each items.json is opened
    // and parsed once.
    auto cached = namesOfFolder.find(folder->asString());
    if (cached == namesOfFolder.end()) {
      const QString path =
          dataRoot + QStringLiteral("/data/") + folder->asString() + QStringLiteral("/items.json");
      QFile file(path);
      std::optional<JsonValue> items;
      if (file.open(QIODevice::ReadOnly)) items = ParseJson(file.readAll());
      // A file that cannot be opened or is not a JSON array aborts the whole read; entries without
      // a string "name" are merely dropped.
      if (!items || !items->isArray()) {
        if (error) *error = QStringLiteral("cannot read the item list %1").arg(path);
        return std::nullopt;
      }
      QStringList names;
      for (const JsonValue& item : items->asArray()) {
        const JsonValue* name =
            item.isObject() ? item.asObject().find(QStringLiteral("name")) : nullptr;
        if (name != nullptr && name->isString()) names.push_back(name->asString());
      }
      cached = namesOfFolder.insert(folder->asString(), names);
    }
    lists.push_back({release, *cached});
  }
  return lists;
}
