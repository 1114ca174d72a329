#pragma once
// Breakables: a stage object made of pieces that break in stages. Each
// piece record keeps its stage, level, durability, spin and links; the
// object keeps the piece table and count, the state of its break effects
// and an effect handle, and appends the breakable operations. A piece index
// of -1 addresses every piece.
//
// Classes hold their pieces: cBreakObjN<N> for N of 2, 7, 13, 15, 20 and
// 40, cSinglePieceBreakObj for one (its own operations always address
// every piece). The bodies the content gives are defaults here, except the
// piece setters, the stage switch and the hit cues.

#include "obj/EspHandle.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCloth;
class cModelNode;

struct BreakObjPiece {
    // Flags.
    static constexpr std::uint32_t kBroken = 0x02;
    static constexpr std::uint32_t kSpinning = 0x20;
    static constexpr std::uint32_t kHitMark = 0x400;
    static constexpr std::uint32_t kColourSet = 0x1000;
    static constexpr std::uint32_t kEveryHitCounts = 0x4000;
    // Break states.
    static constexpr std::uint8_t kIntact = 0;
    static constexpr std::uint8_t kBrokenWithStages = 2;
    static constexpr std::uint8_t kBrokenLast = 5;
    static constexpr float kBreakFrames = 60.0f;

    std::uint32_t flags = 0;
    float valueA = 400.0f;
    std::uint8_t stage = 0;
    std::uint8_t level = 1;
    std::int16_t number = -1;
    float spinA = 1.0f;
    std::uint32_t word0 = 0;
    const void* lastHit = nullptr;
    cCloth* cloth = nullptr;
    std::uint32_t word3 = 0;
    float spinB = 0.5f;
    cModelNode* spinBone = nullptr;
    cModelNode* boneLink = nullptr;
    float size = 3.0f;
    std::int32_t durability = 1;
    std::int32_t fullDurability = 1;
    float valueD = 3.0f;
    float breakTimer = 0.0f;
    std::uint8_t breakState = kIntact;
    std::uint8_t finalMark = 0;
    std::uint8_t byte = 0;
    std::uint32_t code = 0;
    std::uint32_t extra[2] = {};
};

class cBreakObj : public cRoomObj {
public:
    static constexpr int kAllPieces = -1;
    // Cues of the object's own sound bank.
    enum eCue : int { kCueBreak = 0, kCueHit = 2, kCueHitGroup1 = 3, kCueHitGroup4 = 4, kCueHitGroup5 = 5 };

    void CreateChildren() override {}
    void PostUpdate() override { UpdateMatrices(); }
    // The effects killed, then the stage object's release.
    void Release() override;
    // The cloth a piece may carry, for every piece.
    void UpdateCloth() override;

