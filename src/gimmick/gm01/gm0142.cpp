/*
 * Shakes loose, cracks and drops the pieces of a floor by moving their bones directly. Update
 * calls DropPiece for pieces near or under the player, PreUpdate does so for piece 16 when its
 * volume is hit, and DropPiece starts that piece's timer. UpdatePieceOn then takes a started piece
 * through waiting, falling and collision off by the timer's value. Nothing drops or advances while
 * armed is 0, and StartCollapse does not set it. The arrays share one index, the bone number, and
 * their started, cracked, burstDone and fallBegun words keep stages from repeating.
 */
#include "gimmick/gm01/gm0142.h"

#include "esp/EspCallEffect.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kFloorObjectFlags = 0x6;
constexpr std::uint32_t kFloorVolumeFlag2 = 0x2;
constexpr std::uint32_t kFloorColFlag32 = 32;
constexpr int kFloorTimeChannel = 3;
constexpr float kFloorNear = 3.8f;
// Eight degrees in radians; DropPiece tilts a bone by up to this much either way on each axis.
constexpr float kFloorShake = 0.139626f;
constexpr float kFloorGravity = 0.022f, kFloorMaxFall = 0.28f;
constexpr float kFloorMinDrift = 0.02f, kFloorDriftDecay = 0.9f, kFloorThrow = 0.18f;
constexpr int kFloorLastNear = 13;
constexpr const char* kFloorBank = "gm0142";

// A bone's world position, or the one given without the bone.
D3DXVECTOR4 PointOf(const cModelNode* b, const D3DXVECTOR4& otherwise)
{
    return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : otherwise;
}

} // namespace

gm0142* AsGm0142(cObj* object)
{
    return dynamic_cast<gm0142*>(object);
}

cDmgWk* gm0142::PieceVolume(int p) const
{
    return p >= 0 && p < kPieces ? static_cast<cDmgWk*>(Member(ObjMem::DmgWk, p)) : nullptr;
}

cAtHit* gm0142::Shock() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// Difficulties 0 and 1 count as slow: drop timers get 90 more, and pieces 14 and 15 get no
// sideways throw.
int gm0142::SlowDifficulty()
{
    return gGameProgress.difficulty < 2 ? 1 : 0;
}

void gm0142::SetPieceCollision(int p, bool on)
{
    // The mesh is picked by its bone's matrix, so a piece without a bone is skipped.
    if (GetBone(p) != nullptr)
        ColMeshManager::SetOwnerMeshEnabled(&colOwner, colOwner.GetBoneMatrix(p), on);
}

void gm0142::HidePiece(int p)
{
    char text[8];
    std::snprintf(text, sizeof text, "N%02d", p);
    HideMeshesByName(text);
}

void gm0142::Effect(int effect, int key)
{
    // The effect tables hold kNone for pieces without an effect, so callers can pass their entries
    // unchecked. A key of 0 or more is sent together with this object, the same pair that
    // KillByKey and SetModeByKey are given later.
    if (effect < 0 || static_cast<std::uint32_t>(effect) == kNone)
        return;
    EspManager::CallEffectOnObject(kId, effect, &timeScaleHandle, this, key, key >= 0 ? this : nullptr, 0);
    HwDebugPrint("[gm0142] effect %d\n", effect);
}

void gm0142::Cue(int cue)
{
    ObjSoundPlaySeOnObject(kFloorBank, cue, this, -1);
    HwDebugPrint("[gm0142] cue %d\n", cue);
}

int gm0142::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, kFloorBank);
    LoadSoundBank();
    for (int p = 0; p < kPieces; ++p) {
        if (cHitScr* m = ColMeshManager::FindOwnerMesh(&colOwner, p)) {
            if (p >= 14)
                m->SetFlagsChain(kFloorColFlag32);
            else
                m->ClearFlagsChain(kFloorColFlag32);
        }
        SetPieceCollision(p, true);
        if (cDmgWk* v = PieceVolume(p); v != nullptr && GetBone(p) != nullptr) {
            v->SetCapsule(1, &hitOwner, p, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 8.0f, 4.0f);
            v->flags |= kFloorVolumeFlag2;
        }
        const cModelNode* bone = GetBone(p);
        // ResetPieces writes these back to the bones, so they have to be taken before it runs
        // below.
        rest[p] = bone != nullptr ? bone->translation : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Piece 3 gets crack effect 40 and piece 16 gets 53; pieces 0-2 have none.
        crackEffect[p] = p <= 2 ? kNone : static_cast<std::uint32_t>(p + 37);
        // Piece 2 gets burst effect 0 and piece 16 gets 14; pieces 0 and 1 have none.
        burstEffect[p] = p <= 1 ? kNone : static_cast<std::uint32_t>(p - 2);
        cracked[p] = burstDone[p] = fallBegun[p] = 0;
    }
    // The model stays for the object's life: its pieces' bones are looked
    // up once.
    for (int p = 0; p < kPieces; ++p)
        pieceBones_[p] = GetBone(p);
    ResetPieces();
    armed = 0;
    timeScale = timeScaleHandle.SetChannel(kFloorTimeChannel);
    UpdateMatrices();
    return 1;
}

