// LoadSourceReleases and SourceReleasesLine: the archive's "releases.json".
#include "catalogue/source_releases.h"

#include "catalogue/catalogue.h"

#include <QStringList>

#include <utility>
#include <vector>

QString SourceReleasesLine(const SourceReleases& releases) {
  std::vector<std::pair<QString, QString>> parts;  // what, release
  // A part following another (`leader`) is named only where its release differs.
  auto add = [&parts](const char* what, const QString& release, const QString* leader) {
    // A part is left out when its release is unknown or equals its leader's. Items and recipes
    // have no leader, so they appear whenever recorded.
    if (release.isEmpty() || (leader != nullptr && release == *leader)) return;
    parts.emplace_back(QString::fromLatin1(what), release);
  };
  add("items", releases.items, nullptr);
  add("names", releases.names, &releases.items);
  add("icons", releases.icons, &releases.items);
  add("recipes", releases.recipes, nullptr);
  add("tags", releases.tags, &releases.recipes);

  // Neighbours of one release share it: "icons and recipes 26.1".
  QStringList groups;
  for (std::size_t first = 0; first < parts.size();) {
    // Each pass takes a run of neighbouring parts with one release. For icons 26.1, recipes 26.1
    // and tags 26.1, first=0 and end=3, giving "icons, recipes and tags 26.1".
    std::size_t end = first + 1;
    while (end < parts.size() && parts[end].second == parts[first].second) ++end;
    QString what = parts[first].first;
    for (std::size_t i = first + 1; i < end; ++i) {
      // The last name of a run is joined by " and ", earlier ones by ", ".
      what += (i + 1 == end ? QStringLiteral(" and ") : QStringLiteral(", ")) + parts[i].first;
    }
    groups.push_back(what + QLatin1Char(' ') + parts[first].second);
    first = end;
  }
  QString line = groups.join(QStringLiteral(", "));
  // Only the first group is capitalised: "Items 26.3, recipes 26.1".
  if (!line.isEmpty()) line[0] = line[0].toUpper();
  return line;
}

void LoadSourceReleases(Catalogue& catalogue, ResourceArchive& archive, JsonCursor& json) {
  // The releases are reset first, so an archive without releases.json leaves every part empty
  // rather than keeping the previous archive's.
  catalogue.sourceReleases = SourceReleases();
  if (!JsonOpenEntry(json, archive, QStringLiteral("releases.json"))) return;
  SourceReleases& releases = catalogue.sourceReleases;
  for (auto [name, part] :
       {std::pair{"items", &releases.items}, std::pair{"names", &releases.names},
        std::pair{"icons", &releases.icons}, std::pair{"recipes", &releases.recipes},
        std::pair{"tags", &releases.tags}}) {
    *part = json.JsonGetString(QString::fromLatin1(name), QString());
  }
  json.JsonCloseDocument();
}
