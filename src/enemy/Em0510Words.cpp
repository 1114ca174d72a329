/*
 * Keeps the boss's two words in one static record; disabling its parts also goes out to the object
 * list by id.
 */
#include "enemy/Em0510Words.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"

namespace {
constexpr int kCurrentAreaRoom = -2;
} // namespace

cEm0510State& Em0510State()
{
    static cEm0510State state;
    return state;
}

void em0510::SetPartsDisabled(int on)
{
    // Any nonzero on is stored as 1.
    Em0510State().partsDisabled = on != 0 ? 1 : 0;
    ObjSetDisableOfId(kObjectId, on != 0 ? 1 : 0, kCurrentAreaRoom);
}

void em0510::SetCompanionMark()
{
    Em0510State().companionMark = 1;
}

void em0510::ClearCompanionMark()
{
    Em0510State().companionMark = 0;
}
