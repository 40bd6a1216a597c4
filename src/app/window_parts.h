// Two small widgets of the main window: the content area, which reports its resizes so the
// layout can follow the window's height, and the count spin field, which tells its two
// arrows apart.
#pragma once

#include <QSpinBox>
#include <QWidget>

#include <functional>

// The central widget: everything between the menu bar and the status bar.
class ContentArea : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// Result count, 1 to 999. Qt moves the number one step first; then the arrow's handler runs.
class CountSpin : public QSpinBox {
  Q_OBJECT

 public:
  explicit CountSpin(QWidget* parent = nullptr);
  std::function<void()> onStepUp;
  std::function<void()> onStepDown;

  void stepBy(int steps) override;
};
