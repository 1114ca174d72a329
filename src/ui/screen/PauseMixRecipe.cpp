/*
 * Finds a mix by exact comparison of all three amounts.
 */
#include "ui/screen/PauseMixRecipe.h"

namespace PauseMixRecipe {

const cRecipe kRecipeTable[kRecipes] = {
    {7, {10, 0, 0}}, {8, {15, 0, 0}}, {9, {0, 10, 0}},  {10, {0, 15, 0}},    {3, {0, 0, 10}},
    {4, {0, 0, 15}}, {5, {5, 0, 5}},  {6, {5, 0, 10}}, {11, {10, 10, 10}},
};

int Find(int a0, int a1, int a2)
{
    // Column order matters: 5, 0, 10 gives 6, but 10, 0, 5 gives 0.
    for (const cRecipe& r : kRecipeTable)
        if (r.amounts[0] == a0 && r.amounts[1] == a1 && r.amounts[2] == a2)
            return r.result;
    return 0;
}

} // namespace PauseMixRecipe
