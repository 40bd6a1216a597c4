// What the benchmark programs share: where the default resource archive is, the larger
// workloads generated from it, and the reference work ("floors") each path of the program is
// measured against in the same run. Nothing here is part of the program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace benchmark {
class State;
}

namespace bench {

struct ZipFile {
  QString name;
  QByteArray bytes;
};

// The default resource archive: $TESSALINE_BENCH_ARCHIVE, else "minecraft_vanilla.zip" at the
// repository root. "" when neither exists.
QString DefaultArchivePath();
// Marks the benchmark skipped when there is no default archive; true when it may run. The
// message is what the CTest smoke tests look for to count a run as skipped.
bool RequireArchive(benchmark::State& state);
inline constexpr char kNoArchiveMessage[] = "skipped: no resource archive";

// A folder for generated files, removed when the program ends.
QString WorkDir();

// Every entry of the zip at `path`, in archive order, read with libarchive. Empty on failure.
std::vector<ZipFile> ReadZip(const QString& path);
// Writes a zip with the program's own writer (deflate level 9); false on failure.
bool WriteZip(const QString& path, const std::vector<ZipFile>& files);

// Floor of reading a zip: libarchive extracts every entry into one reused buffer and nothing
// else. Returns the number of bytes extracted (-1 on failure).
long long ExtractEveryEntry(const QString& path);
// Floor of decoding an icon: libpng's simplified reader into a straight RGBA buffer, no
// conversion. False when libpng rejects the file.
bool DecodePngPlain(const QByteArray& png, std::vector<unsigned char>& pixels);
// The PNG files held Base64-encoded in "minecraft-ids.json" of the archive at `path`.
std::vector<QByteArray> IconPngs(const QString& path);
// Floor of saving: raw deflate of `bytes` with libdeflate at level 9, the program's level, as
// the zip format stores it. Returns the compressed size.
std::size_t DeflateLevel9(const QByteArray& bytes);
// The same, kept: the entries of a zip as it stores them, to time inflating them.
QByteArray DeflatedLevel9(const QByteArray& bytes);
// Floor of loading: libdeflate inflates each of `deflated` (of the sizes `sizes`) into one
// reused buffer. Returns the bytes inflated (-1 on failure).
long long InflateEvery(const std::vector<QByteArray>& deflated, const std::vector<int>& sizes);

// The default archive with every item, tag and recipe present `scale` times: copy c > 1 has
// every "minecraft:" id, tag and entry name suffixed with "_c<c>", so all copies resolve among
// themselves as the originals do. Made once per scale per run; "" on failure.
QString ScaledArchive(int scale);

// A "language.json" with `languages` (at most 40) languages and a name for every id of
// `itemIds`, in the program's own text form, names in each language's own script.
QByteArray GenerateLanguageJson(const QStringList& itemIds, int languages);
// The ids of the default archive's items, padded with made-up ids to `count`.
QStringList ItemIdsOf(const QString& archivePath, int count);
// The default archive with its "language.json" replaced by a generated 40-language, 1,300-item
// one. Made once per run; "" on failure.
QString FortyLanguageArchive();
// The bytes of that archive's "language.json".
QByteArray FortyLanguageJson();

}  // namespace bench
