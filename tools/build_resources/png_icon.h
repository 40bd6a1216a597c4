// Icons from PNG pictures: an animated texture cut to its first frame, a large picture brought
// down to the size of the others. Both decode and encode through one pair of helpers over
// libpng's simplified API, whose setjmp/longjmp error handling stays inside libpng, so a broken
// texture can never unwind through our frames.
#pragma once

#include <QByteArray>

#include <optional>

// An animated texture is a vertical strip of square frames, one below the other; an icon shows
// its first frame only. The PNG unchanged when it is not taller than wide; otherwise its top
// square re-encoded as a new PNG (RGBA). nullopt when the bytes are not a PNG libpng can read.
std::optional<QByteArray> FirstSquareFrame(const QByteArray& png);

// The game's textures are 16 by 16, while minecraft-textures draws its items at 32 by 32; the
// slots show an icon at its own size, so the larger pictures are brought down to the size of
// the others. A square PNG whose side is a whole multiple of `side` comes back `side` by
// `side`, each pixel the average of the block it stands for (weighted by opacity, so
// transparent pixels lend no colour to an edge); any other PNG comes back unchanged. nullopt
// when libpng cannot read it.
std::optional<QByteArray> ShrinkIcon(const QByteArray& png, int side);
