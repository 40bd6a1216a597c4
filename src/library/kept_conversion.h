// Converting the files of a pack that the library keeps untouched: recipes of the kinds the
// editor does not edit but the writer can write (blasting, smoking, campfire cooking,
// stonecutting) and the item predicates of every advancement, so that a conversion leaves no
// recipe or unlock advancement in the old version's form. What cannot be converted is named.
#pragma once

#include "core/result.h"
#include "format/recipe_writer.h"
#include "format/version_table.h"
#include "library/datapack_content.h"

#include <QSet>
#include <QString>

#include <vector>

struct KeptConversion {
  QSet<QString> handled;  // entry paths converted, or needing no conversion
  std::vector<EntryDiagnostic> notConverted;
};

// Rewrites the kept entries of `content` (loaded for `from`) in the forms of `to`, in place.
KeptConversion ConvertKeptEntries(DatapackContent& content, const FormatRow& from,
                                  const FormatRow& to, const TagResolver& resolveTag);
