#pragma once
// A target object with 25 damage volumes: the base of the shooting targets
// (et0051). Its volumes start disabled; the owner shapes the ones it uses.
// Each frame the first struck volume takes the hit; a player's hit also
// freezes the target for the attack's action group.

#include "hit/cDmgWk.h"
#include "obj/cGameObj.h"

#include <cstdint>

class MultiVolumeTarget : public cGameObj {
public:
    static constexpr int kVolumeCount = 25;
    // Every volume at once, in the filter calls.
    static constexpr int kAllVolumes = -1;
    static constexpr std::uint32_t kBoardId = 0xc0100;
    static constexpr int kTimeScaleChannel = 3;

    struct cHitRecord {
        bool hitThisFrame = false;
        bool dead = false;
        std::int32_t lastAttackType = 0;
    };

    // 1, or 0 when the model cannot be loaded: the board's own model for
    // object 0xc0100, else the common placeholder model.
    int Init() override;
    // Only while alive: the first struck volume is applied; dead at hp <= 0.
    void PreUpdate() override;
    void Update() override { UpdateMatrices(); }
    void PostUpdate() override {}

    // Into the target list, targetable, with the target parameters.
    void SetTargetable();
    // Shapes volume index (0-24) on a bone of this object and enables it;
    // other indices are refused.
    void SetVolumeSphere(int index, int boneId, const D3DXVECTOR4& centre, float radius);
    void SetVolumeCapsule(int index, int boneId, const D3DXVECTOR4& base, float radius, float length);
    // Filters on volume index, or on all with kAllVolumes.
    void AddAcceptType(int index, int type);
    void AddAcceptTypeBit(int index, int type);
    void AddRejectType(int index, int type);
    void AddRejectTypeBit(int index, int type);

    cDmgWk* Volume(int index) { return index >= 0 && index < kVolumeCount ? &volumes[index] : nullptr; }

    cDmgWk volumes[kVolumeCount];
    cHitRecord hitRecord;

private:
    template <typename Apply>
    void ForVolumes(int index, Apply apply);
};

using cMultiVolumeTarget = MultiVolumeTarget;
