// Game release numbers ("1.13", "1.21.11", "26.1") and their order. The data packages also
// name snapshots and pre-releases ("20w13b", "1.16-rc1"); those are not releases a player
// picks, so they take no place in the order.
#pragma once

#include <QString>
#include <QStringList>

// True for dot-separated decimal numbers only ("1.20.2", "26.1").
bool IsRelease(const QString& version);

// True when release `a` came out before release `b`: field by field as numbers, a missing
// field counting as 0 ("1.9" before "1.13", "1.21" before "1.21.1", "1.21.11" before "26.1").
bool ReleaseBefore(const QString& a, const QString& b);

// The releases among `versions`, oldest first, each once; everything else is dropped.
QStringList SortedReleases(const QStringList& versions);
