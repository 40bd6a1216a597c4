// Compares the status bars of two screenshots of the main window, its bottom rows: exits 0
// when they differ, 1 when they are the same, 2 when a picture cannot be read. The status bar
// names the releases of the resource archive the program read and stays empty without one,
// so this tells two starts apart by their archive alone; the rest of the window may differ
// between any two starts (a new library's namespace is drawn at random).
//   status_bar_differs FIRST.png SECOND.png
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

// The status bar's height at the program's 9 point font, less a few rows of margin.
constexpr int kStatusBarRows = 18;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: status_bar_differs FIRST.png SECOND.png\n");
    return 2;
  }
  QImage pictures[2];
  for (int i = 0; i < 2; ++i) {
    if (!pictures[i].load(QString::fromLocal8Bit(argv[i + 1]))) {
      std::fprintf(stderr, "status_bar_differs: cannot read %s\n", argv[i + 1]);
      return 2;
    }
    pictures[i] = pictures[i].convertToFormat(QImage::Format_ARGB32);
  }
  const QImage& first = pictures[0];
  const QImage& second = pictures[1];
  if (first.size() != second.size()) {
    std::fprintf(stderr, "status_bar_differs: the windows differ in size\n");
    return 2;
  }
  const int rows = std::min(kStatusBarRows, first.height());
  return first.copy(0, first.height() - rows, first.width(), rows) ==
                 second.copy(0, second.height() - rows, second.width(), rows)
             ? 1
             : 0;
}
