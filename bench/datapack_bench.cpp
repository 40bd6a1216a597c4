// Saving every vanilla recipe as a datapack beside libdeflate deflating the same entry bytes at
// the same level (9), and loading that datapack beside libdeflate inflating its entries. The save
// also runs on 1x, 4x and 16x generated workloads, so a path that grows faster than the data shows.
#include "bench_support.h"

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "json/json_cursor.h"
#include "library/datapack_load.h"
#include "library/datapack_range.h"
#include "library/datapack_save.h"
#include "library/vanilla_import.h"
#include "library/vanilla_recipes.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const QString kNamespace = QStringLiteral("bench");
const QString kDescription = QStringLiteral("Every vanilla recipe");

// The content saved: the oldest row, the form the recorded figures were measured with.
DatapackContent ContentOf(const RecipeCollection& library) {
  return NewDatapackContent(kNamespace, kDescription, OldestRow(), library);
}

// The library after "import all vanilla recipes" on the archive at `path`.
const RecipeCollection& LibraryOf(const QString& path) {
  static std::map<QString, RecipeCollection> cache;
  auto found = cache.find(path);
  if (found != cache.end()) return found->second;
  Catalogue catalogue;
  RecipeCollection vanilla;
  ResourceArchive archive;
  JsonCursor json;
  if (archive.OpenResourceArchive(path)) {
    LoadItemRegistry(catalogue, archive, json);
    LoadItemTags(catalogue, archive, json);
    LoadLanguages(catalogue, archive, json);
    LoadVanillaRecipes(catalogue, vanilla, archive, json);
  }
  RecipeCollection library;
  ImportAllVanilla(library, vanilla);
  return cache.emplace(path, std::move(library)).first->second;
}

QString ArchiveFor(benchmark::State& state) {
  return state.range(0) == 0 ? bench::DefaultArchivePath()
                             : bench::ScaledArchive(static_cast<int>(state.range(0)));
}

// The saved default datapack, for the load benchmarks.
QString SavedDatapack() {
  static const QString path = [] {
    const QString out = bench::WorkDir() + QStringLiteral("/vanilla_datapack.zip");
    return SaveDatapack(out, ContentOf(LibraryOf(bench::DefaultArchivePath()))).ok() ? out
                                                                                     : QString();
  }();
  return path;
}

void BM_DatapackSave(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const RecipeCollection& library = LibraryOf(ArchiveFor(state));
  const DatapackContent content = ContentOf(library);
  const QString out = bench::WorkDir() + QStringLiteral("/saved_%1.zip").arg(state.range(0));
  for (auto _ : state) {
    if (!SaveDatapack(out, content).ok()) state.SkipWithError("save failed");
  }
  state.counters["recipes"] = static_cast<double>(library.entries.size());
  state.counters["bytes"] = static_cast<double>(QFile(out).size());
}

void BM_DatapackSaveFloor(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const Result<std::vector<DatapackEntry>> built =
      BuildDatapackEntries(ContentOf(LibraryOf(ArchiveFor(state))));
  if (!built) state.SkipWithError("build failed");
  const std::vector<DatapackEntry> entries = built ? *built : std::vector<DatapackEntry>{};
  std::size_t compressed = 0;
  for (auto _ : state) {
    compressed = 0;
    for (const DatapackEntry& entry : entries) compressed += bench::DeflateLevel9(entry.bytes);
  }
  state.counters["entries"] = static_cast<double>(entries.size());
  state.counters["deflated"] = static_cast<double>(compressed);
}

// Argument 0: the default archive; 1, 4, 16: generated workloads of that many times its size.
// The save deflates on several threads: its CPU time counts them all.
BENCHMARK(BM_DatapackSave)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatapackSaveFloor)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_DatapackLoad(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const QString path = SavedDatapack();
  ResourceArchive archive;
  std::size_t recipes = 0;
  for (auto _ : state) {
    const Result<DatapackContent> loaded = LoadDatapack(archive, path);
    if (!loaded) state.SkipWithError("load failed");
    recipes = loaded ? loaded->recipes.entries.size() : 0;
  }
  state.counters["recipes"] = static_cast<double>(recipes);
}
BENCHMARK(BM_DatapackLoad)->Unit(benchmark::kMillisecond);

