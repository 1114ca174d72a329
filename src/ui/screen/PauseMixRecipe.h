#pragma once
// The mixing recipes of the pause menu's mixing pages: the item a mix of
// the three ingredient amounts gives, or 0 when no recipe matches.

namespace PauseMixRecipe {

constexpr int kRecipes = 9;
struct cRecipe {
    int result;
    int amounts[3];
};
extern const cRecipe kRecipeTable[kRecipes];

// Amounts in the table's column order.
int Find(int a0, int a1, int a2);

} // namespace PauseMixRecipe
