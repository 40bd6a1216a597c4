#include "app/app_state.h"
#include "app/default_namespace.h"
#include "app/main_window.h"
#include "app/window_parts.h"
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
  control->setParent(state.contentArea);
  control->setObjectName(name);
  control->setGeometry(0, 0, 0, 0);
  return control;
}

QLabel* Label(AppState& state, const char* name, const QString& text) {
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
  return [&state, handler] {
    if (state.handlers.*handler) (state.handlers.*handler)();
  };
}

}  // namespace

void CreateControls(AppState& state) {
  using H = AppHandlers;
  AppState& s = state;

  s.advancedLabel = Label(s, "advancedLabel", "Advanced");
  s.vanillaLabel = Label(s, "vanillaLabel", "Minecraft Vanilla");
  s.recipeLabel = Label(s, "recipeLabel", "Recipe");
  s.datapackLabel = Label(s, "datapackLabel", "DataPack");
  s.advancedDivider = Divider(s, "advancedDivider");
  s.datapackDivider = Divider(s, "datapackDivider");
  s.recipeDivider = Divider(s, "recipeDivider");
  s.vanillaDivider = Divider(s, "vanillaDivider");

  s.categoryCombo = Create(s, new QComboBox, "categoryCombo");
  s.categoryCombo->setEditable(false);
  // Only the user's choices refresh; start-up refreshes once after filling the list.
  QObject::connect(s.categoryCombo, &QComboBox::activated, Run(s, &H::RefreshItemBrowser));

  s.searchField = Field(s, "searchField");
  QObject::connect(s.searchField, &QLineEdit::textEdited, Run(s, &H::RefreshItemBrowser));

  s.clearSearchButton = Create(s, new QPushButton("X"), "clearSearchButton");
  QObject::connect(s.clearSearchButton, &QPushButton::clicked, [&s] {
    s.searchField->clear();
    s.searchField->setFocus();
    if (s.handlers.RefreshItemBrowser) s.handlers.RefreshItemBrowser();
  });

  s.itemBrowserGrid = Grid(s, "itemBrowserGrid");
  s.itemBrowserGrid->SetGridCallback(Run(s, &H::ShowItemRecipeMenu), kGridRightClick);

  s.shapedOption = Create(s, new QRadioButton("Shaped"), "shapedOption");
  s.shapelessOption = Create(s, new QRadioButton("Shapeless"), "shapelessOption");
  s.smeltingOption = Create(s, new QRadioButton("Smelting"), "smeltingOption");
  for (QRadioButton* option : {s.shapedOption, s.shapelessOption, s.smeltingOption}) {
    // Switching fires one toggle off and one on; the handler runs once, for the one on.
    QObject::connect(option, &QRadioButton::toggled, [&s](bool on) {
      if (on && s.handlers.OnKindOptionChanged) s.handlers.OnKindOptionChanged();
    });
  }

  s.groupLabel = Label(s, "groupLabel", "Group:");
  s.groupField = Field(s, "groupField");
  s.craftingGridCanvas = Create(s, new SlotCanvas, "craftingGridCanvas");
  s.resultLabel = Label(s, "resultLabel", "Result:");
  s.resultCanvas = Create(s, new SlotCanvas, "resultCanvas");
  s.countLabel = Label(s, "countLabel", " x ");

  s.countSpin = Create(s, new CountSpin, "countSpin");
  s.countSpin->onStepUp = Run(s, &H::OnCountUp);
  s.countSpin->onStepDown = Run(s, &H::OnCountDown);

  s.experienceLabel = Label(s, "experienceLabel", "Experience");
  s.experienceField = Field(s, "experienceField");
  s.cookingTimeLabel = Label(s, "cookingTimeLabel", "Cooking time");
  s.cookingTimeField = Field(s, "cookingTimeField");
  s.triggerCheck = Create(s, new QCheckBox("Trigger item:"), "triggerCheck");
  s.triggerCanvas = Create(s, new SlotCanvas, "triggerCanvas");

  s.recipeListGrid = Grid(s, "recipeListGrid");
  s.recipeListGrid->SetGridCallback(Run(s, &H::ShowRecipeListMenu), kGridRightClick);
  s.recipeListGrid->SetGridCallback(Run(s, &H::OpenSelectedRecipe), kGridDoubleClick);

  s.namespaceLabel = Label(s, "namespaceLabel", "Namespace");
  s.namespaceField = Field(s, "namespaceField", MakeDefaultNamespace(s.givenNames).toLower());
  // Every change, the handler's own correction included, so nothing can slip past the rule.
  QObject::connect(s.namespaceField, &QLineEdit::textChanged, Run(s, &H::OnNamespaceChanged));

  s.titleLabel = Label(s, "titleLabel", "Title");
  s.titleField = Field(s, "titleField", QString("created with Tessaline").toLower());

  s.countSpin->setValue(1);
  s.shapedOption->setChecked(true);
}
