// A resource archive made on the fly: the entries are written into a zip in a temporary folder
// and opened, with a JSON cursor beside it, as the loaders expect at start-up.
#pragma once

#include "archive/resource_archive.h"
#include "json/json_cursor.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

struct OpenArchive {
  QTemporaryDir dir;
  ResourceArchive archive;
  JsonCursor json;

  OpenArchive(std::initializer_list<fixtures::ZipItem> entries)
      : OpenArchive(std::vector<fixtures::ZipItem>(entries)) {}
  explicit OpenArchive(const std::vector<fixtures::ZipItem>& entries) {
    const QString path = dir.filePath(QStringLiteral("minecraft_vanilla.zip"));
    EXPECT_TRUE(fixtures::WriteZipFile(path, entries));
    EXPECT_TRUE(archive.OpenResourceArchive(path));
  }
};
