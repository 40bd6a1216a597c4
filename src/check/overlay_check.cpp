// Overlays (pack.mcmeta's "overlays", 1.20.2 on): the files of each overlay are checked as every
// game of the pack's range that applies the overlay reads them, in that game's forms, with its
// items and its view of the pack's tags; the same fault in several games is one finding naming
// them all. Folders beside data/ that no overlay entry names, and overlay entries whose range no
// game applies, are told too: their files are never read.
#include "check/check_context.h"

#include "format/pack_view.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace check {
namespace {

// From this format on (1.21.9's snapshots) a game reads an overlay's min_format and max_format.
constexpr int kFirstMinMaxFormat = 82;

// The newest format whose games read no overlay at all (1.20.1's 15).
int LastFormatWithoutOverlays() {
  int last = 0;
  for (const FormatRow& row : FormatRows()) {
    if (row.packMeta == PackMetaForm::PackFormat) last = row.format.major;
  }
  return last;
}

// True when some game, release or snapshot, applies the overlay.
bool AnyGameApplies(const PackOverlay& overlay) {
  const bool byFormats = overlay.formats && overlay.formats->first <= overlay.formats->second &&
                         overlay.formats->second > LastFormatWithoutOverlays();
  const bool byMinMax = overlay.minFormat && overlay.maxFormat &&
                        overlay.maxFormat->major >= kFirstMinMaxFormat &&
                        (overlay.minFormat->major < overlay.maxFormat->major ||
                         (overlay.minFormat->major == overlay.maxFormat->major &&
                          overlay.minFormat->minor <= overlay.maxFormat->minor));
  return byFormats || byMinMax;
}

QString RangeOf(const PackOverlay& overlay) {
  if (overlay.minFormat && overlay.maxFormat) {
    return QStringLiteral("min_format %1, max_format %2")
        .arg(overlay.minFormat->major)
        .arg(overlay.maxFormat->major);
  }
  if (overlay.formats) {
    return QStringLiteral("formats %1 – %2")
        .arg(overlay.formats->first)
        .arg(overlay.formats->second);
  }
  return QStringLiteral("no range the game reads");
}

// "1.21.2 – 1.21.3" for one row, "1.21.2 – 26.3" for neighbours, else the labels listed.
QString RowsSpoken(std::vector<const FormatRow*> rows) {
  std::sort(rows.begin(), rows.end(),
            [](const FormatRow* a, const FormatRow* b) { return a->index() < b->index(); });
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.size() == 1) return rows.front()->label;
  const bool neighbours =
      rows.back()->index() - rows.front()->index() == static_cast<int>(rows.size()) - 1;
  if (neighbours) {
    return rows.front()->releases.front() + QStringLiteral(" – ") + rows.back()->releases.back();
  }
  QStringList labels;
  for (const FormatRow* row : rows) labels << row->label;
  return labels.join(QStringLiteral(", "));
}

// One fault of a file overlays give, and every game (and overlay) that meets it.
struct Seen {
  Finding finding;  // its message holds \x01 where the games' names go
  QStringList overlays;
  std::vector<const FormatRow*> rows;
};

const std::vector<PackFile>& PackFiles(const Context& context) {
  return context.packFiles.empty() ? context.files : context.packFiles;
}

const PackFile* PackMeta(const std::vector<PackFile>& files) {
  for (const PackFile& file : files) {
    if (file.path == QLatin1String("pack.mcmeta")) return &file;
  }
  return nullptr;
}

QString Key(const Finding& finding) {
  return QString::number(static_cast<int>(finding.level)) + u'\n' + finding.check + u'\n' +
         finding.path + u'\n' + finding.message;
}

// Adds one game's finding about the file at `finding.path` that the overlay's file `storedAt`
// gives it: the same fault of the same file in other games and overlays joins it.
void Join(Finding finding, const QString& storedAt, const QString& overlay, const FormatRow& row,
          std::vector<Seen>& seen, QHash<QString, int>& seenIndex) {
  finding.message.replace(row.label, QStringLiteral("\x01"));
  const QString key = Key(finding);
  auto at = seenIndex.constFind(key);
  if (at == seenIndex.cend()) {
    at = seenIndex.insert(key, static_cast<int>(seen.size()));
    finding.path = storedAt;
    seen.push_back({std::move(finding), {}, {}});
  }
  Seen& one = seen[static_cast<std::size_t>(*at)];
  one.rows.push_back(&row);
  if (!one.overlays.contains(overlay)) one.overlays << overlay;
}

void CheckFolderNames(const Context& context, const std::vector<PackOverlay>& overlays,
                      std::vector<Finding>& findings) {
  QMap<QString, int> folders;  // a folder beside data/ holding a data/ folder -> its files
  for (const PackFile& file : PackFiles(context)) {
    const qsizetype slash = file.path.indexOf(u'/');
    if (slash <= 0) continue;
    const QString folder = file.path.left(slash);
    if (folder == QLatin1String("data") || folder == QLatin1String("assets")) continue;
    if (file.path.mid(slash + 1).startsWith(QLatin1String("data/")) && !file.path.endsWith(u'/')) {
      ++folders[folder];
    }
  }
  for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
    const bool named = std::any_of(overlays.begin(), overlays.end(),
                                   [&](const PackOverlay& o) { return o.directory == it.key(); });
    if (named) continue;
    Add(findings, FindingLevel::Warning, QStringLiteral("overlay-unnamed"), QString(),
        it.key() + u'/',
        QStringLiteral("The folder %1/ holds %2 data files, but no entry of pack.mcmeta's "
                       "\"overlays\" names it: no game reads them")
            .arg(it.key())
            .arg(it.value()));
  }
  for (const PackOverlay& overlay : overlays) {
    if (AnyGameApplies(overlay)) continue;
    Add(findings, FindingLevel::Warning, QStringLiteral("overlay-unread"), QString(),
        QStringLiteral("pack.mcmeta"),
        QStringLiteral("The overlay %1 is for %2, which no game applies (overlays are read from "
                       "1.20.2, format 16, on): its files are never read")
            .arg(overlay.directory, RangeOf(overlay)));
  }
}

