/*
 * Finds the game versions installed under a launcher folder and reads the few fields the catalogue
 * needs from each version's file. ListInstalled lists the subfolders of versions/ and keeps those
 * that ReadInstalledVersion accepts: a plain name, an <id>.jar file and a JSON object in
 * <id>.json. It then sorts them newest first, and NewestRelease relies on that order.
 * DefaultGameDir supplies the usual folder for each platform.
 */
#include "catalogue/installed_game.h"

#include "json/json_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A version or asset index id becomes part of a path: only a plain name may.
bool PlainName(const QString& id) {
  // The first character must be a letter or digit, and no slash or backslash is allowed, so an id
  // cannot begin a hidden or relative path or reach outside its folder.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+ -]*$"));
  // Dots are allowed, so ".." is refused on its own.
  return plain.match(id).hasMatch() && !id.contains(QStringLiteral(".."));
}

QString StringMember(const JsonValue& object, const QString& name) {
  const JsonValue* value = object.isObject() ? object.asObject().find(name) : nullptr;
  return value != nullptr && value->isString() ? value->asString() : QString();
}

}  // namespace

std::optional<InstalledVersion> ReadInstalledVersion(const QString& gameDir, const QString& id) {
  if (!PlainName(id)) return std::nullopt;
  const QString folder = gameDir + QStringLiteral("/versions/") + id + QLatin1Char('/');
  if (!QFileInfo(folder + id + QStringLiteral(".jar")).isFile()) return std::nullopt;
  QFile file(folder + id + QStringLiteral(".json"));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<JsonValue> json = ParseJson(file.readAll());
  if (!json || !json->isObject()) return std::nullopt;
  InstalledVersion version;
  version.id = id;
  version.type = StringMember(*json, QStringLiteral("type"));
  version.releaseTime = StringMember(*json, QStringLiteral("releaseTime"));
  if (const JsonValue* index = json->asObject().find(QStringLiteral("assetIndex"))) {
    const QString indexId = StringMember(*index, QStringLiteral("id"));
    // An index id that is not a plain name leaves assetIndex empty, as if the file named none.
    if (PlainName(indexId)) version.assetIndex = indexId;
  }
  return version;
}

QString DefaultGameDir() {
#if defined(Q_OS_WIN)
  return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) +
         QStringLiteral("/.minecraft");
#elif defined(Q_OS_MACOS)
  return QDir::homePath() + QStringLiteral("/Library/Application Support/minecraft");
#else
  return QDir::homePath() + QStringLiteral("/.minecraft");
#endif
}

std::vector<InstalledVersion> ListInstalled(const QString& gameDir) {
  std::vector<InstalledVersion> versions;
  const QDir folder(gameDir + QStringLiteral("/versions"));
  for (const QString& id : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (auto version = ReadInstalledVersion(gameDir, id)) versions.push_back(std::move(*version));
  }
  std::stable_sort(versions.begin(), versions.end(), [](const auto& a, const auto& b) {
    // ISO times compare as text in time order. An empty time sorts last, and equal times fall back
    // to the id, descending.
    return a.releaseTime != b.releaseTime ? a.releaseTime > b.releaseTime : a.id > b.id;
  });
  return versions;
}

std::optional<InstalledVersion> NewestRelease(const std::vector<InstalledVersion>& versions) {
  for (const InstalledVersion& version : versions) {
    if (version.type == QStringLiteral("release")) return version;
  }
  if (versions.empty()) return std::nullopt;
  // With no release, the first entry is used, which is the newest when the list comes from
  // ListInstalled.
  return versions.front();
}
