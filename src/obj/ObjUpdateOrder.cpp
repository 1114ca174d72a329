/*
 * Puts a child that would update no later than its parent one category above it, by storing a
 * pending category in the child.
 */
#include "obj/ObjUpdateOrder.h"

#include "obj/ObjFlags.h"
#include "obj/cObj.h"
#include "obj/cObjList.h"

#include <algorithm>

void ObjKeepUpdateOrder(cObj* child, const cObj* parent)
{
    if (child == nullptr || parent == nullptr)
        return;
    const auto effective = [](const cObj* o) {
        return (o->flags.load() & ObjFlags::kFlagCategoryChange) != 0 ? o->effectiveCategory : o->category;
    };
    const int parentCategory = effective(parent);
    // With the parent in the last category the target is that same category.
    const int target = std::min(parentCategory + 1, kObjCategoryCount - 1);
    if (parentCategory >= effective(child) && child->category != target) {
        child->effectiveCategory = target;
        child->flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
}
