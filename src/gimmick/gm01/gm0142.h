#pragma once
// The tower's collapsing floor gm0142: seventeen pieces on bones 0-16.
// Once the room has started the collapse and armed the floor, pieces the
// player nears or stands on shake loose and drop after a delay (burst,
// neighbours cracked, a capped fall, collision off). Piece 0 never drops,
// 16 drops from a hit and throws 14 and 15 off. No motion: the bones move.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cDmgWk;

class gm0142 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50142;
    static constexpr int kPieces = 17;
    static constexpr std::uint32_t kNone = 0xffff;
    static constexpr float kStartTimer = 80.0f;
    static constexpr float kFallFrames = 30.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void StartCollapse();
    void HideAllPieces();
    void ShowAllPieces();
    void ResetPieces();
    void DropPiece(int p);
    void CrackAround(int p, float radius);
    int ShockAttack(const D3DXVECTOR4& offset, float radius, int type, int power, int filter);
    void UpdatePiece(int p);
    // UpdatePiece with the piece's bone already looked up (null: none).
    void UpdatePieceOn(int p, cModelNode* bone);
    // A piece's world position (the object's without its bone).
    D3DXVECTOR4 PieceWorld(int p);

    cDmgWk* PieceVolume(int p) const;
    cAtHit* Shock() const;

    D3DXVECTOR4 rest[kPieces] = {};
    D3DXVECTOR4 velocity[kPieces] = {};
    std::uint32_t started[kPieces] = {};
    float timer[kPieces] = {};
    std::uint32_t cracked[kPieces] = {};
    std::uint32_t burstDone[kPieces] = {};
    std::uint32_t fallBegun[kPieces] = {};
    std::uint32_t crackEffect[kPieces] = {};
    std::uint32_t burstEffect[kPieces] = {};
    std::uint32_t armed = 0;

private:
    // Bones 0-16 of the model, found at Init (null: none).
    cModelNode* pieceBones_[kPieces] = {};

    void SetPieceCollision(int p, bool on);
    void HidePiece(int p);
    void Effect(int effect, int key);
    void Cue(int cue);
    static int SlowDifficulty();
};

// The floor of the object; null for anything else.
gm0142* AsGm0142(cObj* object);
