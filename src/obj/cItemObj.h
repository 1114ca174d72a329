#pragma once
// The base of the item pickups (kind 9): a game object whose look and
// moments come from its row of the item definition table. It builds the
// file names of its model, textures and effects, loads them, starts the
// effects and sounds of a moment and keeps its own flag word.
//
// The placements and drops make three requests: an item action, the item
// tag (flag 0x40000) and a delay. The currency pickup takes the delay as
// the frames before it may fly to the player; the others are recorded.

#include "obj/EspHandle.h"
#include "hit/cColck.h"
#include "obj/ItemDefinitionTable.h"
#include "obj/cGameObj.h"

#include <cstddef>
#include <cstdint>

class cObjHeap;

class cItemObj : public cGameObj {
public:
    static constexpr std::uint32_t kCurrencyId = 0x90000;
    static constexpr std::uint32_t kFlagSpawnBit2 = 0x40;
    static constexpr std::uint32_t kFlagLanded = 0x10;
    static constexpr std::uint32_t kFlagCollected = 0x20;
    static constexpr std::uint32_t kFlagTagged = 0x40000;
    // Object flag every item sets at Init: the mark a sweep of the items reads.
    static constexpr std::uint32_t kObjFlagItem = 0x100000;
    static constexpr std::uint32_t kPlayerBank = 0x10000;
    static constexpr std::uint32_t kCoreBank = 1;
    static constexpr std::uint32_t kGroundRefusedId = 0x50542;
    static constexpr std::size_t kNameSize = 32;
    static constexpr const char* kSharedEffectPath = "it020f.dat\\it020f.eff";
    static constexpr const char* kSharedEffectName = "it020f";

    cItemObj() = default;
    // Kills every effect started through the moment handle.
    ~cItemObj() override { effectHandle.Destroy(); }

    void InitDefinition();
    // The common set-up: the row and flags, the spawn mode, bob phase 0 and
    // brightness 1.
    void SetupItem();
    void FindDefinition();
    // The model, texture and effect files of the row (or of the own pack);
    // null when missing.
    const void* GetModelData(std::uint32_t* outSize) const;
    const void* GetTextureData(std::uint32_t* outSize) const;
    const void* GetEffectData(std::uint32_t* outSize) const;
    using cObjMot::LoadModel;
    // Loads the model and textures, then applies the row's scale; 1 or 0.
    int LoadModel();
    void RegisterEffects();
    // Starts the effect of moment 0-3; 0 when none starts.
    int StartMomentEffect(int moment);
    // Kills the item's effects with the key (persistent ones spared).
    void KillEffects(int key);
    void PlayPickupSound(int index);
    // Rides what it stands on (position and rotation); in item modes 1 and 2
    // it takes the player's ground, except the ground of gm0542.
    void RegisterMove();
    void AttachToGround() { RegisterMove(); }

    std::uint32_t SetFlags(std::uint32_t bits)
    {
        itemFlags |= bits;
        return bits;
    }
    void ClearFlags(std::uint32_t bits) { itemFlags &= ~bits; }
    bool TestFlags(std::uint32_t bits) const { return (itemFlags & bits) != 0; }

    // The requests of the placements and drops.
    void ItemAction(int action)
    {
        lastItemAction = action;
        ++itemActionCount;
    }
    void ItemTag()
    {
        SetFlags(kFlagTagged);
        ++itemTagCount;
    }
    void SetDelay(float frames) { delay = frames; }
    void SetMagnetDelay(float frames) { SetDelay(frames); }

    cColck colck;
    float effectScale = 1.0f;
    std::uint32_t word = 0;
    std::uint32_t effectBank = 0;
    EspHandle effectHandle;
    std::int32_t effectHandleMode = 0;
    const ItemDefinition* row = nullptr;
    std::uint32_t itemMode = 0;
    std::uint32_t itemFlags = 0;
    float delay = 0.0f;
    // Colour multiplier of every mesh (1 to 20), the bob phase (radians),
    // the velocity in the item's frame and the point it bobs about.
    float brightness = 1.0f;
    float bobPhase = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 restBase{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t lastItemAction = -1;
    std::int32_t itemActionCount = 0;
    std::int32_t itemTagCount = 0;
};

// The object as an item, or null.
inline cItemObj* AsItem(cObj* object)
{
    return dynamic_cast<cItemObj*>(object);
}
