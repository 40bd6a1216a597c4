// How deep a JSON text nests, found without parsing it, so that a document the parser refuses
// for its depth can be told apart from one with a syntax error.
#pragma once

#include <QByteArray>

// True when the text opens more than `depth` arrays or objects inside each other (brackets
// within strings do not count). Stops at the first level past `depth`.
bool JsonNestsDeeperThan(const QByteArray& text, int depth);
