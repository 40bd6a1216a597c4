#include "app/datapack_view.h"

#include "app/app_state.h"
#include "app/app_timers.h"
#include "app/main_window.h"
#include "app/remembered.h"
#include "core/identifier.h"
#include "editor/item_browser.h"
#include "editor/result_tooltip.h"
#include "format/data_path.h"
#include "format/pack_view.h"
#include "format/version_table.h"
#include "widgets/icon_grid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QThread>

#include <algorithm>

namespace {

const QString kMinecraftHeading = QStringLiteral("-- minecraft --");
const QString kOwnHeading = QStringLiteral("-- own namespace --");
const QString kNotEditableHeading = QStringLiteral("-- not editable here --");
const QString kOverlaysHeading = QStringLiteral("-- overlays, for other game versions --");

// Recipes the pack's overlays hold for the games that apply them: each listed as "ns:path.json
// (overlay 1.21.2 – 26.3)" under one heading, kept as they are and saved back untouched.
void AddOverlayRows(std::vector<IconGridItem>& items, const DatapackContent& content,
                    const QString& filter) {
  if (!content.loadedPackMeta) return;
  bool headed = false;
  for (const PackOverlay& overlay : ReadOverlays(content.loadedPackMeta->bytes)) {
    const QString prefix = overlay.directory + u'/';
    const QString releases = OverlayReleases(overlay);
    for (const KeptEntry& entry : content.keptEntries) {
      if (!entry.path.startsWith(prefix)) continue;
      const std::optional<DataPath> place = SplitDataPath(entry.path.mid(prefix.size()));
      if (!place || place->known == nullptr || place->known->kind != DataFolderKind::Recipe ||
          !place->rest.endsWith(QLatin1String(".json"))) {
        continue;
      }
      const QString range = releases.isEmpty() ? QStringLiteral("no game version") : releases;
      const QString text =
          QStringLiteral("%1:%2 (overlay %3)").arg(place->nameSpace, place->rest, range);
      if (!filter.isEmpty() && !text.toCaseFolded().contains(filter)) continue;
      if (!headed) {
        items.push_back(IconGridItem{kOverlaysHeading, QImage(), 0, kGridHeading, QString()});
        headed = true;
      }
      items.push_back(IconGridItem{
          text, QImage(), 0, kGridHeading,
          releases.isEmpty()
              ? QStringLiteral("%1: in the overlay %2, which no game version reads; kept as it is")
                    .arg(entry.path, overlay.directory)
              : QStringLiteral("%1: in the overlay %2, read instead of the base's file by "
                               "Minecraft %3; kept as it is")
                    .arg(entry.path, overlay.directory, releases)});
    }
  }
}

// A row shows the recipe's result; its tooltip names its kind ("Smithing transform"). A trim
// has no result: its base stands for it.
RecipeListRows::Row MakeRow(AppState& state, const RecipeEntry& entry) {
  RecipeListRows::Row row;
  const qsizetype colons = entry.name.count(u':');
  if (colons > 1) {
    // Names with two or more ":" fit no heading and are not listed.
    row.section = 3;
    return row;
  }
  if (colons == 1) {
    row.nameSpace = entry.name.section(u':', 0, 0);
    row.section = row.nameSpace == QStringLiteral("minecraft") ? 0 : 1;
  } else {
    row.section = 2;
  }
  row.foldedName = entry.name.toCaseFolded();
  const Recipe& recipe = entry.recipe;
  QString shown = recipe.result.item;
  if (shown.isEmpty() && recipe.ingredients.size() > 1 && !recipe.ingredients[1].items.isEmpty()) {
    shown = recipe.ingredients[1].items.front();
  }
  const Item* result = state.workspace.catalogue.FindItem(shown);
  const RecipeKind* kind = FindRecipeKind(recipe.type);
  QString tooltip = kind ? kind->label : recipe.type;
  // A result the item data names shows its name beside the item.
  if (!recipe.keptResultMembers.isEmpty()) {
    const QString named = ResultCustomName(ResultComponentsOf(recipe));
    if (!named.isEmpty()) tooltip += QStringLiteral(": %1 \u201C%2\u201D").arg(shown, named);
  }
  row.item = IconGridItem{entry.name, result ? result->icon : QImage(), 0, 0, tooltip};
  return row;
}

// The entries whose names hold `filter` (case-folded). A filter that grows what was typed
// before looks only among the entries that held the shorter one.
void MatchRows(RecipeListRows& list, const QString& filter) {
  const bool narrowing = list.matchedValid && filter.startsWith(list.matchedFilter);
  std::vector<int> matched;
  if (narrowing) {
    if (filter == list.matchedFilter) return;
    matched.reserve(list.matched.size());
    for (const int entry : list.matched) {
      if (list.rows[entry].foldedName.contains(filter)) matched.push_back(entry);
    }
  } else {
    matched.reserve(list.rows.size());
    for (int entry = 0; entry < static_cast<int>(list.rows.size()); ++entry) {
      const RecipeListRows::Row& row = list.rows[entry];
      if (row.section != 3 && (filter.isEmpty() || row.foldedName.contains(filter))) {
        matched.push_back(entry);
      }
    }
  }
  list.matched = std::move(matched);
  list.matchedFilter = filter;
  list.matchedValid = true;
}

QString FilterText(const AppState& state) {
  return state.widgets.recipeFilterField ? state.widgets.recipeFilterField->text().toCaseFolded()
                                         : QString();
}

// The matched rows under their headings: "-- minecraft --", each other namespace, "-- own
// namespace --", then the files not editable here. `keepView` keeps the scroll position and
// the selected recipe (a change of a few recipes); otherwise the list starts at the top.
void ShowRows(AppState& state, bool keepView) {
  RecipeListRows& list = state.recipeList;
  MatchRows(list, FilterText(state));
  std::vector<IconGridItem> items;
  items.reserve(list.matched.size() + 8);
  items.push_back(IconGridItem{kMinecraftHeading, QImage(), 0, kGridHeading, QString()});
  for (const int entry : list.matched) {
    if (list.rows[entry].section == 0) items.push_back(list.rows[entry].item);
  }
  // Recipes a loaded pack keeps in other namespaces, each namespace under its own heading (the
  // list is in name order, so a namespace's recipes stand together).
  QString heading;
  for (const int entry : list.matched) {
    const RecipeListRows::Row& row = list.rows[entry];
    if (row.section != 1) continue;
    if (row.nameSpace != heading) {
      heading = row.nameSpace;
      items.push_back(
          IconGridItem{QStringLiteral("-- %1 --").arg(heading), QImage(), 0, kGridHeading, {}});
    }
    items.push_back(row.item);
  }
  items.push_back(IconGridItem{kOwnHeading, QImage(), 0, kGridHeading, QString()});
  for (const int entry : list.matched) {
    if (list.rows[entry].section == 2) items.push_back(list.rows[entry].item);
  }
  // Files of the pack this program does not edit: listed, with the reason as the tooltip, and
  // saved back untouched.
  const DatapackContent& content = state.workspace.datapack.state();
  if (!content.notEditable.empty()) {
    items.push_back(IconGridItem{kNotEditableHeading, QImage(), 0, kGridHeading, QString()});
    for (const NotEditableRecipe& file : content.notEditable) {
      if (list.matchedFilter.isEmpty() || file.path.toCaseFolded().contains(list.matchedFilter)) {
        items.push_back(IconGridItem{file.path, QImage(), 0, kGridHeading, file.reason});
      }
    }
  }
  AddOverlayRows(items, content, list.matchedFilter);
  state.widgets.recipeListGrid->SetGridItems(std::move(items), keepView);
}

// Only the entries a change touched get new rows.
void OnRecipesSpliced(AppState& state, int at, int removed, int inserted) {
  RecipeListRows& list = state.recipeList;
  const std::vector<RecipeEntry>& entries = state.workspace.datapack.recipes().entries;
  if (list.rows.size() + inserted - removed != entries.size()) {
    RefreshRecipeList(state);
    return;
  }
  std::vector<RecipeListRows::Row> made;
  made.reserve(inserted);
  for (int i = 0; i < inserted; ++i) made.push_back(MakeRow(state, entries[at + i]));
  if (removed == inserted) {
    std::move(made.begin(), made.end(), list.rows.begin() + at);
  } else {
    list.rows.erase(list.rows.begin() + at, list.rows.begin() + at + removed);
    list.rows.insert(list.rows.begin() + at, std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
  }
  list.matchedValid = false;
  ShowRows(state, true);
}

void ShowText(QLineEdit* field, const QString& text) {
  if (field && field->text() != text) field->setText(text);
}

}  // namespace

void BindDatapackView(AppState& state) {
  AppState* s = &state;
  Datapack& datapack = state.workspace.datapack;
  // Binding again (the window built after the editor was installed) replaces the first one.
  QObject* view = &state.datapackView;
  QObject::disconnect(&datapack, nullptr, view, nullptr);
  QObject::connect(&datapack, &Datapack::recipesChanged, view, [s] {
    JoinPackTags(*s);
    if (s->widgets.recipeListGrid) RefreshRecipeList(*s);
  });
  QObject::connect(&datapack, &Datapack::recipesSpliced, view,
                   [s](int at, int removed, int inserted) {
                     if (s->widgets.recipeListGrid) OnRecipesSpliced(*s, at, removed, inserted);
                   });
  QObject::connect(&datapack, &Datapack::nameSpaceChanged, view,
                   [s] { ShowText(s->widgets.namespaceField, s->workspace.datapack.nameSpace()); });
  QObject::connect(&datapack, &Datapack::titleChanged, view,
                   [s] { ShowText(s->widgets.titleField, s->workspace.datapack.title()); });
  QObject::connect(&datapack, &Datapack::targetChanged, view,
                   [s] { ShowGameVersion(s->widgets.gameVersionCombo, s->workspace.datapack); });
  QObject::connect(&datapack, &Datapack::fileChanged, view,
                   [s] { ShowWindowTitle(s->widgets.mainWindow.get(), s->workspace.datapack); });
  if (state.widgets.titleField) {
    QObject::disconnect(state.widgets.titleField, &QLineEdit::textChanged, nullptr, nullptr);
    QObject::connect(state.widgets.titleField, &QLineEdit::textChanged, [s](const QString& text) {
      s->workspace.datapack.SetTitle(text, kTitleTyping);
    });
  }
  // What the fields hold when the window is built is where the document starts.
  Datapack::State start = state.workspace.datapack.state();
  if (state.widgets.titleField) start.title = state.widgets.titleField->text();
  if (state.widgets.namespaceField) start.nameSpace = state.widgets.namespaceField->text();
  state.workspace.datapack.Reset(std::move(start));
  ShowGameVersion(state.widgets.gameVersionCombo, state.workspace.datapack);
}

void JoinPackTags(AppState& state) {
  // A check of a saved pack reads the catalogue on its thread: the tags join when it ends.
  const std::vector<QThread*>& checks = state.background.checks;
  if (std::any_of(checks.begin(), checks.end(), [](QThread* t) { return t->isRunning(); })) {
    state.background.packTagsWaiting = true;
    return;
  }
  Catalogue& catalogue = state.workspace.catalogue;
  std::vector<Catalogue::PackTag> tags;
  for (const PackItemTag& tag : state.workspace.datapack.state().itemTags) {
    tags.push_back({tag.id, tag.values, tag.replace});
  }
  // Most changes of the document leave its tags alone.
  if (tags == catalogue.joinedPackTags()) return;
  catalogue.SetPackTags(tags);
  if (state.widgets.itemBrowserGrid && state.widgets.categoryCombo) {
    RefreshItemBrowser(EditorOf(state));
  }
}

void ShowGameVersion(QComboBox* combo, const Datapack& datapack) {
  if (!combo) return;
  const int index = combo->findData(datapack.targetRow().key);
  if (index >= 0 && index != combo->currentIndex()) combo->setCurrentIndex(index);
}

void OnGameVersionChosen(AppState& state) {
  QComboBox* combo = state.widgets.gameVersionCombo;
  const QString key = combo->currentData().toString();
  Datapack& datapack = state.workspace.datapack;
  if (key.isEmpty() || key == datapack.targetRow().key) return;
  datapack.SetTarget(key);
  // The next new library targets the version chosen last.
  RememberTarget(state.settings.get(), key);
  ShowStatus(state.widgets,
             QStringLiteral("Game version %1: the DataPack is converted when it is saved.")
                 .arg(datapack.targetRow().label));
}

void ShowWindowTitle(QMainWindow* window, const Datapack& datapack) {
  if (!window) return;
  const bool modified = datapack.isModified();
  const QString file = QFileInfo(datapack.path()).fileName();
  QString title = kWindowTitle;
  if (!file.isEmpty()) title = file + QStringLiteral(" - ") + title;
  if (modified) title = u'*' + title;
  window->setWindowTitle(title);
}

void RefreshRecipeList(AppState& state) {
  RecipeListRows& list = state.recipeList;
  const std::vector<RecipeEntry>& entries = state.workspace.datapack.recipes().entries;
  list.rows.clear();
  list.rows.reserve(entries.size());
  for (const RecipeEntry& entry : entries) list.rows.push_back(MakeRow(state, entry));
  list.matchedValid = false;
  ShowRows(state, false);
}

void FilterRecipeList(AppState& state) {
  if (!state.widgets.recipeListGrid) return;
  ShowRows(state, false);
}

void OnNamespaceChanged(QLineEdit* field, Datapack& datapack) {
  const QString text = field->text();
  if (IsIdentifierText(text)) {
    datapack.SetNamespace(text, kNamespaceTyping);
    return;
  }
  // Raises one more change, which finds the text clean and hands it on.
  field->setText(KeepIdentifierCharacters(text));
}
