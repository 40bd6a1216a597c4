// The entry points that hold the checker, the converter, the version readers and the command
// line of tessaline-pack to their meaning, not only to "no crash".
#include "check/datapack_check.h"
#include "core/identifier.h"
#include "format/advancement.h"
#include "format/pack_meta.h"
#include "format/recipe_reader.h"
#include "format/recipe_writer.h"
#include "hostile/hostile_entries.h"
#include "library/datapack_load.h"
#include "tessaline_pack/parse_arguments.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace hostile {
namespace {

QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A version row picked by the input itself, so every mutation may land on another row while
// one input always gives the same row.
const FormatRow& RowPickedBy(const QByteArray& bytes) {
  const std::vector<FormatRow>& rows = FormatRows();
  return rows[qHash(bytes, 0) % rows.size()];
}

bool WellFormed(const std::vector<Finding>& findings) {
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    if (finding.check.isEmpty() || finding.message.isEmpty()) return false;
    // Errors first, then warnings, then infos.
    if (i > 0 && static_cast<int>(finding.level) < static_cast<int>(findings[i - 1].level)) {
      return false;
    }
  }
  return true;
}

// What a recipe means once written: the trigger item belongs to the advancement, never to the
// recipe file.
Recipe Meaning(Recipe recipe) {
  recipe.trigger_item.clear();
  return recipe;
}

// Kept members as they compose, without an empty "components" (no item data), which a row
// whose result cannot carry item data leaves out, and without a trim's "pattern", which a row
// that names it writes from the template and an older row leaves to the template.
QByteArray KeptText(const QByteArray& kept, bool trim) {
  const JsonValue value = ParseKeptMembers(kept);
  JsonValue without = JsonValue::MakeObject();
  for (const JsonMember& member : value.asObject().members()) {
    const JsonValue& v = *member.value;
    if (member.name == QLatin1String("components") && v.isObject() && v.asObject().empty()) {
      continue;
    }
    if (trim && member.name == QLatin1String("pattern")) continue;
    without.asObject().set(member.name, v);
  }
  return ComposeJson(without);
}

// A list of alternatives naming an item twice matches what it matches naming it once; the
// rows that write alternatives as strings write each once.
QStringList Once(const QStringList& items) {
  QStringList once;
  for (const QString& item : items) {
    if (!once.contains(item)) once.append(item);
  }
  return once;
}

// Whether `b` means what `a` means. A write that said what it left out of the result (members
// the row's result form cannot hold, a count it cannot say) may have left those out.
bool SameMeaning(const Recipe& a, const Recipe& b, bool resultNamedAsLeftOut) {
  Recipe x = a, y = b;
  for (Recipe* r : {&x, &y}) {
    // A renamed item is written by the id the row's game knows it by.
    NameItemsAsIn(*r, NewestRow());
    r->keptMembers = r->keptResultMembers = QByteArray();
    for (KeyEntry& entry : r->key) entry.items = Once(entry.items);
    for (IngredientEntry& entry : r->ingredients) entry.items = Once(entry.items);
  }
  if (resultNamedAsLeftOut) x.result.count = y.result.count;
  // Decimals are written with 10 significant digits; the game holds experience as a 32-bit
  // float (about 7 digits), so what the rounding changes no game can tell apart.
  if (std::abs(x.experience - y.experience) <=
      1e-9 * std::max(std::abs(x.experience), std::abs(y.experience))) {
    y.experience = x.experience;
  }
  const bool trim = a.type == QLatin1String("smithing_trim");
  if (x != y || KeptText(a.keptMembers, trim) != KeptText(b.keptMembers, trim)) return false;
  return resultNamedAsLeftOut ||
         KeptText(a.keptResultMembers, false) == KeptText(b.keptResultMembers, false);
}

struct Step {
  std::optional<Recipe> recipe;  // nullopt for a refusal
  bool refused = false;          // with a reason
  bool broken = false;           // refused without a reason, or written and not read back
  bool namedLosses = false;      // the write said what it left out
};

// `recipe` written for `row` and read back.
Step ThroughRow(const Recipe& recipe, const FormatRow& row) {
  Step step;
  const Result<QByteArray> written = ComposeRecipeJson(recipe, row);
  if (!written) {
    step.refused = true;
    step.broken = written.error().isEmpty();
    return step;
  }
  step.namedLosses = !written.diagnostics.empty();
  Result<Recipe> back = ReadRecipeBytes(*written);
  if (!back) {
    step.broken = true;
    return step;
  }
  step.recipe = Meaning(std::move(*back));
  return step;
}

}  // namespace

bool CheckPackTwice(const std::uint8_t* data, std::size_t size) {
  const QString path = ScratchFile(data, size);
  if (path.isEmpty()) return true;
  ResourceArchive first;
  const Result<DatapackContent> loaded = LoadDatapack(first, path);
  if (!loaded) return !loaded.error().isEmpty();
  const std::vector<Finding> findings = CheckDatapack(*loaded);
  if (!WellFormed(findings)) return false;
  // The same pack loaded and checked again says the same, in the same order.
  ResourceArchive second;
  const Result<DatapackContent> again = LoadDatapack(second, path);
  if (!again || CheckDatapack(*again) != findings) return false;
  // Checked for another version, it may find other things, in the same shape.
  CheckOptions options;
  options.targetKey = RowPickedBy(Bytes(data, size)).key;
  return WellFormed(CheckDatapack(*loaded, options));
}

