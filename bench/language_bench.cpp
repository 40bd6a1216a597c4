// Applying an item language from a 40-language "language.json" (what choosing one in the
// "Item Language" menu does to the catalogue: open the archive, rename the items, close it)
// beside parsing the same file alone.
#include "bench_support.h"

#include "archive/resource_archive.h"
#include "catalogue/catalogue.h"
#include "json/json_cursor.h"
#include "json/json_value.h"

#include <benchmark/benchmark.h>

namespace {

const QString kCode = QStringLiteral("de_de");

void BM_ApplyLanguage(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const QString path = bench::FortyLanguageArchive();
  Catalogue catalogue;
  ResourceArchive archive;
  JsonCursor json;
  if (archive.OpenResourceArchive(path)) LoadItemRegistry(catalogue, archive, json);
  archive.CloseResourceArchive();
  for (auto _ : state) {
    if (!archive.OpenResourceArchive(path)) state.SkipWithError("archive did not open");
    ApplyLanguage(catalogue, archive, json, kCode);
    archive.CloseResourceArchive();
  }
  state.counters["items"] = static_cast<double>(catalogue.items.size());
  state.counters["bytes"] = static_cast<double>(bench::FortyLanguageJson().size());
}
BENCHMARK(BM_ApplyLanguage)->Unit(benchmark::kMillisecond);

void BM_ApplyLanguageFloor(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const QByteArray text = bench::FortyLanguageJson();
  for (auto _ : state) {
    std::optional<JsonValue> root = ParseJson(text);
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_ApplyLanguageFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
