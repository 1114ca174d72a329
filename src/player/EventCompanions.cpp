/*
 * Keeps two companion objects through references that are looked up on each use, so one that has
 * gone reads as null and CreateMissing can fill its slot again.
 */
#include "player/EventCompanions.h"

#include "obj/ObjManager.h"
#include "state/GameProgress.h"
#include "obj/cObjRef.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kCompanions[2][2] = {{0x10021, 0x10022}, {0x1004d, 0x1004e}};
// They clear themselves when the objects go with their scene.
cObjRef gCompanions[2];

} // namespace

namespace EventCompanions {

void Create()
{
    Remove();
    CreateMissing(0, 0);
}

void CreateMissing(int skipFirst, int skipSecond)
{
    // Read anew at each call; a companion still alive from the other set is kept.
    const int set = gGameProgress.variantClass == 1 ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        if ((i == 0 ? skipFirst : skipSecond) == 0 && gCompanions[i].Get() == nullptr)
            gCompanions[i].Set(ObjManager::Create(kCompanions[set][i], nullptr, ObjManager::kCategoryAsTable));
}

void Remove()
{
    for (cObjRef& c : gCompanions) {
        if (cObj* o = c.Get())
            o->Retire();
        // Emptied at once, so that Create can fill the slot straight after.
        c.Clear();
    }
}

cObj* Get(int i) { return i >= 0 && i < 2 ? gCompanions[i].Get() : nullptr; }

int Count()
{
    int n = 0;
    for (const cObjRef& c : gCompanions)
        n += c.Get() != nullptr ? 1 : 0;
    return n;
}

} // namespace EventCompanions
