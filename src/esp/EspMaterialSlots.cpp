/*
 * Keeps the slots in one static table and makes the changes to it under the manager lock. The
 * single-field setters go through Locked, which drops bad slot numbers, while WriteMaterialSlot
 * and ResetMaterialSlots take the lock themselves. Whoever changes a slot's texture flag or
 * texture also has to keep SharedTextureTable in step, since the table holds its own entry under
 * the slot's key. Getters read the same records without the lock.
 */
#include "esp/EspMaterialSlots.h"

#include "obj/EspLocks.h"
#include "render/Graphic.h"
#include "render/shader/SharedTextureTable.h"

#include <algorithm>
#include <iterator>

namespace EspManager {

namespace {

EspMaterialSlot gSlots[kMaterialSlots];

bool Valid(int slot)
{
    return slot >= 0 && slot < kMaterialSlots;
}

// Expects a checked slot: slot 16 gives 0x90000010, and a negative one would wrap to a key below
// the slot range.
std::uint32_t KeyOf(int slot)
{
    return kMaterialTextureKey + static_cast<std::uint32_t>(slot);
}

// Runs the write on a valid slot under the manager lock.
template <typename Write>
void Locked(int slot, Write write)
{
    if (!Valid(slot))
        return;
    // Held until the write returns, so a slot's fields and its texture table entry change together
    // for everyone else who takes this lock.
    EspLockGuard guard(EspLocks::Manager());
    write(gSlots[slot]);
}

// N comes from the destination array, so the caller's pointer must reach 4 floats for vectors A,
// B, C and F but only 3 for D and E. A null pointer leaves the old vector in place.
template <std::size_t N>
void Copy(float (&to)[N], const float* from)
{
    if (from != nullptr)
        std::copy(from, from + N, to);
}

} // namespace

void SetMaterialSlotVectorA(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorA, v); });
}
void SetMaterialSlotVectorB(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorB, v); });
}
void SetMaterialSlotVectorC(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorC, v); });
}
// Stores the value unchecked; any value other than 0 and 1 makes WriteMaterialSlot refuse every
// oldestWins write until the reset.
void SetMaterialSlotActive(int slot, int active)
{
    Locked(slot, [active](EspMaterialSlot& s) { s.active = active; });
}
void SetMaterialSlotPriority(int slot, int priority)
{
    Locked(slot, [priority](EspMaterialSlot& s) { s.priority = priority; });
}
void SetMaterialSlotScalar1(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalar1 = v; });
}
void SetMaterialSlotVectorD(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorD, v); });
}
// Scalars 2 to 5 sit in the array at their number minus 2, so this one is element 0 and scalar 5
// is element 3.
void SetMaterialSlotScalar2(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalars[0] = v; });
}
void SetMaterialSlotScalar3(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalars[1] = v; });
}
void SetMaterialSlotScalar4(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalars[2] = v; });
}
void SetMaterialSlotScalar5(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalars[3] = v; });
}
void SetMaterialSlotVectorE(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorE, v); });
}
void SetMaterialSlotVectorF(int slot, const float* v)
{
    Locked(slot, [v](EspMaterialSlot& s) { Copy(s.vectorF, v); });
}
void SetMaterialSlotWord3(int slot, int v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.word3 = v; });
}
void SetMaterialSlotWord4(int slot, int v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.word4 = v; });
}
void SetMaterialSlotScalar6(int slot, float v)
{
    Locked(slot, [v](EspMaterialSlot& s) { s.scalar6 = v; });
}

void SetMaterialSlotValues(int slot, const EspMaterialSlot& values)
{
    Locked(slot, [&values](EspMaterialSlot& s) {
        // The texture fields are saved around the whole-struct copy because they describe what is
        // in the shared table, which this call doesn't touch. The active word is not saved, so it
        // comes from the values.
        const cTextureBank texture = s.texture;
        const std::int32_t registered = s.textureRegistered;
        const std::int32_t parameter = s.textureParameter;
        s = values;
        s.texture = texture;
        s.textureRegistered = registered;
        s.textureParameter = parameter;
    });
}

