// When each item arrived in the game: the first release, oldest first, whose item list holds
// it. minecraft-data keeps an item list per release (dataPaths.json maps a release to the
// folder of its items.json); newer releases may come from another package's lists.
#pragma once

#include "json/json_value.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

struct ReleaseItemList {
  QString release;    // "1.20.3"
  QStringList names;  // "short_grass": ids without their namespace
};

// Item name -> the oldest release whose list holds it. The lists may come in any order; lists
// of versions that are not releases are passed over. A name no list holds is absent.
std::map<QString, QString> FirstReleases(const std::vector<ReleaseItemList>& lists);

// The item lists of every release minecraft-data maps from `oldest` through `newest`, each
// folder read once however many releases share it. nullopt with `error` when a mapped
// items.json cannot be read.
std::optional<std::vector<ReleaseItemList>> ReadDataItemLists(const QString& dataRoot,
                                                              const JsonValue& dataPaths,
                                                              const QString& oldest,
                                                              const QString& newest,
                                                              QString* error);
