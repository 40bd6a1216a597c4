// The central widget: everything between the menu bar and the status bar. It reports its
// resizes so the layout can follow the window's height.
#pragma once

#include <QWidget>

#include <functional>

class ContentArea : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
