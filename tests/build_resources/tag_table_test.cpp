/*
 * Checks TagTable. FromJson reads a {"tags": [...]} document, and Members expands the
 * "#minecraft:" references in it depth first, listing each item once. Broken definitions make
 * FromJson return nothing and write a reason into the error text.
 */
#include "build_resources/tag_table.h"

#include <gtest/gtest.h>

TEST(TagTable, NestedTagsResolveDepthFirstEachItemOnce) {
  QString error;
  // A tag is defined by its bare "name", while values refer to it as "#minecraft:" plus that name.
  const auto table = TagTable::FromJson(R"({"tags": [
      {"name": "logs", "values": ["#minecraft:oak_logs", "minecraft:stem", "#minecraft:birch_logs"]},
      {"name": "oak_logs", "values": ["minecraft:oak_log", "minecraft:oak_wood"]},
      {"name": "birch_logs", "values": ["minecraft:birch_log", "minecraft:oak_log"]}]})",
                                        &error);
  ASSERT_TRUE(table) << error.toStdString();
  // logs expands oak_logs first (oak_log, oak_wood), then stem, then birch_logs. That gives
  // birch_log, while its oak_log is dropped as already listed.
  EXPECT_EQ(table->Members(QStringLiteral("logs")),
            (QStringList{"minecraft:oak_log", "minecraft:oak_wood", "minecraft:stem",
                         "minecraft:birch_log"}));
  // The stored values of logs still hold its three raw entries, "#" references included.
  EXPECT_EQ(table->tags()[0].values.size(), 3);  // the file keeps the references
  // An undefined tag name gives an empty list, not a failure.
  EXPECT_TRUE(table->Members(QStringLiteral("nothing")).isEmpty());
}

TEST(TagTable, BrokenDefinitionsAreRefusedWithAReason) {
  // The cases are a self reference, a two-tag cycle, a reference to an undefined tag, a repeated
  // name, a non-string value and a missing "tags" array. Each must fail with the paired text in
  // its error.
  const std::vector<std::pair<QByteArray, QString>> cases = {
      {R"({"tags": [{"name": "a", "values": ["#minecraft:a"]}]})", "includes itself"},
      {R"({"tags": [{"name": "a", "values": ["#minecraft:b"]},
                    {"name": "b", "values": ["#minecraft:a"]}]})",
       "includes itself"},
      {R"({"tags": [{"name": "a", "values": ["#minecraft:zz"]}]})", "unknown tag"},
      {R"({"tags": [{"name": "a", "values": []}, {"name": "a", "values": []}]})", "twice"},
      {R"({"tags": [{"name": "a", "values": [3]}]})", "not a string"},
      {R"({"tag": []})", "\"tags\" array"},
  };
  for (const auto& [json, reason] : cases) {
    QString error;
    EXPECT_FALSE(TagTable::FromJson(json, &error)) << json.toStdString();
    EXPECT_TRUE(error.contains(reason)) << error.toStdString();
  }
}