void gm0142::Release()
{
    // Cleared before the base release, so the table holds no bone pointers once the object is
    // released.
    for (cModelNode*& b : pieceBones_)
        b = nullptr;
    ReleaseEffectBank();
    cGameObj::Release();
}

void gm0142::PreUpdate()
{
    Activate();
    flags.fetch_or(kFloorObjectFlags);
    cDmgWk* v = PieceVolume(16);
    if (v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
        // Cleared even while the floor is not armed, when DropPiece returns at once, so this word
        // does not carry an early hit over.
        v->hit = 0;
        DropPiece(16);
    }
}

void gm0142::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

// Restores position, tilt, velocity and timer. The cracked, burstDone and fallBegun words keep
// their values, and hidden meshes and disabled collision stay as they are.
void gm0142::ResetPieces()
{
    for (int p = 0; p < kPieces; ++p) {
        started[p] = 0;
        velocity[p] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        timer[p] = kStartTimer;
        if (cModelNode* b = GetBone(p)) {
            b->translation = rest[p];
            b->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, b->rotation.w);
        }
    }
}

void gm0142::HideAllPieces()
{
    // Piece 0 is left out here and in ShowAllPieces, so its mesh and collision are untouched.
    for (int p = 1; p < kPieces; ++p) {
        HidePiece(p);
        SetPieceCollision(p, false);
    }
}

void gm0142::ShowAllPieces()
{
    for (int p = 1; p < kPieces; ++p) {
        char text[8];
        std::snprintf(text, sizeof text, "N%02d", p);
        ShowMeshesByName(text);
        SetPieceCollision(p, true);
    }
}

D3DXVECTOR4 gm0142::PieceWorld(int p) { return PointOf(GetBone(p), Position()); }

void gm0142::StartCollapse()
{
    // Marked as started, so DropPiece refuses both from now on. Their timers keep the value they
    // had, 80 after ResetPieces, and run down once armed is set.
    for (int p : {1, 2})
        started[p] = burstDone[p] = 1;
    HidePiece(1);
    HidePiece(2);
    Effect(35, -1);
    Effect(0, -1);
    Cue(0);
    // Piece 2 is within its own range at distance 0, so it is marked cracked too, but its crack
    // effect is kNone and nothing plays for it.
    CrackAround(2, 18.0f);
    ShockAttack(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 500.0f, 401, 0, 4);
    SetPadVibration(0, 0.2f, 0.3f, 60, 0);
    SetPieceCollision(1, false);
    SetPieceCollision(2, false);
    HwDebugPrint("[gm0142] collapse\n");
}

int gm0142::ShockAttack(const D3DXVECTOR4& offset, float radius, int type, int power, int filter)
{
    cAtHit* a = Shock();
    if (a == nullptr)
        return 0;
    const D3DXMATRIX& m = Root().world;
    // The offset is a row vector multiplied by the root's world matrix: a zero offset lands on
    // _41, _42, _43, the root's own position.
    const D3DXVECTOR4 centre(offset.x * m._11 + offset.y * m._21 + offset.z * m._31 + m._41,
                             offset.x * m._12 + offset.y * m._22 + offset.z * m._32 + m._42,
                             offset.x * m._13 + offset.y * m._23 + offset.z * m._33 + m._43, 1.0f);
    const D3DXVECTOR3 angles(Angles().x, Angles().y, Angles().z);
    const D3DXVECTOR3 d = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), angles, EULER_ZYX);
    a->SetTypePower(type, power, 0.0f);
    a->SetSphereDir(filter, &hitOwner, centre, radius, D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    // The count as it stands right after the sphere is set; 0 is also the answer when there is no
    // attack volume.
    return a->hitCount.load();
}

void gm0142::CrackAround(int p, float radius)
{
    const D3DXVECTOR4 c = PieceWorld(p);
    // Pieces 0, 1 and 16 are outside this range, so a neighbour cannot crack them.
    for (int q = 2; q < 16; ++q) {
        if (cracked[q] != 0)
            continue;
        const D3DXVECTOR4 w = PieceWorld(q);
        const float dx = w.x - c.x, dy = w.y - c.y, dz = w.z - c.z;
        // Comparing squares saves the root: with radius 18 the squared distance must be below 324,
        // and a piece exactly on the edge stays whole.
        if (dx * dx + dy * dy + dz * dz >= radius * radius)
            continue;
        cracked[q] = 1;
        Effect(static_cast<int>(crackEffect[q]), q);
        HidePiece(q);
    }
}

