#pragma once
// The base of the item pickups (kind 9): a game object whose look and
// moments come from its row of the item definition table. It builds the
// file names of its model, textures and effects, loads them, starts the
// effects and sounds of a moment and keeps its own flag word.
//
// The placements and drops make three requests: an item action (the
// pickup's pop-out or reveal), the auto-collect flag (0x40000) and the
// currency pickup's magnet delay, the frames before it may fly to the
// player.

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
    static constexpr std::uint32_t kFlagAutoCollect = 0x40000;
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
    // Loads the model and textures, then applies the row's scale; 1 or 0.
    int LoadItemModel();
    // The row's effect bank under its owner id (none without a row).
    void RegisterItemBank();
    // Starts the row's effect of kind 0-3 (glow, warning, vanish, pickup);
    // 0 when none starts (no row, or the row's number is 0xffff).
    int PlayItemEffect(int kind);
    int StartMomentEffect(int moment) { return PlayItemEffect(moment); }
    // The handle names a part (bone) of the item: its effects go through it.
    bool HandleHasPart() const { return (effectHandle.flags & EspHandle::kFlagPartNo) != 0; }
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

    // The requests of the placements and drops: an item action (the
    // pickups take 2, pop out, and 6, reveal; the currency pickup none),
    // collection without touch, the frames before a coin is attracted.
    virtual void ItemAction(int action) { static_cast<void>(action); }
    void SetAutoCollect() { SetFlags(kFlagAutoCollect); }
    void SetMagnetDelay(float frames) { magnetDelay = frames; }

    cColck colck;
    std::uint32_t effectBank = 0;
    EspHandle effectHandle;
    const ItemDefinition* row = nullptr;
    std::uint32_t itemMode = 0;
    std::uint32_t itemFlags = 0;
    float magnetDelay = 0.0f;
    // Colour multiplier of every mesh (1 to 20), the bob phase (radians),
    // the velocity in the item's frame and the point it bobs about.
    float brightness = 1.0f;
    float bobPhase = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 restBase{0.0f, 0.0f, 0.0f, 1.0f};
};

// The object as an item, or null.
inline cItemObj* AsItem(cObj* object)
{
    return dynamic_cast<cItemObj*>(object);
}
