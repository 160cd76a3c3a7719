#pragma once
// The wardrobe's art: how each item of the catalogue is drawn. An item id encodes its category
// (100000 + category * 1000 + number; colour variants add 100 per variant), and its recipe picks a cut of
// that category, colours and a motif. Faces (expressions, ids 520001...) reuse the eyes, brows and mouths.
#include <vector>

#include "app/artgen/Rig.h"

namespace artgen {

enum class Motif { None, Stripes, Dots, Hearts, Stars, Rainbow, Checks, Flowers };

struct Recipe {
    int id = 0;
    int cut = 0;        // which shape of the category (see Wardrobe.cpp)
    unsigned main = 0;  // 0xRRGGBB
    unsigned second = 0;
    unsigned accent = 0;
    Motif motif = Motif::None;
};

inline int CategoryOf(int itemId) { return (itemId / 1000) % 100; }

// The recipe of a wardrobe item or face; null when the generator has no art for the id.
const Recipe* FindRecipe(int id);
// The attachments an item dresses, one per slot (names "<slot>_<id>").
std::vector<Art> DrawItem(const Recipe& recipe);

}  // namespace artgen
