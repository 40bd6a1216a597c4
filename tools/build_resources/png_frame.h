// Icons from game textures. An animated texture is a vertical strip of square frames, one
// below the other; an icon shows its first frame only.
#pragma once

#include <QByteArray>

#include <optional>

// The PNG unchanged when it is not taller than wide; otherwise its top square re-encoded as a
// new PNG (RGBA). nullopt when the bytes are not a PNG libpng can read.
std::optional<QByteArray> FirstSquareFrame(const QByteArray& png);
