// FileSaveResult: the outcome of writing a file the user keeps. On failure the old file is
// untouched and `error` says what went wrong, in words the GUI can put in a message box.
#pragma once

#include <QString>

struct FileSaveResult {
  bool ok = false;
  QString error;
};
