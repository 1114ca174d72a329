#pragma once
// The socket gm0003: a holder into which the player inserts the carried
// wp0128. Waiting, it offers the insertion (prompt 114) while the player
// carries one; the insertion makes its held object (inserted), and once
// that sits in place the socket plays its cue and effect (done). It fades
// while the sight line from the player to the camera passes its meshes.

#include "gimmick/base/cHolderObj.h"
#include "gimmick/gm00/gm00Bank.h"
#include "obj/cFieldGimmick.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0003 : public cCatalogueObj<cHolderObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50003;
    enum eAction : int { kActionWaiting = 0, kActionInserted = 1, kActionDone = 2, kActionCount = 3 };
    static constexpr int kCue = 0, kEffect = 0;
    static constexpr int kEffectKey = static_cast<int>(0x80000000u);
    static constexpr float kFadeReach = 1.3f, kFadeFloor = 0.3f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    void UpdateFade() override;
    cFieldGimmick* FieldGimmick() override { return this; }

    // The player's insertion (its action 367): the held object is made as
    // the action starts and seated as it ends.
    void FieldStart() override { CreateWeapon(); }
    void FieldFinish() override { AttachWeapon(); }

    cHitScr* collisionMesh = nullptr;
    cOwnEffectBank bank;

private:
    void ActWaiting();
    void ActInserted();
    void ActDone();
};