void gm0142::DropPiece(int p)
{
    // Pieces 14 and 15 start only through the throw from 16 below. The started test makes repeat
    // calls do nothing, which Update relies on, as it calls this on every frame the player is
    // near.
    if (p < 0 || p >= kPieces || p == 14 || p == 15 || armed == 0 || started[p] != 0)
        return;
    started[p] = 1;
    // A wait of 85 to 115, or 175 to 205 on the slow difficulties, from which timeScale is taken
    // each frame.
    timer[p] = gRandom.RangeFloat(85.0f, 115.0f) + (SlowDifficulty() != 0 ? 90.0f : 0.0f);
    if (cModelNode* b = GetBone(p)) {
        // The tilt replaces the old rotation, while the shift is added to the old position and
        // lifts the piece by 0.2 to 0.8.
        b->rotation.x = gRandom.RangeFloat(-kFloorShake, kFloorShake);
        b->rotation.y = gRandom.RangeFloat(-kFloorShake, kFloorShake);
        b->rotation.z = gRandom.RangeFloat(-kFloorShake, kFloorShake);
        b->translation.x += gRandom.RangeFloat(-0.2f, 0.2f);
        b->translation.y += gRandom.RangeFloat(0.2f, 0.8f);
        b->translation.z += gRandom.RangeFloat(-0.2f, 0.2f);
    }
    HwDebugPrint("[gm0142] piece %d starts\n", p);
    if (burstDone[p] == 0) {
        // Set before CrackAround, which would otherwise treat p as a neighbour of itself and play
        // its crack effect too.
        cracked[p] = burstDone[p] = 1;
        if (burstEffect[p] != kNone) {
            CrackAround(p, gRandom.RangeFloat(12.0f, 26.0f));
            // The crack effect was started under key p and the burst uses the same key, so the
            // kill has to come first.
            EspManager::KillByKey(p, this, 0);
            Effect(static_cast<int>(burstEffect[p]), p);
            SetPadVibration(0, 0.3f, 0.4f, 15, 0);
            Cue(1);
            if (p == 16) {
                SetPadVibration(0, 0.6f, 0.8f, 15, 0);
                SetPieceCollision(16, false);
                struct Throw {
                    int piece;
                    float x, z;
                    D3DXVECTOR4 turn;
                    float frames;
                };
                static const Throw kThrows[] = {
                    {14, 29.75f, 24.0f, D3DXVECTOR4(0.174533f, 0.174533f, 0.174533f, 0.0f), 60.0f},
                    {15, 35.09f, 19.08f, D3DXVECTOR4(0.0f, 0.139626f, 0.0f, 0.0f), 100.0f}};
                for (const Throw& t : kThrows) {
                    if (cModelNode* b = GetBone(t.piece)) {
                        if (SlowDifficulty() == 0) {
                            // The throw is 0.18 of the distance left to x and z: a gap of 10 gives
                            // 1.8 for the first frame, and UpdatePieceOn then decays it to 1.62
                            // and 1.458.
                            velocity[t.piece].x = (t.x - b->translation.x) * kFloorThrow;
                            velocity[t.piece].z = (t.z - b->translation.z) * kFloorThrow;
                        }
                        b->translation.y += 0.8f;
                        b->rotation = b->rotation + t.turn;
                    }
                    started[t.piece] = 1;
                    // Piece 14 waits 60 and piece 15 waits 100, or 150 and 190 on the slow
                    // difficulties.
                    timer[t.piece] = t.frames + (SlowDifficulty() != 0 ? 90.0f : 0.0f);
                    UpdateMatrices();
                    // CrackAround may already have cracked this piece from 16, and then no burst
                    // plays here. burstDone is left alone either way, so the burst in
                    // UpdatePieceOn is still to come.
                    if (cracked[t.piece] == 0) {
                        cracked[t.piece] = 1;
                        Effect(static_cast<int>(burstEffect[t.piece]), t.piece);
                        HidePiece(t.piece);
                    }
                }
            }
            // Piece 1 has no burst effect of its own; its mesh goes together with piece 2.
            if (p == 2) {
                HidePiece(1);
                Effect(35, -1);
                Cue(0);
            }
        }
    }
    HidePiece(p);
}

