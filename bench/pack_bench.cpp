// Whole packs of 1,000, 10,000 and 100,000 recipes: `tessaline-pack check`, `convert` and
// `list` run as a user runs them (a process, the full default catalogue), and the checker in
// this process on a pack already loaded, so the time per recipe shows whether a path grows
// faster than the pack. Two kinds of pack: recipes that are all different (made from the
// catalogue's items), and copies of the real recipe files of ../shared/real-packs, every
// recipe with hundreds of identical twins, as a merged server pack may hold.
//
//   bench_pack --make-pack=different|twins:COUNT:OUT.zip   writes one such pack and exits
#include "bench_support.h"

#include "check/datapack_check.h"
#include "check/game_reference.h"
#include "format/version_table.h"
#include "library/datapack_load.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

enum Kind { kDifferent = 0, kTwins = 1 };

QString Quoted(const QString& text) {
  return u'"' + text + u'"';
}

const GameReference& Reference();

// Recipes no other recipe, of the pack or the game, could clash with in the same cells: every
// one takes one item of the first half of the catalogue's items (those a 1.21.4 game has) and
// one of the second half in its own cells, a pair no other recipe has.
std::vector<bench::ZipFile> DifferentRecipes(int count) {
  const Catalogue& catalogue = Reference().catalogue;
  const int newest = RowByKeyOrNewest(QStringLiteral("1.21.4")).index();
  QStringList items;
  for (const QString& id : bench::ItemIdsOf(bench::DefaultArchivePath(), 2000)) {
    const FormatRow* arrival = RowOfRelease(catalogue.FirstRelease(id));
    if (arrival != nullptr && arrival->index() <= newest && catalogue.FindItem(id) != nullptr &&
        id != QLatin1String("minecraft:air") && id != QLatin1String("minecraft:stick") &&
        id != QLatin1String("minecraft:string")) {
      items << id;
    }
  }
  const int half = static_cast<int>(items.size()) / 2;
  std::vector<bench::ZipFile> files;
  for (int i = 0; i < count; ++i) {
    const QString a = Quoted(items[i % half]);
    const QString b = Quoted(items[half + (i / half) % half]);
    const QString result = Quoted(items[(i * 7) % items.size()]);
    QString json;
    switch (i % 4) {
      case 0:
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shaped\", \"category\": \"misc\", "
                   "\"pattern\": [\"ABA\", \" C \", \" C \"], \"key\": {\"A\": %1, "
                   "\"B\": %2, \"C\": \"minecraft:stick\"}, \"result\": {\"id\": %3, "
                   "\"count\": 2}}")
                   .arg(a, b, result);
        break;
      case 1:
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shaped\", \"category\": \"misc\", "
                   "\"pattern\": [\"AB\", \"BA\"], \"key\": {\"A\": %1, \"B\": %2}, "
                   "\"result\": {\"id\": %3}}")
                   .arg(a, b, result);
        break;
      case 2:
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shapeless\", \"category\": "
                   "\"misc\", \"ingredients\": [%1, %2, \"minecraft:string\"], "
                   "\"result\": {\"id\": %3}}")
                   .arg(a, b, result);
        break;
      default:
        json = QStringLiteral(
                   "{\"type\": \"minecraft:crafting_shaped\", \"category\": \"misc\", "
                   "\"pattern\": [\"A\", \"B\"], \"key\": {\"A\": %1, \"B\": [%2]}, "
                   "\"result\": {\"id\": %3}}")
                   .arg(a, b, result);
        break;
    }
    files.push_back({QStringLiteral("data/bench/recipe/r%1.json").arg(i), json.toUtf8()});
  }
  return files;
}

// The real recipe files, copied under new names until there are `count`.
std::vector<bench::ZipFile> TwinRecipes(int count) {
  QDir dir(QStringLiteral(TESSALINE_REAL_PACKS) + QStringLiteral("/recipes"));
  std::vector<QByteArray> real;
  for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly)) real.push_back(file.readAll());
  }
  std::vector<bench::ZipFile> files;
  for (int i = 0; i < count && !real.empty(); ++i) {
    files.push_back({QStringLiteral("data/bench/recipe/r%1.json").arg(i), real[i % real.size()]});
  }
  return files;
}

bool MakePack(Kind kind, int count, const QString& path) {
  std::vector<bench::ZipFile> files{
      {QStringLiteral("pack.mcmeta"),
       "{\"pack\": {\"pack_format\": 61, \"description\": \"generated\"}}"}};
  std::vector<bench::ZipFile> recipes =
      kind == kDifferent ? DifferentRecipes(count) : TwinRecipes(count);
  if (static_cast<int>(recipes.size()) != count) return false;
  for (bench::ZipFile& file : recipes) files.push_back(std::move(file));
  return bench::WriteZip(path, files);
}

