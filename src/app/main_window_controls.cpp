/*
 * Creates each control of the main window as a child of the content area, names it and binds its
 * signals to the matching member of state.handlers. Binding goes through Run, which looks the
 * handler up when the signal fires, so handlers filled in after this call still take effect.
 * Controls are made unplaced; LayoutWindow moves and sizes them later. BuildMainWindow calls this
 * after the content area, menus and timers exist, because each control is parented to
 * state.widgets.contentArea. The last two steps set the first values once every connection stands.
 */
#include "app/app_state.h"
#include "app/content_area.h"
#include "app/default_namespace.h"
#include "app/main_window.h"
#include "format/version_table.h"
#include "widgets/count_spin.h"
#include "widgets/icon_grid.h"
#include "widgets/slot_canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every control starts at 0, 0 with no size; LayoutWindow places it.
template <typename Control>
Control* Create(AppState& state, Control* control, const char* name) {
  // The content area becomes the owner, so each control is deleted along with it and is found by
  // LayoutWindow through state.widgets.
  control->setParent(state.widgets.contentArea);
  control->setObjectName(name);
  control->setGeometry(0, 0, 0, 0);
  return control;
}

QLabel* Label(AppState& state, const char* name, const QString& text) {
  // The text is shown as given; the name is the object name, not the caption.
  return Create(state, new QLabel(text), name);
}

// An empty box with a thin sunken edge: the rule under a column heading.
QFrame* Divider(AppState& state, const char* name) {
  QFrame* divider = Create(state, new QFrame, name);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);
  return divider;
}

QLineEdit* Field(AppState& state, const char* name, const QString& text = QString()) {
  return Create(state, new QLineEdit(text), name);
}

IconGrid* Grid(AppState& state, const char* name) {
  IconGrid* grid = Create(state, new IconGrid(state.gridFont), name);
  grid->setGeometry(0, 0, 10, 10);
  return grid;
}

// Runs one of the handlers if it has been filled in by then.
std::function<void()> Run(AppState& state, std::function<void()> AppHandlers::*handler) {
  // The state is captured by reference and the member pointer by value, so the lambda must not
  // outlive state.
  return [&state, handler] {
    if (state.handlers.*handler) (state.handlers.*handler)();
  };
}

}  // namespace

