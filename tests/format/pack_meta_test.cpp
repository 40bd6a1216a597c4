/*
 * Tests that each format row's pack.mcmeta is written in that row's form, read back to the same
 * row, and edited without losing other members. ComposePackMcmeta writes the bytes, ReadPackMeta
 * parses them into a PackMeta, and RowNamedBy maps its numbers to a row, or to null when none
 * fits. EditPackMcmeta takes the original bytes, an optional new target row and an optional new
 * description, and changes only those.
 */
#include "format/pack_meta.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Crlf;

// pack_format was 1, a resource-pack number from 2013 that no game release used for
// datapacks. The oldest row writes 4; everything else of today's bytes stays.
TEST(PackMeta, OldestRowWritesTodaysBytesWithItsRealNumber) {
  // The expected text goes through Crlf because the writer breaks lines with \r\n, as the 1.21.11
  // check in the next test also shows.
  EXPECT_EQ(ComposePackMcmeta(OldestRow(), QStringLiteral("d")),
            Crlf("{\n"
                 "  \"pack\": {\n"
                 "      \"description\": \"d\",\n"
                 "      \"pack_format\": 4\n"
                 "    }\n"
                 "}"));
}

TEST(PackMeta, EveryRowWritesItsForm) {
  for (const FormatRow& row : FormatRows()) {
    const QByteArray bytes = ComposePackMcmeta(row, QStringLiteral("d"));
    const std::optional<PackMeta> meta = ReadPackMeta(bytes);
    ASSERT_TRUE(meta.has_value()) << row.key.toStdString();
    EXPECT_EQ(meta->description, QStringLiteral("d"));
    // The comparison is by pointer, so each row's written numbers must name exactly that row and
    // no neighbour.
    EXPECT_EQ(RowNamedBy(*meta), &row) << row.key.toStdString() << bytes.constData();
    // Each form fixes which number members may appear, so a row must never write a member that
    // belongs to another form.
    switch (row.packMeta) {
      case PackMetaForm::PackFormat:
        EXPECT_EQ(meta->packFormat, row.format);
        EXPECT_FALSE(meta->supportedFormats || meta->minFormat || meta->maxFormat);
        break;
      case PackMetaForm::SupportedFormats:
        EXPECT_EQ(meta->packFormat, row.format);
        EXPECT_TRUE(meta->supportedFormats);
        EXPECT_FALSE(meta->minFormat || meta->maxFormat);
        break;
      case PackMetaForm::MinMaxFormat:
        EXPECT_EQ(meta->minFormat, row.format);
        EXPECT_EQ(meta->maxFormat, row.format);
        // pack_format is only needed for ranges reaching below 82.
        EXPECT_FALSE(meta->packFormat.has_value());
        break;
    }
  }
  // 1.21.11's two-part format is written as an array broken over lines, and 26.3 writes min_format
  // with a space before the colon.
  EXPECT_TRUE(ComposePackMcmeta(*RowByKey("1.21.11"), "d").contains("[\r\n"));  // [94, 1]
  EXPECT_TRUE(ComposePackMcmeta(*RowByKey("26.3"), "d").contains("\"min_format\" : 121"))
      << ComposePackMcmeta(*RowByKey("26.3"), "d").constData();
}

TEST(PackMeta, ReadsEveryWayOfSayingTheNumber) {
  const struct {
    const char* text;
    const char* row;
  } cases[] = {
      {R"({"pack": {"pack_format": 15, "description": ""}})", "1.20"},
      {R"({"pack": {"pack_format": 26, "supported_formats": [18, 26], "description": ""}})",
       "1.20.3"},
      {R"({"pack": {"pack_format": 26, "supported_formats": {"min_inclusive": 18,
          "max_inclusive": 26}, "description": ""}})",
       "1.20.3"},
      {R"({"pack": {"min_format": 88, "max_format": [94, 1], "description": ""}})", "1.21.11"},
      // Above the newest release: read as the newest row.
      {R"({"pack": {"min_format": [101, 1], "max_format": 999, "description": ""}})", "26.3"},
      // A snapshot's numbers: the later release's.
      {R"({"pack": {"min_format": 115, "max_format": 117, "description": ""}})", "26.3"},
      {R"({"pack": {"pack_format": 94.1, "description": ""}})", "1.21.11"},
  };
  // Several cases name no release exactly, such as 115 to 117, a snapshot range that resolves to
  // 26.3, or the decimal 94.1, which lands on 1.21.11 like [94, 1].
  for (const auto& c : cases) {
    const std::optional<PackMeta> meta = ReadPackMeta(QByteArray(c.text));
    ASSERT_TRUE(meta.has_value()) << c.text;
    const FormatRow* row = RowNamedBy(*meta);
    ASSERT_NE(row, nullptr) << c.text;
    EXPECT_EQ(row->key, QString::fromLatin1(c.row)) << c.text;
  }
  // pack_format 1 parses but names no row, while text that is not JSON gives no PackMeta at all.
  EXPECT_EQ(RowNamedBy(*ReadPackMeta(R"({"pack": {"pack_format": 1}})")), nullptr);
  EXPECT_FALSE(ReadPackMeta("not json").has_value());
}

TEST(PackMeta, EditingKeepsEveryOtherMember) {
  const QByteArray original =
      R"({"pack": {"pack_format": 15, "description": "old", "supported_formats": [15, 18]},
          "overlays": {"entries": [{"formats": [18, 26], "directory": "o"}]},
          "filter": {"block": [{"namespace": "x"}]}, "//": "a comment"})";
  // A null row keeps the target, so pack_format 15 and supported_formats [15, 18] stay as they
  // were.
  const QByteArray retitled = EditPackMcmeta(original, nullptr, QStringLiteral("new"));
  const std::optional<JsonValue> doc = ParseJson(retitled);
  ASSERT_TRUE(doc.has_value());
  for (const char* kept : {"overlays", "filter", "//"}) {
    EXPECT_NE(doc->asObject().find(kept), nullptr) << kept;
  }
  const JsonObject& pack = doc->asObject().find("pack")->asObject();
  EXPECT_EQ(pack.find("description")->asString(), QStringLiteral("new"));
  EXPECT_EQ(pack.find("pack_format")->asInteger(), 15);
  EXPECT_NE(pack.find("supported_formats"), nullptr);

  // The newest row's form has neither pack_format nor supported_formats, so retargeting drops both
  // while the description "old" stays.
  const QByteArray retargeted = EditPackMcmeta(original, &NewestRow(), std::nullopt);
  const std::optional<PackMeta> meta = ReadPackMeta(retargeted);
  ASSERT_TRUE(meta.has_value());
  EXPECT_EQ(meta->description, QStringLiteral("old"));
  EXPECT_EQ(RowNamedBy(*meta), &NewestRow());
  EXPECT_FALSE(meta->packFormat.has_value());
  EXPECT_FALSE(meta->supportedFormats);
  EXPECT_TRUE(retargeted.contains("overlays") && retargeted.contains("filter"));
}

}  // namespace
