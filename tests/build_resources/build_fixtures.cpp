/*
 * Helpers for the builder tests. Put writes a file under a root, creating its parent folders.
 * LoadBuilt writes a ResourceSet as minecraft_vanilla.zip and loads it with the registry, tag,
 * language and vanilla recipe loaders, in the same order as ReadArchive in the installed-game
 * test.
 */
#include "build_fixtures.h"

#include "archive/resource_archive.h"
#include "library/vanilla_recipes.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace build_fixtures {

bool Put(const QString& root, const QString& relative, const QByteArray& bytes) {
  const QString path = root + QLatin1Char('/') + relative;
  // The && means nothing is written if the parent folders cannot be created.
  return QDir().mkpath(QFileInfo(path).path()) && fixtures::WriteFile(path, bytes);
}

Loaded LoadBuilt(const ResourceSet& set, const QString& folder, const QString& code) {
  Loaded loaded;
  const QString path = folder + QStringLiteral("/minecraft_vanilla.zip");
  QString error;
  // A failed write is recorded, not fatal, so the loaders still run and their own failures show as
  // well.
  EXPECT_TRUE(WriteResourceArchive(path, set, &error)) << error.toStdString();
  ResourceArchive archive;
  JsonCursor json;
  EXPECT_TRUE(archive.OpenResourceArchive(path));
  LoadItemRegistry(*loaded.catalogue, archive, json);
  LoadItemTags(*loaded.catalogue, archive, json);
  LoadLanguages(*loaded.catalogue, archive, json);
  LoadVanillaRecipes(*loaded.catalogue, loaded.vanilla, archive, json);
  // The archive is opened again before ApplyLanguage and closed afterwards; with an empty code
  // this step is skipped.
  if (!code.isEmpty()) {
    EXPECT_TRUE(archive.OpenResourceArchive(path));
    ApplyLanguage(*loaded.catalogue, archive, json, code);
    archive.CloseResourceArchive();
  }
  return loaded;
}

}  // namespace build_fixtures
