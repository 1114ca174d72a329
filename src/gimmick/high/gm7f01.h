#pragma once
// The breakable wall of a special room, over the room piece "wa_room2":
// twenty spheres (five columns by four rows) take the hits, the piece
// reddens as the 400 hit points fall, and at 0 (or on a type 259 hit) the
// wall breaks 15 frames later: the piece is notified and the wall moves
// aside. It comes back whole, at 400, once event condition 81 holds (the
// current event is number 81).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cDmgWk;

class gm7f01 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f01;
    static constexpr int kVolumes = 20, kColumns = 5;
    static constexpr float kRadius = 0.5f;
    static constexpr int kHitPoints = 400;
    static constexpr int kBreakAttack = 259, kCondition = 81;
    static constexpr float kBreakDelay = 15.0f, kLeastTint = 0.9f;
    static constexpr char kPiece[] = "wa_room2";
    enum eStep : std::int32_t { kStepWhole, kStepBreaking, kStepBroken };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // Whether event condition n holds (the event system's reading; tests
    // put their own).
    using ConditionFn = int (*)(int n);
    static void SetConditionHook(ConditionFn fn);
    // The attack types of the heavy hits (sound 423, effect 20).
    static bool IsHeavyHit(int attackType);

    cDmgWk* Volume(int n) const;
    // The room piece, looked up only while the last one found is gone.
    cObj* Piece();

    float timer = 0.0f;
    cObjRef piece;

private:
    void TakeHit(cDmgWk& v);
    void SetVolumesOff(bool off);
};

// The object as the wall, or null.
gm7f01* AsGm7f01(cObj* object);