// The pack as `row`'s game sees it, checked; findings about files of an overlay are added to
// `seen`, keyed so that the same fault in another game joins them.
void CheckRow(const Context& context, const FormatRow& row, const QByteArray& meta,
              const QStringList& paths, const QHash<QString, const PackFile*>& byPath,
              std::vector<Seen>& seen, QHash<QString, int>& seenIndex) {
  const std::vector<ReadEntry> entries = EntriesReadBy(row, paths, meta);
  QHash<QString, const ReadEntry*> fromOverlay;
  for (const ReadEntry& entry : entries) {
    if (!entry.overlay.isEmpty()) fromOverlay.insert(entry.path, &entry);
  }
  if (fromOverlay.isEmpty()) return;
  Context view;
  view.row = &row;
  view.catalogue = context.catalogue;
  view.gameRecipes = context.gameRecipes;
  view.resolveTag = context.resolveTag;
  for (const ReadEntry& entry : entries) {
    view.files.push_back({entry.path, byPath.value(entry.storedAt)->bytes});
    const std::optional<DataPath> place = SplitDataPath(entry.path);
    if (!place) continue;
    view.ownNamespaces.insert(place->nameSpace);
    if (place->folder == row.itemTagFolder && place->rest.endsWith(QLatin1String(".json"))) {
      view.packTags.insert(u'#' + place->id());
    }
  }
  std::vector<Finding> found;
  ReadRecipeFiles(view, found);
  CheckReferences(view, found);
  CheckAdvancements(view, found);
  for (Finding& finding : found) {
    const ReadEntry* entry = fromOverlay.value(finding.path, nullptr);
    if (entry == nullptr) continue;
    Join(std::move(finding), entry->storedAt, entry->overlay, row, seen, seenIndex);
  }
}

}  // namespace

void ApplyOverlays(Context& context) {
  const PackFile* metaFile = PackMeta(context.files);
  if (metaFile == nullptr) return;
  const QByteArray meta = metaFile->bytes;
  const std::vector<PackOverlay> overlays = ReadOverlays(meta);
  if (std::none_of(overlays.begin(), overlays.end(),
                   [&](const PackOverlay& o) { return o.AppliesTo(*context.row); })) {
    return;
  }
  QStringList paths;
  QHash<QString, QByteArray> bytes;
  for (const PackFile& file : context.files) {
    paths << file.path;
    bytes.insert(file.path, file.bytes);
  }
  std::vector<PackFile> view;
  for (const PackFile& file : context.files) {
    if (!file.path.startsWith(QLatin1String("data/"))) view.push_back(file);
  }
  for (const ReadEntry& entry : EntriesReadBy(*context.row, paths, meta)) {
    view.push_back({entry.path, bytes.value(entry.storedAt)});
    if (!entry.overlay.isEmpty()) context.storedAt.insert(entry.path, entry.storedAt);
  }
  context.packFiles = std::move(context.files);
  context.files = std::move(view);
}

void CheckOverlays(const Context& context, std::vector<Finding>& findings) {
  const std::vector<PackFile>& files = PackFiles(context);
  const PackFile* metaFile = PackMeta(files);
  QStringList paths;
  QHash<QString, const PackFile*> byPath;
  for (const PackFile& file : files) {
    paths << file.path;
    byPath.insert(file.path, &file);
  }
  const QByteArray meta = metaFile != nullptr ? metaFile->bytes : QByteArray();
  const std::vector<PackOverlay> overlays = ReadOverlays(meta);
  CheckFolderNames(context, overlays, findings);
  if (overlays.empty()) return;

  std::vector<const FormatRow*> rows = RowsOfPackRange(meta);
  if (std::find(rows.begin(), rows.end(), context.row) == rows.end()) rows.push_back(context.row);
  std::sort(rows.begin(), rows.end(),
            [](const FormatRow* a, const FormatRow* b) { return a->index() < b->index(); });
  std::vector<Seen> seen;
  QHash<QString, int> seenIndex;
  // The target's game was checked with the rest of the pack: its findings about an overlay's
  // files join those of the other games.
  std::vector<Finding> others;
  for (Finding& finding : findings) {
    const QString stored = context.storedAt.value(finding.path);
    if (stored.isEmpty()) {
      others.push_back(std::move(finding));
      continue;
    }
    const QString overlay = stored.section(u'/', 0, 0);
    Join(std::move(finding), stored, overlay, *context.row, seen, seenIndex);
  }
  findings = std::move(others);
  for (const FormatRow* row : rows) {
    if (row != context.row) CheckRow(context, *row, meta, paths, byPath, seen, seenIndex);
  }
  for (Seen& one : seen) {
    one.overlays.sort();
    one.finding.message.replace(QStringLiteral("\x01"), RowsSpoken(one.rows));
    one.finding.message.prepend(
        one.overlays.size() == 1
            ? QStringLiteral("In the overlay %1: ").arg(one.overlays.front())
            : QStringLiteral("In the overlays %1: ").arg(one.overlays.join(QStringLiteral(", "))));
    findings.push_back(std::move(one.finding));
  }
}

}  // namespace check