void CreateControls(AppState& state) {
  using H = AppHandlers;
  // A short alias only: every use below still reaches the same AppState.
  AppState& s = state;

  s.widgets.advancedLabel = Label(s, "advancedLabel", "Advanced");
  s.widgets.vanillaLabel = Label(s, "vanillaLabel", "Minecraft Vanilla");
  s.widgets.recipeLabel = Label(s, "recipeLabel", "Recipe");
  s.widgets.datapackLabel = Label(s, "datapackLabel", "DataPack");
  s.widgets.advancedDivider = Divider(s, "advancedDivider");
  s.widgets.datapackDivider = Divider(s, "datapackDivider");
  s.widgets.recipeDivider = Divider(s, "recipeDivider");
  s.widgets.vanillaDivider = Divider(s, "vanillaDivider");

  s.widgets.categoryCombo = Create(s, new QComboBox, "categoryCombo");
  s.widgets.categoryCombo->setEditable(false);
  // Only the user's choices refresh; start-up refreshes once after filling the list.
  QObject::connect(s.widgets.categoryCombo, &QComboBox::activated, Run(s, &H::RefreshItemBrowser));

  s.widgets.searchField = Field(s, "searchField");
  // textEdited fires only on the user's typing, so setting the text from code does not refresh the
  // browser.
  QObject::connect(s.widgets.searchField, &QLineEdit::textEdited, Run(s, &H::RefreshItemBrowser));

  s.widgets.clearSearchButton = Create(s, new QPushButton("X"), "clearSearchButton");
  // clear() changes the text without a textEdited signal, so the refresh below has to be called
  // directly; without it the browser keeps the old filter.
  QObject::connect(s.widgets.clearSearchButton, &QPushButton::clicked, [&s] {
    s.widgets.searchField->clear();
    s.widgets.searchField->setFocus();
    if (s.handlers.RefreshItemBrowser) s.handlers.RefreshItemBrowser();
  });

  s.widgets.itemBrowserGrid = Grid(s, "itemBrowserGrid");
  // Several items at once, for a new tag made of them.
  s.widgets.itemBrowserGrid->SetMultiSelection(true);
  QObject::connect(s.widgets.itemBrowserGrid, &IconGrid::rightClicked,
                   Run(s, &H::ShowItemRecipeMenu));

  s.widgets.shapedOption = Create(s, new QRadioButton("Shaped"), "shapedOption");
  s.widgets.shapelessOption = Create(s, new QRadioButton("Shapeless"), "shapelessOption");
  s.widgets.smeltingOption = Create(s, new QRadioButton("Smelting"), "smeltingOption");
  for (QRadioButton* option :
       {s.widgets.shapedOption, s.widgets.shapelessOption, s.widgets.smeltingOption}) {
    // Switching fires one toggle off and one on; the handler runs once, for the one on.
    QObject::connect(option, &QRadioButton::toggled, [&s](bool on) {
      if (on && s.handlers.OnKindOptionChanged) s.handlers.OnKindOptionChanged();
    });
  }

  // The other kinds, filled from the kinds table when the editor is bound.
  s.widgets.moreKindsLabel = Label(s, "moreKindsLabel", "More:");
  s.widgets.moreKindsCombo = Create(s, new QComboBox, "moreKindsCombo");
  s.widgets.moreKindsCombo->setEditable(false);

  s.widgets.groupLabel = Label(s, "groupLabel", "Group:");
  s.widgets.groupField = Field(s, "groupField");
  s.widgets.craftingGridCanvas = Create(s, new SlotCanvas, "craftingGridCanvas");
  s.widgets.resultLabel = Label(s, "resultLabel", "Result:");
  s.widgets.resultCanvas = Create(s, new SlotCanvas, "resultCanvas");
  s.widgets.countLabel = Label(s, "countLabel", " x ");

  s.widgets.countSpin = Create(s, new CountSpin, "countSpin");
  // The spin's arrow steps go to the handlers through Run, like the signals above, so a step
  // before the handlers are filled in does nothing.
  s.widgets.countSpin->onStepUp = Run(s, &H::OnCountUp);
  s.widgets.countSpin->onStepDown = Run(s, &H::OnCountDown);

  s.widgets.experienceLabel = Label(s, "experienceLabel", "Experience");
  s.widgets.experienceField = Field(s, "experienceField");
  s.widgets.cookingTimeLabel = Label(s, "cookingTimeLabel", "Cooking time");
  s.widgets.cookingTimeField = Field(s, "cookingTimeField");
  s.widgets.triggerCheck = Create(s, new QCheckBox("Trigger item:"), "triggerCheck");
  s.widgets.triggerCanvas = Create(s, new SlotCanvas, "triggerCanvas");

  s.widgets.recipeFilterField = Field(s, "recipeFilterField");
  s.widgets.recipeFilterField->setPlaceholderText("Filter");
  s.widgets.recipeFilterField->setClearButtonEnabled(true);
  // textChanged also fires for text set from code and for the built-in clear button, so every
  // change refilters the list.
  QObject::connect(s.widgets.recipeFilterField, &QLineEdit::textChanged,
                   Run(s, &H::FilterRecipeList));

  s.widgets.recipeListGrid = Grid(s, "recipeListGrid");
  QObject::connect(s.widgets.recipeListGrid, &IconGrid::rightClicked,
                   Run(s, &H::ShowRecipeListMenu));
  QObject::connect(s.widgets.recipeListGrid, &IconGrid::doubleClicked,
                   Run(s, &H::OpenSelectedRecipe));

  s.widgets.namespaceLabel = Label(s, "namespaceLabel", "Namespace");
  // The default namespace is built from state.givenNames and lower-cased before it is shown; the
  // textChanged connection below is made afterwards, so this first value does not call
  // OnNamespaceChanged.
  s.widgets.namespaceField =
      Field(s, "namespaceField", MakeDefaultNamespace(s.givenNames).toLower());
  // Every change, the handler's own correction included, so nothing can slip past the rule.
  QObject::connect(s.widgets.namespaceField, &QLineEdit::textChanged,
                   Run(s, &H::OnNamespaceChanged));

  s.widgets.titleLabel = Label(s, "titleLabel", "Title");
  // The literal is lower-cased, so the field starts as "created with tessaline".
  s.widgets.titleField = Field(s, "titleField", QString("created with Tessaline").toLower());

  s.widgets.gameVersionLabel = Label(s, "gameVersionLabel", "Game version");
  s.widgets.gameVersionCombo = Create(s, new QComboBox, "gameVersionCombo");
  const std::vector<FormatRow>& rows = FormatRows();
  // Rows are added in reverse, so the last row of FormatRows is the first entry: rows A, B, C give
  // C, B, A. Each entry keeps the row's key as its data.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    s.widgets.gameVersionCombo->addItem(row->label, row->key);
  }
  // Only the user's choice changes the document; the document's changes only select.
  QObject::connect(s.widgets.gameVersionCombo, &QComboBox::activated,
                   Run(s, &H::OnGameVersionChosen));

  // Set only after every connection, so these first values go through the handlers like a user's
  // choice.
  s.widgets.countSpin->setValue(1);
  // Checking Shaped fires toggled(true), which calls OnKindOptionChanged if that handler is
  // already filled in.
  s.widgets.shapedOption->setChecked(true);
}