int WriteMaterialSlot(int slot, const EspMaterialSlot& v, std::uint32_t fields, int oldestWins,
                      const cTextureBank* texture, int parameter)
{
    if (!Valid(slot))
        return 0;
    namespace F = EspSlotField;
    EspLockGuard guard(EspLocks::Manager());
    EspMaterialSlot& s = gSlots[slot];
    // With the slot at active 1 and priority 5, a writer of priority 3 gets in, while one of
    // priority 5 or 7 is turned away. Equal priorities therefore keep the earlier writer.
    if (oldestWins != 0 && s.active != 0 && (s.active != 1 || !(s.priority > v.priority)))
        return 0;
    auto put = [fields](std::uint32_t bit, auto& to, const auto& from) {
        if ((fields & bit) != 0)
            to = from;
    };
    auto putArray = [fields](std::uint32_t bit, auto& to, const auto& from) {
        if ((fields & bit) != 0)
            std::copy(std::begin(from), std::end(from), std::begin(to));
    };
    putArray(F::kVectorA, s.vectorA, v.vectorA);
    putArray(F::kVectorB, s.vectorB, v.vectorB);
    putArray(F::kVectorC, s.vectorC, v.vectorC);
    // Set whatever the field mask says; v.active is not read.
    s.active = 1;
    put(F::kPriority, s.priority, v.priority);
    put(F::kScalar1, s.scalar1, v.scalar1);
    putArray(F::kVectorD, s.vectorD, v.vectorD);
    put(F::kScalar2, s.scalars[0], v.scalars[0]);
    put(F::kScalar3, s.scalars[1], v.scalars[1]);
    put(F::kScalar4, s.scalars[2], v.scalars[2]);
    put(F::kScalar5, s.scalars[3], v.scalars[3]);
    putArray(F::kVectorE, s.vectorE, v.vectorE);
    putArray(F::kVectorF, s.vectorF, v.vectorF);
    put(F::kWord3, s.word3, v.word3);
    put(F::kWord4, s.word4, v.word4);
    put(F::kScalar6, s.scalar6, v.scalar6);
    // Without a texture, an earlier registration and its table entry stay as they were.
    if (texture != nullptr) {
        s.textureRegistered = 1;
        s.texture = *texture;
        s.textureParameter = parameter;
        SharedTextureTable::Set(KeyOf(slot), *texture, static_cast<std::uint32_t>(parameter));
    }
    return 1;
}

// Turning the flag on enters nothing in the table by itself. The entry comes with a later
// SetMaterialSlotTexture, which looks at this flag, so the flag has to be set first.
void SetMaterialSlotTextureOn(int slot, int on)
{
    Locked(slot, [slot, on](EspMaterialSlot& s) {
        if (s.textureRegistered != 0 && on == 0)
            SharedTextureTable::Remove(KeyOf(slot));
        s.textureRegistered = on;
    });
}

void SetMaterialSlotTexture(int slot, const cTextureBank& texture, int parameter)
{
    Locked(slot, [slot, &texture, parameter](EspMaterialSlot& s) {
        s.texture = texture;
        s.textureParameter = parameter;
        if (s.textureRegistered == 1)
            SharedTextureTable::Set(KeyOf(slot), texture, static_cast<std::uint32_t>(parameter));
    });
}

int GetMaterialSlotActive(int slot)
{
    return Valid(slot) ? gSlots[slot].active : 0;
}

int GetMaterialSlotPriority(int slot)
{
    return Valid(slot) ? gSlots[slot].priority : 0;
}

// The pointer leads into the static table, so it stays valid, but later writes and the reset show
// through it.
const EspMaterialSlot* GetMaterialSlot(int slot)
{
    return Valid(slot) ? &gSlots[slot] : nullptr;
}

// One hold of the manager lock for the whole reset: it runs every frame,
// and a hold for each slot and each screen slot's two writes took a good
// part of a frame with few effects.
void ResetMaterialSlots(int screenSlots)
{
    const cTextureBank* screen =
        screenSlots != 0 ? SharedTextureTable::Indexed(Graphic::kScreenCopyTextureId) : nullptr;
    // Copied by value before the lock is taken. When the screen copy isn't found, the screen slots
    // are still registered, with a default texture.
    const cTextureBank target = screen != nullptr ? *screen : cTextureBank{};
    EspLockGuard guard(EspLocks::Manager());
    for (int slot = 0; slot < kMaterialSlots; ++slot) {
        EspMaterialSlot& s = gSlots[slot];
        // Only the active word and the registration are cleared. Vectors, scalars and priority
        // keep their last values, so a masked write next frame leaves old values in the fields it
        // doesn't name.
        s.active = 0;
        if (s.textureRegistered != 0)
            SharedTextureTable::Remove(KeyOf(slot));
        s.textureRegistered = 0;
    }
    if (screenSlots == 0)
        return;
    // Has to follow the clearing loop, which would otherwise remove these entries again. The slots
    // stay inactive; they only carry a texture.
    for (int slot = kFirstScreenSlot; slot <= kLastScreenSlot; ++slot) {
        EspMaterialSlot& s = gSlots[slot];
        s.textureRegistered = 1;
        s.texture = target;
        s.textureParameter = 0;
        SharedTextureTable::Set(KeyOf(slot), target, 0);
    }
}

} // namespace EspManager