// A whole-pack conversion: that datapack (the oldest row's forms and folders) loaded, then every
// entry composed for the newest row, in memory. The load benchmark above is its reference: a
// conversion should cost no more than reading the pack did. Time per recipe is a counter.
void BM_DatapackConvert(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  ResourceArchive archive;
  Result<DatapackContent> loaded = LoadDatapack(archive, SavedDatapack());
  if (!loaded) {
    state.SkipWithError("load failed");
    return;
  }
  loaded->targetKey = NewestRow().key;
  // The newest row lists no tag among alternatives; here every tag stands for no items, so the
  // figure is the composing alone, not the catalogue's look-ups.
  SaveOptions options;
  options.resolveTag = [](const QString&) { return std::optional<QStringList>(QStringList()); };
  options.leaveOutRefused = true;
  std::size_t entries = 0;
  for (auto _ : state) {
    const Result<std::vector<DatapackEntry>> built = BuildDatapackEntries(*loaded, options);
    if (!built) state.SkipWithError("conversion failed");
    entries = built ? built->size() : 0;
  }
  const double recipes = static_cast<double>(loaded->recipes.entries.size());
  state.counters["recipes"] = recipes;
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_recipe"] = benchmark::Counter(
      recipes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DatapackConvert)->Unit(benchmark::kMillisecond);

// One pack for every release from 1.20.3 to the newest: the loaded datapack composed for each
// of those rows, then put together as a base and overlays. Its references are the load and
// one conversion above: a range of N rows should cost about N conversions, not more. Time per
// recipe and per recipe and row are counters.
void BM_DatapackConvertRange(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  ResourceArchive archive;
  const Result<DatapackContent> loaded = LoadDatapack(archive, SavedDatapack());
  if (!loaded) {
    state.SkipWithError("load failed");
    return;
  }
  SaveOptions options;
  options.resolveTag = [](const QString&) { return std::optional<QStringList>(QStringList()); };
  options.leaveOutRefused = true;
  const std::vector<const FormatRow*> rows =
      RowsFromTo(*RowByKey(QStringLiteral("1.20.3")), NewestRow());
  std::size_t entries = 0;
  for (auto _ : state) {
    std::vector<RowEntries> built;
    for (const FormatRow* row : rows) {
      DatapackContent content = *loaded;
      content.targetKey = row->key;
      Result<std::vector<DatapackEntry>> one = BuildDatapackEntries(content, options);
      if (!one) state.SkipWithError("conversion failed");
      built.push_back({row, one ? std::move(*one) : std::vector<DatapackEntry>{}});
    }
    const Result<std::vector<DatapackEntry>> range = ComposeRangeEntries(built);
    if (!range) state.SkipWithError("range failed");
    entries = range ? range->size() : 0;
  }
  const double recipes = static_cast<double>(loaded->recipes.entries.size());
  state.counters["recipes"] = recipes;
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["per_recipe"] = benchmark::Counter(
      recipes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_recipe_and_row"] = benchmark::Counter(
      recipes * static_cast<double>(rows.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DatapackConvertRange)->Unit(benchmark::kMillisecond);

// Inflating the saved datapack's entries with libdeflate, deflated beforehand at the save's
// level: what a load cannot do without.
void BM_DatapackLoadFloor(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  std::vector<QByteArray> deflated;
  std::vector<int> sizes;
  for (const bench::ZipFile& file : bench::ReadZip(SavedDatapack())) {
    deflated.push_back(bench::DeflatedLevel9(file.bytes));
    sizes.push_back(static_cast<int>(file.bytes.size()));
  }
  for (auto _ : state) {
    if (bench::InflateEvery(deflated, sizes) < 0) state.SkipWithError("inflate failed");
  }
}
BENCHMARK(BM_DatapackLoadFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