    // ---- the breakable operations
    virtual void ResetPieces(int piece) { static_cast<void>(piece); }
    virtual void SetPieceLaunch(int a, int b, const D3DXVECTOR4& u, const D3DXVECTOR4& v, int piece);
    // A non-zero stage (capped at the level, negative: the level) breaks
    // the pieces to it; 0 restores them. Then the effects are killed, the
    // broken meshes shown and the matrices refreshed.
    virtual void SetPieceStage(int stage, int piece);
    virtual void RestorePieces(int piece);
    // The placements' name of it.
    void ReleasePieces(int piece) { RestorePieces(piece); }
    virtual void ShowIntactMeshes();
    virtual void ShowBreakMeshes();
    // The meshes of the current break state.
    void UpdateBreakMeshes() { ShowBreakMeshes(); }
    virtual int CanBreak() { return 1; }
    virtual void OnBreakHookA(int value) { static_cast<void>(value); }
    virtual void OnBreakHookB(int value) { static_cast<void>(value); }
    virtual void OnBreakHookC(int value) { static_cast<void>(value); }
    virtual int PlayHitSe(int piece) { return PlayCue(kCueHit, piece); }
    virtual int PlayHitSeGroup1(int piece) { return PlayCue(kCueHitGroup1, piece); }
    virtual int PlayHitSeGroup4(int piece) { return PlayCue(kCueHitGroup4, piece); }
    virtual int PlayHitSeGroup5(int piece) { return PlayCue(kCueHitGroup5, piece); }
    virtual int PlayBreakSe(int piece)
    {
        static_cast<void>(piece);
        return 0;
    }
    virtual int PlayHitSeForAction(std::uint32_t playerAction, int piece);
    virtual void StartBreakEffect(int effectNumber, int word, const void* record);
    virtual void StartBreakEffectAlong(int effectNumber, int piece, int word);
    virtual void OnAttackHit(int piece) { static_cast<void>(piece); }
    virtual void StartHitEffect(const void* record) { static_cast<void>(record); }
    virtual void OnAttackHitEx(int piece) { static_cast<void>(piece); }
    virtual void SpawnPieceHitEffect(int piece) { static_cast<void>(piece); }
    virtual void OnPieceDestroyed(int piece) { static_cast<void>(piece); }
    virtual void RestoreCollisionMesh(int value) { static_cast<void>(value); }
    virtual void BreakCollisionMesh(const void* hit) { static_cast<void>(hit); }
    virtual void SetPieceHitList(cObj* const* list, int count, int piece);
    virtual void SetPieceBone(int boneId, int piece);
    virtual void SetPieceSize(float size, int piece);
    virtual void SetPieceCode(std::uint32_t code, int piece);
    virtual void SetPieceSource(cObj* source, int piece, int a, int b);
    virtual void SetPieceSpin(int piece, int boneId, float a, float b);
    virtual void StopPieceSpin(int piece);
    virtual void UpdateShake(int flag) { static_cast<void>(flag); }
    virtual void SetPieceColor(float r, float g, float b, int piece);
    virtual void SetPieceVector(float x, float y, float z, int piece);

    // Calls f on the addressed pieces (-1: all, else that one when it exists).
    template <typename F>
    void ForPieces(int piece, F&& f)
    {
        if (piece == kAllPieces) {
            for (int i = 0; i < pieceCount; ++i)
                f(pieces[i]);
        } else if (piece >= 0 && piece < pieceCount) {
            f(pieces[piece]);
        }
    }
    // A cue of the object's own bank on the object; 0 without an id name.
    int PlayCue(int cue, int piece);

    BreakObjPiece* pieces = nullptr;
    std::int32_t pieceCount = 0;
    D3DXVECTOR4 effectPosition{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t shakeState = 0;
    D3DXVECTOR4 effectDirection{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t targetRegistered = 0;
    EspHandle effect;
};

template <int N>
class cBreakObjN : public cBreakObj {
public:
    cBreakObjN()
    {
        pieces = pieceArray;
        pieceCount = N;
    }

    BreakObjPiece pieceArray[N];
};

// One piece; its operations pass -1 to those of cBreakObj.
class cSinglePieceBreakObj : public cBreakObjN<1> {
public:
    virtual void SetAllPiecesHitList(cObj* const* list, int count) { SetPieceHitList(list, count, kAllPieces); }
    virtual void SetAllPiecesBone(int boneId) { SetPieceBone(boneId, kAllPieces); }
    virtual void SetAllPiecesSize(float size) { SetPieceSize(size, kAllPieces); }
    virtual void SetAllPiecesSource(cObj* source, int a, int b) { SetPieceSource(source, kAllPieces, a, b); }
    virtual void SetAllPiecesSpin(int boneId, float a, float b) { SetPieceSpin(kAllPieces, boneId, a, b); }
    virtual void StopAllPiecesSpin() { StopPieceSpin(kAllPieces); }
    virtual void SetAllPiecesColor(float r, float g, float b) { SetPieceColor(r, g, b, kAllPieces); }
    virtual void SetAllPiecesVector(float x, float y, float z) { SetPieceVector(x, y, z, kAllPieces); }
};

// The placements' break-pieces operation: a breakable's pieces broken to
// their last stage (piece -1: every piece); other objects are left alone.
void ObjBreakPieces(cObj* object, int piece);
// Their release-pieces operation: the pieces back whole (RestorePieces).
void ObjReleasePieces(cObj* object, int piece);
// A breakable with pieces, every one broken; false for any other object.
bool ObjAllPiecesBroken(const cObj* object);
