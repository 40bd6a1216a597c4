// CountSpin: the result count field, 1 to 999, which tells its two arrows apart. Qt moves the
// number one step first; then the arrow's handler runs.
#pragma once

#include <QSpinBox>

#include <functional>

class CountSpin : public QSpinBox {
  Q_OBJECT

 public:
  explicit CountSpin(QWidget* parent = nullptr);
  std::function<void()> onStepUp;
  std::function<void()> onStepDown;

  void stepBy(int steps) override;
};
