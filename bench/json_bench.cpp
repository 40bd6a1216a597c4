// JSON parse of a large document, a generated "language.json" of 40 languages x 1,300 items in
// the program's own text form, beside nlohmann-json and simdjson's DOM parser on the same bytes.
#include "bench_support.h"

#include "json/json_value.h"

#include <benchmark/benchmark.h>

#ifdef TESSALINE_BENCH_NLOHMANN
#include <nlohmann/json.hpp>
#endif
#ifdef TESSALINE_BENCH_SIMDJSON
#include <simdjson.h>
#endif

namespace {

// Item ids like the catalogue's; the document does not depend on the resource archive.
const QByteArray& Document() {
  static const QByteArray bytes = [] {
    QStringList ids;
    for (int i = 0; i < 1300; ++i) ids.append(QStringLiteral("minecraft:generated_item_%1").arg(i));
    return bench::GenerateLanguageJson(ids, 40);
  }();
  return bytes;
}

void Report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Document().size());
  state.counters["bytes"] = static_cast<double>(Document().size());
}

void BM_ParseJson(benchmark::State& state) {
  const QByteArray& text = Document();
  for (auto _ : state) {
    std::optional<JsonValue> root = ParseJson(text.constData(), std::size_t(text.size()));
    if (!root) state.SkipWithError("document did not parse");
    benchmark::DoNotOptimize(root);
  }
  Report(state);
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMillisecond);

#ifdef TESSALINE_BENCH_NLOHMANN
void BM_ParseNlohmann(benchmark::State& state) {
  const QByteArray& text = Document();
  for (auto _ : state) {
    nlohmann::json root = nlohmann::json::parse(text.constData(), text.constData() + text.size());
    benchmark::DoNotOptimize(root);
  }
  Report(state);
}
BENCHMARK(BM_ParseNlohmann)->Unit(benchmark::kMillisecond);
#endif

#ifdef TESSALINE_BENCH_SIMDJSON
void BM_ParseSimdjsonDom(benchmark::State& state) {
  const QByteArray& text = Document();
  const simdjson::padded_string padded(text.constData(), std::size_t(text.size()));
  // A parser keeps its buffers between documents, as simdjson is meant to be used.
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS)
      state.SkipWithError("document did not parse");
    benchmark::DoNotOptimize(root);
  }
  Report(state);
}
BENCHMARK(BM_ParseSimdjsonDom)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