// The pack of that kind and size, made once per run.
QString PackOf(Kind kind, int count) {
  static std::map<std::pair<int, int>, QString> made;
  const auto key = std::pair{static_cast<int>(kind), count};
  if (auto found = made.find(key); found != made.end()) return found->second;
  QString path =
      bench::WorkDir() +
      QStringLiteral("/%1_%2.zip").arg(kind == kDifferent ? "different" : "twins").arg(count);
  if (!MakePack(kind, count, path)) path.clear();
  made[key] = path;
  return path;
}

const GameReference& Reference() {
  static const std::unique_ptr<GameReference> reference = [] {
    auto loaded = std::make_unique<GameReference>();
    LoadGameReference(bench::DefaultArchivePath(), *loaded);
    return loaded;
  }();
  return *reference;
}

// Runs tessaline-pack with these arguments, its output thrown away; its exit code.
int RunPack(const QStringList& args) {
  QString command = QStringLiteral("'%1'").arg(QStringLiteral(TESSALINE_PACK_EXE));
  for (const QString& arg : args) command += QStringLiteral(" '%1'").arg(arg);
  command += QStringLiteral(" >/dev/null 2>&1");
  const int status = std::system(command.toLocal8Bit().constData());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PerThousand(benchmark::State& state, int count) {
  state.counters["recipes"] = count;
  // Seconds per iteration over thousands of recipes: Google Benchmark divides by the rate.
  state.counters["per_1k_recipes"] = benchmark::Counter(
      count / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PackCommand(benchmark::State& state, const char* command) {
  if (!bench::RequireArchive(state)) return;
  const Kind kind = static_cast<Kind>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  const QString pack = PackOf(kind, count);
  if (pack.isEmpty()) {
    state.SkipWithError("could not make the pack");
    return;
  }
  const QString out = bench::WorkDir() + QStringLiteral("/converted.zip");
  QStringList args{QString::fromLatin1(command), pack};
  if (std::strcmp(command, "convert") == 0) {
    args << QStringLiteral("--to") << QStringLiteral("26.3") << QStringLiteral("-o") << out
         << QStringLiteral("--catalogue") << bench::DefaultArchivePath();
  } else if (std::strcmp(command, "check") == 0) {
    args << QStringLiteral("--catalogue") << bench::DefaultArchivePath();
  }
  for (auto _ : state) {
    const int code = RunPack(args);
    if (code != 0 && code != 1) state.SkipWithError("tessaline-pack could not run");
  }
  PerThousand(state, count);
}

void BM_PackCheck(benchmark::State& state) {
  PackCommand(state, "check");
}
void BM_PackConvert(benchmark::State& state) {
  PackCommand(state, "convert");
}
void BM_PackList(benchmark::State& state) {
  PackCommand(state, "list");
}

// The checker alone, the pack and the catalogue loaded beforehand.
void BM_CheckLoaded(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const int count = static_cast<int>(state.range(1));
  ResourceArchive archive;
  const Result<DatapackContent> content =
      LoadDatapack(archive, PackOf(static_cast<Kind>(state.range(0)), count));
  if (!content) {
    state.SkipWithError("could not load the pack");
    return;
  }
  const GameReference& reference = Reference();
  CheckOptions options;
  options.catalogue = &reference.catalogue;
  options.gameRecipes = &reference.recipes;
  std::size_t findings = 0;
  for (auto _ : state) findings = CheckDatapack(*content, options).size();
  PerThousand(state, count);
  state.counters["findings"] = static_cast<double>(findings);
}

// The pack loaded, as every command starts.
void BM_LoadPack(benchmark::State& state) {
  if (!bench::RequireArchive(state)) return;
  const int count = static_cast<int>(state.range(1));
  const QString pack = PackOf(static_cast<Kind>(state.range(0)), count);
  ResourceArchive archive;
  for (auto _ : state) {
    if (!LoadDatapack(archive, pack)) state.SkipWithError("could not load the pack");
  }
  PerThousand(state, count);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int kind : {kDifferent, kTwins}) {
    for (int count : {1000, 10000}) b->Args({kind, count});
  }
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
// The largest packs once each: a run of them takes seconds.
void Largest(benchmark::internal::Benchmark* b) {
  b->Args({kDifferent, 100000})->Args({kTwins, 100000});
  b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PackCheck)->Apply(Sizes);
BENCHMARK(BM_PackCheck)->Apply(Largest);
BENCHMARK(BM_PackConvert)->Apply(Sizes);
BENCHMARK(BM_PackConvert)->Apply(Largest);
BENCHMARK(BM_PackList)->Apply(Sizes);
BENCHMARK(BM_PackList)->Apply(Largest);
BENCHMARK(BM_CheckLoaded)->Apply(Sizes);
BENCHMARK(BM_CheckLoaded)->Apply(Largest);
BENCHMARK(BM_LoadPack)->Apply(Sizes);
BENCHMARK(BM_LoadPack)->Apply(Largest);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (!arg.startsWith(QLatin1String("--make-pack="))) continue;
    const QStringList parts = arg.mid(12).split(u':');
    if (parts.size() != 3) return 2;
    const Kind kind = parts[0] == QLatin1String("twins") ? kTwins : kDifferent;
    return MakePack(kind, parts[1].toInt(), parts[2]) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
