// The members of a tag for the writers: from the catalogue's tags and the open pack's own item
// tags (a pack tag that does not replace adds to the catalogue's tag of the same id).
#pragma once

#include "catalogue/catalogue.h"
#include "format/recipe_writer.h"
#include "library/datapack_content.h"

#include <vector>

// The resolver refers to `catalogue`, which must outlive it; the pack tags are copied.
TagResolver MakeTagResolver(const Catalogue* catalogue, std::vector<PackItemTag> packTags);
