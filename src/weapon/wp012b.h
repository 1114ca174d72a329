#pragma once
// The shattering weapon wp012b a room or gimmick places: it lies until
// taken and never times out there. With its scripted flag set it runs a set
// piece instead of its actions: it falls, lands (the player's slow state
// starts), shatters into seven pieces that scatter and bounce, waits out
// the slow state, reassembles, glides back to where it was placed and
// offers itself to the player.
//
// Threads: category 7 on the MoveJob workers; only its own words, the
// collision queries of the calling thread and the shared random numbers.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdint>

class cCloth;

class wp012b : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x3012B, kBank = 0x3012B;
    static constexpr std::uint32_t kDurability = 4;
    static constexpr int kPieces = 7, kFirstPieceBone = 7;
    static constexpr int kBounces = 10;
    static constexpr float kPieceRadius = 0.2f;
    static constexpr float kPieceGravity = 0.01f;
    static constexpr float kBounceKeep = 0.6f;
    static constexpr float kGatherPhaseFrames = 45.0f, kSettlePhaseFrames = 120.0f;
    static constexpr float kWaitFrames = 150.0f;
    static constexpr int kSlowKind = 3;
    enum : int { kPhaseStart, kPhaseFall, kPhaseGather, kPhaseSettle, kPhaseDone };

    struct cPiece {
        D3DXMATRIX matrix;
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
        D3DXVECTOR4 axis{1.0f, 0.0f, 0.0f, 0.0f};
        D3DXVECTOR4 rest{0.0f, 0.0f, 0.0f, 1.0f};
        std::int32_t bounces = 0;
        std::int32_t active = 0;
        float spin = 20.0f;
        float delay = 0.0f;
        // Set when the model has the piece's bone.
        std::int32_t present = 0;
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void UpdateCloth() override;

    void RunSetPiece();
    // One frame of the scatter phases.
    void Scatter();
    // Phase 1 for one piece (its fall, the level tests, the bounce).
    void FallPiece(cPiece& piece, int bone);

    cCloth* Cloth() const;

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t scatter = 0;
    std::int32_t scatterPhase = 0;
    float phaseTimer = 0.0f;
    cPiece pieces[kPieces];

private:
    void StartScatter();
    void PlaceBone(const cPiece& piece, int bone);
    // A new random axis ((1, 0, 0) for a zero draw).
    static D3DXVECTOR4 RandomAxis();
};

// The object as wp012b, or null.
wp012b* AsWp012b(cObj* object);
