#pragma once
// The effect calls: how any game code starts an effect of an owner's bank,
// ends it with a fade, kills it, or asks whether it exists. An effect is
// named by its owner id (the bank) and its number (0-255 in the first
// table, 256 and up in the second); starting it creates one root, which
// then spawns the emitters and particles the data describes.
//
// Start calls answer 1 when the effect started or the owner is no owner
// (0x80000000), 0 when the bank, the effect or a free instance is missing.
// Keys and key owners are the caller's, compared by identity; instances
// whose parameter record is persistent (0x8000) survive the key stops
// unless all are asked for.

#include "esp/Ef2Block.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class EspHandle;
class TimeScaleHandle;
class cObj;

namespace EspManager {

constexpr int kAnyVariant = 255;

// The full call: placement from the position (then the rotation, Euler in
// radians, axis order 5) and the scale.
int CallEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
               const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
               std::uint32_t flags, int variant = kAnyVariant, int seed = 0, cObj* follow = nullptr,
               int subVariant = kAnyVariant, float scale = 1.0f);
// The core of every call, on a placement matrix (null: the identity); the
// rotation vector is handed to the root unchanged.
int CallEffectMatrix(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                     const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation, int key, const void* keyOwner,
                     std::uint32_t flags, int variant = kAnyVariant, int seed = 0, cObj* follow = nullptr,
                     int subVariant = kAnyVariant, float scale = 1.0f);
// The same arguments, forwarded to CallEffect (follow-up effects).
int CallEffectFollowUp(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                       const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
                       std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale);

// The short forms: variant and sub-variant 255 (unless given), seed 0,
// scale 1, no follow object.
int CallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                       const void* keyOwner, std::uint32_t flags);
int CallEffectOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                       int key, const void* keyOwner, std::uint32_t flags);
int CallEffectOnObjectSub(std::uint32_t owner, int effect, int subVariant, TimeScaleHandle* timeScale, cObj* parent,
                          int key, const void* keyOwner, std::uint32_t flags);
int CallEffectOnHandleSub(EspHandle* handle, std::uint32_t owner, int effect, int subVariant,
                          TimeScaleHandle* timeScale, cObj* parent, int key, const void* keyOwner, std::uint32_t flags);
int CallEffectAt(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXVECTOR3* position,
                 const D3DXVECTOR3* rotation, int key, const void* keyOwner, std::uint32_t flags);
int CallEffectMatrixDefault(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXMATRIX* matrix,
                            int key, const void* keyOwner, std::uint32_t flags);
int CallEffectMatrixAttach(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXMATRIX* matrix,
                           cObj* follow, int key, const void* keyOwner, std::uint32_t flags);
int CallEffectMatrixOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                             const D3DXMATRIX* matrix, int key, const void* keyOwner, std::uint32_t flags);
// An effect on an object that also follows it (call flag 0x100): at the
// matrix when the first entry's kind byte is 0xFE, else on the object. 0
// also for a definition without entries.
int CallEffectForObject(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                        const D3DXMATRIX* matrix, cObj* object, int key, const void* keyOwner, std::uint32_t flags);
inline int CallObjectEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                            const D3DXMATRIX* matrix, cObj* object, int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffectForObject(handle, owner, effect, timeScale, matrix, object, key, keyOwner, flags);
}
// Answer 1 and do nothing (called after a start with the same values).
int CallEffectNoOp(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int mode);
int CallEffectNoOpMatrix(EspHandle* handle, const D3DXMATRIX* matrix, cObj* object, int key, const void* keyOwner);

// 1 when the owner's bank has the number in its first table.
int HasEffect(std::uint32_t owner, int effect);
// Entry `index` of the effect's definition: 1 and the entry, else 0 and a
// null view.
int GetEmitterEntry(Ef2::EmitterEntry* out, std::uint32_t owner, int effect, int index);

// Stops, in update order, of alive instances; each answers 1 but KillAll.
int KillByKey(int key, const void* keyOwner, int all);
// Ends over the frames (lengths 0 and frames; an entry may give its own).
int EndByKey(float frames, int key, const void* keyOwner, int all);
int EndByEffect(float frames, std::uint32_t owner, int effect, int all);
// The two-length forms.
int EndByKeyWith(float delay, float frames, int key, const void* keyOwner, int all);
int EndByEffectWith(float delay, float frames, std::uint32_t owner, int effect, int all);
inline int FadeByKey(float delay, float frames, int key, const void* keyOwner, int all)
{
    return EndByKeyWith(delay, frames, key, keyOwner, all);
}
int EndAll(float delay, float frames);
// Kills the instances whose call flags carry the bit.
int KillFlagged(std::uint32_t bit);
int KillFlagged02();
int KillFlagged04();
int KillFlagged80();
int KillFlagged100();
// The override fields of the instances with the key and key owner.
int SetOverrideByKey(int key, const void* keyOwner, int mode, float a, float b, float c, float d);
inline int SetModeByKey(int key, const void* keyOwner, int mode, float a, float b, float c, float d)
{
    return SetOverrideByKey(key, keyOwner, mode, a, b, c, d);
}
// Kills every listed instance and empties both force-field buffers.
void KillAll();
inline void KillAllInstances()
{
    KillAll();
}

// The last call that named an owner, as its caller made it (the placement
// as the core call got it), for checks of the callers.
struct cEffectCall {
    int owner;
    int effect;
    const EspHandle* handle;
    const TimeScaleHandle* timeScale;
    const cObj* parent;
    const void* keyOwner;
    int key;
    std::uint32_t flags;
    int variant;
    int seed;
    const cObj* follow;
    int subVariant;
    float scale;
    D3DXMATRIX matrix;
};
int EffectCallCount();
cEffectCall LastEffectCall();
// The same record under the names the matrix callers' checks use: a copy
// of the calling thread's, valid until its next look.
using cEffectMatrixCall = cEffectCall;
inline int EffectMatrixCallCount()
{
    return EffectCallCount();
}
const cEffectMatrixCall& LastEffectMatrixCall();

// A step every call takes once its root is started and before the root is
// listed, within the call's read of the bank table (null: none), for tests
// that hold a call there.
using CallProbe = void (*)(std::uint32_t owner, int effect);
void SetCallProbe(CallProbe probe);

} // namespace EspManager
