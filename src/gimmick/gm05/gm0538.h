#pragma once
// gm0538, room r520's breakable switch: 500 hit points, a shake when hit,
// a three-stage break at 0 that hides its "_BR" pieces one by one, and
// blood meshes whose texture scrolls down. The room asks whether it is dead
// and restores it broken.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cModelMesh;

class gm0538 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50538, kObjectId = kId;
    static constexpr int kHp = 500;
    static constexpr float kBloodStep = 0.006f;
    enum : std::int32_t { kIdle = 0, kShake = 1, kBreak = 2, kBroken = 3, kActionCount = 4 };
    static constexpr int kPieces = 6;
    // The break motion's frames at which "_BR01".."_BR06" go.
    static constexpr float kPieceFrames[kPieces] = {31.0f, 32.0f, 76.0f, 77.0f, 100.0f, 101.0f};

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void ExecIdle() override;
    void ExecIdleStep() { ExecIdle(); }
    void ExecShake();
    void ExecBreak();
    void ExecBroken();
    // 1 when a hit was taken.
    int TakeHit();
    void ScrollBlood();

    void SetBroken();
    bool IsDead() const { return hp <= 0; }
    cDmgWk* Hurt() const;

    // The room's first names (room r520's script).
    static int IsBroken(const cObj* gimmick);
    static void SetDestroyed(cObj* gimmick);

    cModelMesh* bloodEnd = nullptr;
    cModelMesh* bloodBr01 = nullptr;
    cModelMesh* bloodBr03 = nullptr;
    float bloodV = 0.0f;
    // The break pieces hidden so far.
    std::int32_t piecesHidden = 0;
    std::int32_t idlePlaying = 0;
    std::int32_t lastCue = -1;
};
