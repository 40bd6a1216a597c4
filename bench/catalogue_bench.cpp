// Catalogue load at start-up (items with icons, tags, languages, the game's recipes) beside
// its floor: libarchive extracting every entry plus libpng decoding every icon. Also at 1x, 4x
// and 16x generated workloads, so a path that grows faster than the data shows up.
//
// `bench_catalogue --peak=load|floor|idle` does that work once on the default archive and
// exits, for /usr/bin/time -v to report the peak memory of each (idle: the process alone).
#include "bench_support.h"

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "json/json_cursor.h"
#include "library/recipe_collection.h"
#include "library/vanilla_recipes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

struct Loaded {
  Catalogue catalogue;
  RecipeCollection vanilla;
};

// The loaders in start-up's order, exactly as the program runs them.
std::unique_ptr<Loaded> LoadCatalogueFrom(const QString& path) {
  auto loaded = std::make_unique<Loaded>();
  ResourceArchive archive;
  JsonCursor json;
  if (!archive.OpenResourceArchive(path)) return loaded;
  LoadItemRegistry(loaded->catalogue, archive, json);
  LoadItemTags(loaded->catalogue, archive, json);
  LoadLanguages(loaded->catalogue, archive, json);
  LoadVanillaRecipes(loaded->catalogue, loaded->vanilla, archive, json);
  archive.CloseResourceArchive();
  return loaded;
}

const std::vector<QByteArray>& PngsOf(const QString& path) {
  static std::map<QString, std::vector<QByteArray>> cache;
  auto found = cache.find(path);
  if (found == cache.end()) found = cache.emplace(path, bench::IconPngs(path)).first;
  return found->second;
}

// The floor: every entry extracted, every icon decoded and kept, nothing else.
std::size_t LoadFloor(const QString& path, const std::vector<QByteArray>& pngs) {
  const long long extracted = bench::ExtractEveryEntry(path);
  std::vector<std::vector<unsigned char>> icons(pngs.size());
  for (std::size_t i = 0; i < pngs.size(); ++i) bench::DecodePngPlain(pngs[i], icons[i]);
  benchmark::DoNotOptimize(icons.data());
  return static_cast<std::size_t>(extracted);
}

QString ArchiveFor(benchmark::State& state) {
  return state.range(0) == 0 ? bench::DefaultArchivePath()
                             : bench::ScaledArchive(static_cast<int>(state.range(0)));
}

void BM_CatalogueLoad(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const QString path = ArchiveFor(state);
  std::size_t items = 0;
  for (auto _ : state) {
    std::unique_ptr<Loaded> loaded = LoadCatalogueFrom(path);
    items = loaded->catalogue.items.size();
    state.PauseTiming();  // freeing is not start-up's cost
    loaded.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(items);
}

void BM_CatalogueFloor(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const QString path = ArchiveFor(state);
  const std::vector<QByteArray>& pngs = PngsOf(path);
  for (auto _ : state) benchmark::DoNotOptimize(LoadFloor(path, pngs));
  state.counters["icons"] = static_cast<double>(pngs.size());
}

// Argument 0: the default archive; 1, 4, 16: generated workloads of that many times its size.
BENCHMARK(BM_CatalogueLoad)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueFloor)->Arg(0)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// For peak memory the floor must not hold the parsed catalogue: the icons are found by their
// "base64" members in the text and decoded one by one.
int PeakFloor(const QString& path) {
  std::vector<std::vector<unsigned char>> icons;
  if (bench::ExtractEveryEntry(path) < 0) return 1;
  for (const bench::ZipFile& file : bench::ReadZip(path)) {
    if (file.name != QLatin1String("minecraft-ids.json")) continue;
    const QByteArray marker = "\"base64\"";
    for (qsizetype at = file.bytes.indexOf(marker); at >= 0;
         at = file.bytes.indexOf(marker, at + 1)) {
      const qsizetype open = file.bytes.indexOf('"', at + marker.size());
      const qsizetype close = file.bytes.indexOf('"', open + 1);
      if (open < 0 || close < 0) break;
      const QByteArray png = QByteArray::fromBase64(file.bytes.mid(open + 1, close - open - 1));
      icons.emplace_back();
      bench::DecodePngPlain(png, icons.back());
    }
  }
  std::printf("floor: %zu icons\n", icons.size());
  return 0;
}

int PeakRun(const char* what) {
  const QString path = bench::DefaultArchivePath();
  if (path.isEmpty()) {
    std::printf("%s\n", bench::kNoArchiveMessage);
    return 0;
  }
  if (std::strcmp(what, "load") == 0) {
    const std::unique_ptr<Loaded> loaded = LoadCatalogueFrom(path);
    std::printf("load: %zu items\n", loaded->catalogue.items.size());
    return 0;
  }
  if (std::strcmp(what, "floor") == 0) return PeakFloor(path);
  return std::strcmp(what, "idle") == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--peak=", 7) == 0) return PeakRun(argv[i] + 7);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
