// LoadCatalogue: reads everything the program takes from the resource archive at start-up:
// items with icons, tags, languages and the game's recipes, in that order. A missing or
// unreadable archive is no error: the lists stay empty and the program runs without them.
#pragma once

#include <QString>

struct Workspace;

inline const QString kResourceArchiveName = QStringLiteral("minecraft_vanilla.zip");

// Opens the archive (by default by its bare name in the working directory), runs the loaders
// and closes it again. True when the archive opened.
bool LoadCatalogue(Workspace& workspace, const QString& archivePath = kResourceArchiveName);
