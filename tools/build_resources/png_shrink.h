// Icons of one size. The game's textures are 16 by 16, while minecraft-textures draws its items
// at 32 by 32; the slots show an icon at its own size, so the larger pictures are brought down
// to the size of the others.
#pragma once

#include <QByteArray>

#include <optional>

// A square PNG whose side is a whole multiple of `side` comes back `side` by `side`, each pixel
// the average of the block it stands for (weighted by opacity, so transparent pixels lend no
// colour to an edge); any other PNG comes back unchanged. nullopt when libpng cannot read it.
std::optional<QByteArray> ShrinkIcon(const QByteArray& png, int side);
