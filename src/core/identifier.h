// Identifiers: the one place that knows how a namespaced id ("minecraft:stone",
// "recipeplus:smelting/bread") splits, and which characters a namespace or a recipe file
// name may hold. Header-only so every layer can share it without linking another.
#pragma once

#include <QString>
#include <QStringView>

// True when every UTF-16 unit is "a".."z", "0".."9" or "_"; the empty text passes. This is
// the rule of the namespace field and of the names of new recipes.
inline bool IsIdentifierText(QStringView text) {
  for (const QChar unit : text) {
    const char16_t u = unit.unicode();
    const bool ok = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
    if (!ok) return false;
  }
  return true;
}

// `text` without every unit IsIdentifierText refuses: what the namespace field keeps of typed
// or loaded text.
inline QString KeepIdentifierCharacters(QStringView text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar unit : text) {
    if (IsIdentifierText(QStringView(&unit, 1))) kept.append(unit);
  }
  return kept;
}

// The game's wider rule for a path inside a namespace: the identifier characters plus "-",
// "." and "/" (sub-folders). Real packs use these, so reading accepts them.
inline bool IsResourcePathText(QStringView text) {
  for (const QChar unit : text) {
    const char16_t u = unit.unicode();
    const bool ok = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
                    u == u'-' || u == u'.' || u == u'/';
    if (!ok) return false;
  }
  return true;
}

// "ns:path" split at the first ":"; an id without one has the namespace `fallback`.
struct SplitId {
  QString nameSpace;
  QString path;
};
inline SplitId SplitIdentifier(const QString& id,
                               const QString& fallback = QStringLiteral("minecraft")) {
  const qsizetype colon = id.indexOf(QLatin1Char(':'));
  if (colon < 0) return {fallback, id};
  return {id.left(colon), id.mid(colon + 1)};
}

// True when `id` has an explicit namespace.
inline bool HasNamespace(const QString& id) {
  return id.contains(QLatin1Char(':'));
}
