#pragma once
// What the object system and the records beside it ask of the effect
// system above them: start an effect of an owner's bank (on a handle, an
// object, a position or a matrix), kill the effects of a key, and register,
// release and ask about banks. The effect system hands its calls in as it
// is linked (a static initialiser beside its calls); until then no effect
// starts (0), no bank exists and the room owner is 0.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class EspHandle;
class TimeScaleHandle;
class cObj;

constexpr int kObjEffectAnyVariant = 255;

struct ObjEffectPort {
    int (*callEffect)(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                      const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
                      std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant,
                      float scale) = nullptr;
    int (*callEffectMatrix)(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                            cObj* parent, const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation, int key,
                            const void* keyOwner, std::uint32_t flags, int variant, int seed, cObj* follow,
                            int subVariant, float scale) = nullptr;
    int (*killByKey)(int key, const void* keyOwner, int all) = nullptr;
    void (*registerBank)(std::uint32_t owner, const char* name, const void* data, std::size_t size) = nullptr;
    int (*releaseBank)(std::uint32_t owner, int quiet) = nullptr;
    // 1 for no owner; else whether the owner has a bank.
    int (*hasBank)(std::uint32_t owner) = nullptr;
    // Whether the owner has a bank in use (no owner too: no bank).
    int (*bankInUse)(std::uint32_t owner) = nullptr;
    // Whether the owner's bank in use holds effect n.
    int (*bankHasEffect)(std::uint32_t owner, int n) = nullptr;
    std::uint32_t (*roomOwnerId)(int room) = nullptr;
};

// Returns true, so the effect system can hand it in from a static
// initialiser.
bool SetObjEffectPort(const ObjEffectPort& port);
// The port handed in (a test keeps it to put it back).
ObjEffectPort GetObjEffectPort();

// The effect system's calls of the same names (esp/EspCallEffect.h,
// esp/EspBankTable.h), with the same defaults.
int ObjCallEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                  const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
                  std::uint32_t flags, int variant = kObjEffectAnyVariant, int seed = 0, cObj* follow = nullptr,
                  int subVariant = kObjEffectAnyVariant, float scale = 1.0f);
int ObjCallEffectMatrix(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                        const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation, int key, const void* keyOwner,
                        std::uint32_t flags, int variant = kObjEffectAnyVariant, int seed = 0,
                        cObj* follow = nullptr, int subVariant = kObjEffectAnyVariant, float scale = 1.0f);
// The short forms: no position, rotation or handle (OnObject), no position
// or rotation (OnHandle).
int ObjCallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                          const void* keyOwner, std::uint32_t flags);
int ObjCallEffectOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                          cObj* parent, int key, const void* keyOwner, std::uint32_t flags);
int ObjKillEffectsByKey(int key, const void* keyOwner, int all);
void ObjRegisterEffectBank(std::uint32_t owner, const char* name, const void* data, std::size_t size);
int ObjReleaseEffectBank(std::uint32_t owner, int quiet);
int ObjHasEffectBank(std::uint32_t owner);
int ObjEffectBankInUse(std::uint32_t owner);
int ObjEffectBankHasEffect(std::uint32_t owner, int n);
std::uint32_t ObjEffectRoomOwnerId(int room);
