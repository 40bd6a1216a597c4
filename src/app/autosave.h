// Autosave and recovery: while the library has unsaved changes, the document and the recipe
// under edit are written about once a minute, all or nothing, to a recovery file in the
// program's data folder, never over the user's own file. A save, a new or loaded library that
// matches its file, and a normal close remove it; so one found at start-up was left by a run
// that ended without closing (a crash, a killed process, a power cut), and the window offers
// to bring the work back.
//
// The recovery file is a datapack zip as a save would write it, plus one entry naming the
// pack's file (and what that file held when the library was loaded from or saved to it), the
// time, the namespace, title and target and the draft's fields (its result's item data and the
// recipe it was opened from among them), so it can be opened by the same loader as any pack
// and even by hand.
#pragma once

#include <QDateTime>
#include <QString>

struct AppState;

// ms; TESSALINE_AUTOSAVE_INTERVAL_MS in the environment shortens it for tests of a real run.
inline constexpr int kAutosaveInterval = 60 * 1000;
// The entry of the recovery zip that is not part of the pack.
inline constexpr char kRecoveryEntry[] = "tessaline-recovery.json";

// Turns autosave on with its recovery file in `folder` ("" = the platform's data folder for
// the program, QStandardPaths::AppDataLocation): the timer runs, and the file goes away
// whenever the document matches its file or the window closes normally. Call after StartUp.
void StartAutosave(AppState& state, const QString& folder = QString());
// "" while autosave is off.
QString RecoveryFilePath(const QString& recoveryFolder);

// The timer's handler: writes the recovery file when the library has unsaved changes. False
// when nothing was written (no changes, or the write failed; the old file then stays).
bool OnAutosaveTimer(AppState& state);
void RemoveRecoveryFile(const QString& recoveryFolder);

// At start-up: when a recovery file is there, asks (through the Dialogs) whether to restore
// the work it holds, saying when it was saved and for which pack. Restoring brings back the
// recipes, the draft, namespace, title and target, with the library marked changed; declining
// removes the file, and closing the question keeps it aside (recovery-kept-….zip). A damaged file
// is reported and moved aside (recovery-damaged-….zip), never loaded in part. True when the work
// was restored.
bool OfferRecovery(AppState& state);