void gm0142::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    cModelNode* const* bones = pieceBones_;
    if (armed != 0 && gPlayer != nullptr) {
        const D3DXVECTOR4 at = gPlayer->Position();
        for (int p = 1; p <= kFloorLastNear; ++p) {
            const D3DXVECTOR4 w = PointOf(bones[p], Position());
            const float dx = w.x - at.x, dz = w.z - at.z;
            // Height is ignored: a player above or below a piece, but within 3.8 of it
            // horizontally, still drops it.
            if (dx * dx + dz * dz < kFloorNear * kFloorNear)
                DropPiece(p);
        }
        // Standing on piece n drops it and every lower-numbered piece; an
        // attribute outside 1-13 drops nothing.
        if (gPlayer->groundMesh != nullptr && gPlayer->groundObject == this) {
            const std::uint32_t n = gPlayer->groundMesh->GetAttrWord();
            // The unsigned subtraction lets one test cover both ends: 0 wraps to the largest value
            // and fails, just as 14 does.
            if (n - 1u < static_cast<std::uint32_t>(kFloorLastNear)) {
                DropPiece(static_cast<int>(n));
                for (int q = 1; q < static_cast<int>(n); ++q)
                    DropPiece(q);
            }
        }
    }
    // Runs after the drops, so a piece started this frame begins its countdown at once.
    for (int p = 0; p < kPieces; ++p)
        UpdatePieceOn(p, bones[p]);
    UpdateMatrices();
}

void gm0142::UpdatePiece(int p) { UpdatePieceOn(p, p >= 0 && p < kPieces ? pieceBones_[p] : nullptr); }

// The timer carries the whole sequence: above 0 the piece waits, from 0 down to -30 it falls, and
// after that its collision is turned off. At timeScale 1 the fall lasts 30 frames and covers about
// 6.5 units, with collision still on.
void gm0142::UpdatePieceOn(int p, cModelNode* b)
{
    if (armed == 0 || started[p] == 0)
        return;
    if (timer[p] > 0.0f) {
        timer[p] -= timeScale;
    } else if (timer[p] > -kFallFrames) {
        // This branch runs for the whole fall; fallBegun keeps the effect and the cue to its first
        // frame.
        if (fallBegun[p] == 0) {
            fallBegun[p] = 1;
            if (burstEffect[p] != kNone && p != 2) {
                EspManager::SetModeByKey(p, this, 1, 0.0f, 0.0f, 0.0f, 0.0f);
                burstDone[p] = 1;
                if (b != nullptr)
                    EspManager::CallEffectMatrixDefault(kId, 36, &timeScaleHandle, &b->world, -1, nullptr, 0);
                HwDebugPrint("[gm0142] effect 36\n");
                Cue(2);
            }
        }
        // The position moves before the speed changes, so a piece with no vertical speed stays put
        // on the first frame; after 13 steps of 0.022 it reaches the 0.28 cap. These steps do not
        // follow timeScale, only the timer does.
        if (b != nullptr)
            b->translation.y += velocity[p].y;
        velocity[p].y = std::clamp(velocity[p].y - kFloorGravity, -kFloorMaxFall, kFloorMaxFall);
        timer[p] -= timeScale;
    } else {
        SetPieceCollision(p, false);
    }
    // Pieces 14 and 15 burst while still waiting, with less than 10 left on the timer, and lose
    // the flag that Init gave them.
    if ((p == 14 || p == 15) && timer[p] < 10.0f && burstDone[p] == 0) {
        EspManager::KillByKey(p, this, 0);
        burstDone[p] = 1;
        Effect(static_cast<int>(burstEffect[p]), p);
        HidePiece(p);
        if (cHitScr* m = ColMeshManager::FindOwnerMesh(&colOwner, p))
            m->ClearFlagsChain(kFloorColFlag32);
    }
    if (b != nullptr) {
        b->translation.x += velocity[p].x;
        b->translation.z += velocity[p].z;
    }
    const float dx = velocity[p].x * kFloorDriftDecay, dz = velocity[p].z * kFloorDriftDecay;
    // No drift (the most frames) takes no root: neither branch runs at 0.
    const float len2 = dx * dx + dz * dz;
    if (len2 > 0.0f) {
        const float len = std::sqrt(len2);
        if (len >= kFloorMinDrift) {
            velocity[p].x = dx;
            velocity[p].z = dz;
        } else {
            // A slower drift is set back to length 0.02 in the same direction, so 0.015 grows to
            // 0.02 and a thrown piece keeps sliding until ResetPieces zeroes its velocity.
            velocity[p].x = dx / len * kFloorMinDrift;
            velocity[p].z = dz / len * kFloorMinDrift;
        }
    }
}