bool ConvertRecipeThereAndBack(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = Bytes(data, size);
  FormEvidence evidence;
  const Result<Recipe> read = ReadRecipeBytes(bytes, &evidence);
  if (!read) return !read.error().isEmpty();
  const Recipe meaning = Meaning(*read);
  // There: a row picked by the input. Back: the row the file's own forms point to.
  const FormatRow& there = RowPickedBy(bytes);
  const FormatRow& home = RowConsistentWith(evidence);
  const Step converted = ThroughRow(meaning, there);
  if (converted.broken) return false;
  if (converted.refused) return true;
  if (!SameMeaning(meaning, *converted.recipe, converted.namedLosses)) return false;
  const Step back = ThroughRow(*converted.recipe, home);
  if (back.broken) return false;
  return back.refused ||
         SameMeaning(meaning, *back.recipe, converted.namedLosses || back.namedLosses);
}

bool ReadAndEditPackMeta(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = Bytes(data, size);
  const std::optional<PackMeta> meta = ReadPackMeta(bytes);
  if (meta) RowNamedBy(*meta);
  const FormatRow& row = RowPickedBy(bytes);
  // New numbers: the file names the row, says what it said, and a second edit changes nothing.
  const QByteArray numbered = EditPackMcmeta(bytes, &row, std::nullopt);
  const std::optional<PackMeta> renumbered = ReadPackMeta(numbered);
  if (!renumbered || RowNamedBy(*renumbered) != &row) return false;
  if (meta && meta->description && renumbered->description != meta->description) return false;
  if (EditPackMcmeta(numbered, &row, std::nullopt) != numbered) return false;
  // A new description: the numbers stay.
  const QString description = QStringLiteral("a \"new\" description\n");
  const std::optional<PackMeta> described =
      ReadPackMeta(EditPackMcmeta(bytes, nullptr, description));
  if (!described || described->description != description) return false;
  if (meta &&
      (described->packFormat != meta->packFormat || described->minFormat != meta->minFormat ||
       described->maxFormat != meta->maxFormat)) {
    return false;
  }
  const std::optional<PackMeta> fresh = ReadPackMeta(ComposePackMcmeta(row, description));
  return fresh && RowNamedBy(*fresh) == &row && fresh->description == description;
}

bool ReadAndWriteAdvancement(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = Bytes(data, size);
  const std::optional<JsonValue> document = ParseJson(bytes);
  if (!document) return true;
  IsRootAdvancement(*document);
  FormEvidence evidence;
  const std::optional<UnlockAdvancement> unlock = ReadUnlockAdvancement(*document, &evidence);
  if (!unlock) return true;
  // Written in any row's form, it reads back as the same unlock, and its form names the row's.
  const FormatRow& row = RowPickedBy(bytes);
  const QByteArray written = ComposeUnlockAdvancement(
      row, SplitIdentifier(unlock->recipeId).nameSpace, unlock->recipeId, unlock->triggerItem);
  const std::optional<JsonValue> parsed = ParseJson(written);
  if (!parsed) return false;
  FormEvidence seen;
  const std::optional<UnlockAdvancement> back = ReadUnlockAdvancement(*parsed, &seen);
  if (!back || back->recipeId != unlock->recipeId || back->triggerItem != unlock->triggerItem) {
    return false;
  }
  if (IsRootAdvancement(*parsed)) return false;
  const bool tag = unlock->triggerItem.startsWith(u'#');
  switch (row.predicate) {
    case PredicateForm::ItemField:
      return tag || seen.itemPredicateSeen;
    case PredicateForm::ItemsList:
      return tag || seen.itemsListPredicateSeen;
    case PredicateForm::ItemsString:
      return seen.itemsStringPredicateSeen;
  }
  return false;
}

bool ParsePackCommandLine(const std::uint8_t* data, std::size_t size) {
  // One argument a line.
  QStringList args = QString::fromUtf8(Bytes(data, size)).split(u'\n');
  if (!args.isEmpty() && args.back().isEmpty()) args.removeLast();
  const pack::ParsedCommandLine parsed = pack::ParseCommandLine(args);
  const pack::ParsedCommandLine again = pack::ParseCommandLine(args);
  if (parsed.command != again.command || parsed.exitCode != again.exitCode ||
      parsed.out != again.out || parsed.err != again.err ||
      parsed.arguments.positionals != again.arguments.positionals ||
      parsed.arguments.options != again.arguments.options ||
      parsed.arguments.flags != again.arguments.flags) {
    return false;
  }
  // An answer is the help on standard output, or the reason on standard error.
  if (parsed.answered()) {
    if (parsed.exitCode == pack::kExitOk) return !parsed.out.isEmpty() && parsed.err.isEmpty();
    return parsed.exitCode == pack::kExitCannotRun && parsed.out.isEmpty() && !parsed.err.isEmpty();
  }
  // A command to run has its one positional and only the options it knows; written out again
  // in the long form, the same arguments parse to the same.
  const pack::Arguments& a = parsed.arguments;
  if (!pack::CommandNames().contains(parsed.command) || a.positionals.size() != 1) return false;
  const QStringList valueNames = pack::ValueOptionsOf(parsed.command);
  const QStringList flagNames = pack::FlagsOf(parsed.command);
  QStringList rewritten{parsed.command};
  for (const auto& [name, values] : a.options) {
    if (!valueNames.contains(name) || values.isEmpty()) return false;
    for (const QString& value : values) rewritten << name << value;
  }
  for (const QString& flag : a.flags) {
    if (!flagNames.contains(flag)) return false;
    rewritten << flag;
  }
  rewritten << QStringLiteral("--") << a.positionals.front();
  const pack::ParsedCommandLine reparsed = pack::ParseCommandLine(rewritten);
  return reparsed.command == parsed.command && reparsed.arguments.positionals == a.positionals &&
         reparsed.arguments.options == a.options && reparsed.arguments.flags == a.flags;
}

}  // namespace hostile
