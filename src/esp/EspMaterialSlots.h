#pragma once
// The effect material slots: 100 records that effects fill each frame and
// the model draw reads for materials whose texture number names a slot
// (number & 0x90000000 non-zero). A slot's texture is registered in the
// model shaders' shared texture table under key 0x90000000 + slot while
// its registered flag is 1. At every frame end every slot goes inactive and
// loses its texture; slots 16 to 31 then take the screen copy.
//
// Setters ignore slot numbers outside 0-99 and take the manager lock;
// getters take none (the model draw reads what the frame end left).

#include "hw/graphic/cTextureBank.h"

#include <cstdint>

struct EspMaterialSlot {
    float vectorA[4];
    float vectorB[4];
    float vectorC[4];
    std::int32_t active;
    std::int32_t priority;
    float scalar1;
    float vectorD[3];
    float scalars[4]; // scalars 2 to 5
    float vectorE[3];
    float vectorF[4];
    std::int32_t word3;
    std::int32_t word4;
    float scalar6;
    std::int32_t textureRegistered;
    cTextureBank texture;
    std::int32_t textureParameter;
};

namespace EspManager {

constexpr int kMaterialSlots = 100;
constexpr std::uint32_t kMaterialTextureKey = 0x90000000u;
constexpr int kFirstScreenSlot = 16;
constexpr int kLastScreenSlot = 31;

void SetMaterialSlotVectorA(int slot, const float* xyzw);
void SetMaterialSlotVectorB(int slot, const float* xyzw);
void SetMaterialSlotVectorC(int slot, const float* xyzw);
void SetMaterialSlotActive(int slot, int active);
void SetMaterialSlotPriority(int slot, int priority);
void SetMaterialSlotScalar1(int slot, float v);
void SetMaterialSlotVectorD(int slot, const float* xyz);
void SetMaterialSlotScalar2(int slot, float v);
void SetMaterialSlotScalar3(int slot, float v);
void SetMaterialSlotScalar4(int slot, float v);
void SetMaterialSlotScalar5(int slot, float v);
void SetMaterialSlotVectorE(int slot, const float* xyz);
void SetMaterialSlotVectorF(int slot, const float* xyzw);
void SetMaterialSlotWord3(int slot, int v);
void SetMaterialSlotWord4(int slot, int v);
void SetMaterialSlotScalar6(int slot, float v);
// Every field a model reads, in one write under one lock (the texture and
// its registration stay as they are).
void SetMaterialSlotValues(int slot, const EspMaterialSlot& values);
// The fields of a whole-slot write.
namespace EspSlotField {
constexpr std::uint32_t kVectorA = 1u << 0;
constexpr std::uint32_t kVectorB = 1u << 1;
constexpr std::uint32_t kVectorC = 1u << 2;
constexpr std::uint32_t kPriority = 1u << 3;
constexpr std::uint32_t kScalar1 = 1u << 4;
constexpr std::uint32_t kVectorD = 1u << 5;
constexpr std::uint32_t kScalar2 = 1u << 6;
constexpr std::uint32_t kScalar3 = 1u << 7;
constexpr std::uint32_t kScalar4 = 1u << 8;
constexpr std::uint32_t kScalar5 = 1u << 9;
constexpr std::uint32_t kVectorE = 1u << 10;
constexpr std::uint32_t kVectorF = 1u << 11;
constexpr std::uint32_t kWord3 = 1u << 12;
constexpr std::uint32_t kWord4 = 1u << 13;
constexpr std::uint32_t kScalar6 = 1u << 14;
constexpr std::uint32_t kAll = (1u << 15) - 1;
} // namespace EspSlotField
// One writer's frame values, tested and written under one hold of the
// lock: the fields of `values` that `fields` names, the active word 1 and,
// with `texture`, the texture registered under the slot's key. With
// `oldestWins` nothing is written when the slot is already active this
// frame and its active word is not 1 or its priority is not above
// values.priority (the oldest writer of the frame keeps it). 1 when
// written; 0 for a slot outside 0-99.
int WriteMaterialSlot(int slot, const EspMaterialSlot& values, std::uint32_t fields, int oldestWins,
                      const cTextureBank* texture, int parameter);
// Registered and `on` 0: the slot's key leaves the texture table. Stores on.
void SetMaterialSlotTextureOn(int slot, int on);
// Stores the texture and parameter; while registered, enters them under
// the slot's key.
void SetMaterialSlotTexture(int slot, const cTextureBank& texture, int parameter);

// 0 for slots outside 0-99 (-1 included).
int GetMaterialSlotActive(int slot);
int GetMaterialSlotPriority(int slot);
// The slot itself, for the model draw of an active slot; null outside 0-99.
const EspMaterialSlot* GetMaterialSlot(int slot);

// The frame end's reset (see above). `screenSlots` 0 leaves slots 16-31
// empty (the manager's end).
void ResetMaterialSlots(int screenSlots);

} // namespace EspManager
