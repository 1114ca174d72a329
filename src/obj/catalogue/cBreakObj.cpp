/*
 * Breaks a stage object's pieces to a given stage or makes them whole again, and keeps the visible
 * meshes in step with the piece records. SetPieceStage and RestorePieces change the records
 * through ForPieces, then kill the running effects, choose meshes by names built from stage and
 * piece number, and refresh the matrices. The piece setters write to the same records, whose array
 * the derived class supplies. Hit cues are picked by the player's action group and played from the
 * object's own bank.
 */
#include "obj/catalogue/cBreakObj.h"

#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjSoundPort.h"

#include <cstdio>
#include <cstring>

namespace {

// The leading underscore matters: "_NOTBREAK_" does not contain "_BREAK", so a model with kept
// meshes alone does not count as having break meshes.
constexpr const char* kBreakMark = "_BREAK";
constexpr const char* kKeptMark = "_NOTBREAK_";
// The longest name, with a three-digit stage and a five-digit negative number, takes 18 characters
// plus the terminator.
constexpr std::size_t kNameBuffer = 32;
constexpr const char* kColourName = "_COLOR_";

bool HasBreakMeshes(const cModel& model)
{
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        const cModelMesh* m = model.GetMesh(i);
        if (m != nullptr && std::strstr(m->GetNameText(), kBreakMark) != nullptr)
            return true;
    }
    return false;
}

} // namespace

void cBreakObj::Release()
{
    // Killed before the base release, while the object is still whole.
    effect.KillAll(1);
    cRoomObj::Release();
}

void cBreakObj::UpdateCloth()
{
    ForPieces(kAllPieces, [](BreakObjPiece& p) {
        if (p.cloth != nullptr)
            p.cloth->Simulate(1.0f);
    });
}

void cBreakObj::SetPieceLaunch(int a, int b, const D3DXVECTOR4& u, const D3DXVECTOR4& v, int piece)
{
    static_cast<void>(a);
    static_cast<void>(b);
    static_cast<void>(u);
    static_cast<void>(v);
    static_cast<void>(piece);
}

// With a level of 3, stage 2 leaves the piece at 2 with refilled durability and state
// kBrokenWithStages; stage -1 or 9 becomes 3, with durability 0 and kBrokenLast. A piece of level
// 1 goes straight to its last stage for any non-zero value.
void cBreakObj::SetPieceStage(int stage, int piece)
{
    if (stage == 0) {
        RestorePieces(piece);
    } else {
        ForPieces(piece, [stage](BreakObjPiece& p) {
            const int s = stage < 0 || stage > p.level ? p.level : stage;
            p.stage = static_cast<std::uint8_t>(s);
            // Set for a middle stage too, so ObjAllPiecesBroken counts a piece that still has
            // stages left.
            p.flags |= BreakObjPiece::kBroken;
            p.breakTimer = BreakObjPiece::kBreakFrames;
            const bool last = s >= p.level;
            p.breakState = last ? BreakObjPiece::kBrokenLast : BreakObjPiece::kBrokenWithStages;
            p.finalMark = last ? 1 : 0;
            p.durability = last ? 0 : p.fullDurability;
        });
        BreakCollisionMesh(nullptr);
    }
    effect.KillAll(1);
    ShowBreakMeshes();
    UpdateMatrices();
}

void cBreakObj::RestorePieces(int piece)
{
    ForPieces(piece, [](BreakObjPiece& p) {
        p.stage = 0;
        // Only these two flags go; spin, colour and kEveryHitCounts survive a restore.
        p.flags &= ~(BreakObjPiece::kBroken | BreakObjPiece::kHitMark);
        p.durability = p.fullDurability;
        p.valueD = 0.0f;
        p.breakTimer = 0.0f;
        p.breakState = BreakObjPiece::kIntact;
        p.finalMark = 0;
    });
    effect.KillAll(1);
    ShowIntactMeshes();
    RestoreCollisionMesh(0);
    UpdateMatrices();
}

void cBreakObj::ShowIntactMeshes()
{
    // A model without break meshes has nothing to choose between, so all of it is shown.
    if (!HasBreakMeshes(*this)) {
        ShowAllMeshes();
        return;
    }
    HideAllMeshes();
    ShowMeshesByName(kKeptMark);
    char meshName[kNameBuffer];
    if (pieceCount == 1) {
        ShowMeshesByName("_BREAK00_");
        return;
    }
    ForPieces(kAllPieces, [&](const BreakObjPiece& p) {
        // Uses the number stored in the record, not the array index: number 3 gives
        // "_BREAK00_T03_".
        std::snprintf(meshName, sizeof meshName, "_BREAK00_T%02d_", static_cast<int>(p.number));
        ShowMeshesByName(meshName);
    });
}

void cBreakObj::ShowBreakMeshes()
{
    // Hiding everything first removes the meshes of the previous stage; the kept ones are then
    // brought back.
    HideAllMeshes();
    ShowMeshesByName(kKeptMark);
    if (!HasBreakMeshes(*this))
        return;
    char meshName[kNameBuffer];
    if (pieceCount == 1) {
        // An object with one piece has no T part in its mesh names: stage 2 gives "_BREAK02_".
        std::snprintf(meshName, sizeof meshName, "_BREAK%02d_", static_cast<int>(pieces[0].stage));
        ShowMeshesByName(meshName);
        return;
    }
    ForPieces(kAllPieces, [&](const BreakObjPiece& p) {
        std::snprintf(meshName, sizeof meshName, "_BREAK%02d_T%02d_", static_cast<int>(p.stage),
                      static_cast<int>(p.number));
        ShowMeshesByName(meshName);
    });
}

int cBreakObj::PlayCue(int cue, int piece)
{
    static_cast<void>(piece);
    if (name[0] == '\0')
        return 0;
    return ObjSoundPlaySeOnObject(name, cue, this, -1);
}

int cBreakObj::PlayHitSeForAction(std::uint32_t playerAction, int piece)
{
    // The cues go through virtual methods, so a class that overrides one group's cue is heard here
    // as well.
    switch (GetPlayerActionGroup(playerAction)) {
    case 1:
        return PlayHitSeGroup1(piece);
    case 4:
        return PlayHitSeGroup4(piece);
    case 5:
        return PlayHitSeGroup5(piece);
    default:
        return PlayHitSe(piece);
    }
}

void cBreakObj::StartBreakEffect(int effectNumber, int word, const void* record)
{
    static_cast<void>(effectNumber);
    static_cast<void>(word);
    static_cast<void>(record);
}

void cBreakObj::StartBreakEffectAlong(int effectNumber, int piece, int word)
{
    static_cast<void>(effectNumber);
    static_cast<void>(piece);
    static_cast<void>(word);
}

void cBreakObj::SetPieceHitList(cObj* const* list, int count, int piece)
{
    static_cast<void>(list);
    static_cast<void>(count);
    static_cast<void>(piece);
}

void cBreakObj::SetPieceBone(int boneId, int piece)
{
    // Looked up once; all addressed pieces share the node pointer.
    cModelNode* node = GetBone(boneId);
    ForPieces(piece, [node](BreakObjPiece& p) { p.boneLink = node; });
}

void cBreakObj::SetPieceSize(float size, int piece)
{
    ForPieces(piece, [size](BreakObjPiece& p) { p.size = size; });
}

void cBreakObj::SetPieceCode(std::uint32_t code, int piece)
{
    ForPieces(piece, [code](BreakObjPiece& p) { p.code = code; });
}

void cBreakObj::SetPieceSource(cObj* source, int piece, int a, int b)
{
    static_cast<void>(source);
    static_cast<void>(piece);
    static_cast<void>(a);
    static_cast<void>(b);
}

void cBreakObj::SetPieceSpin(int piece, int boneId, float a, float b)
{
    cModelNode* node = GetBone(boneId);
    ForPieces(piece, [=](BreakObjPiece& p) {
        p.flags |= BreakObjPiece::kSpinning;
        p.spinBone = node;
        p.spinA = a;
        p.spinB = b;
    });
}

void cBreakObj::StopPieceSpin(int piece)
{
    // Bone and rates stay in the record; only the flag stops the spin.
    ForPieces(piece, [](BreakObjPiece& p) { p.flags &= ~BreakObjPiece::kSpinning; });
}

void cBreakObj::SetPieceColor(float r, float g, float b, int piece)
{
    ForPieces(piece, [](BreakObjPiece& p) { p.flags |= BreakObjPiece::kColourSet; });
    // The index chooses which records are flagged, while the colour itself is applied by mesh
    // name.
    SetColorByName(kColourName, r, g, b, 1.0f);
}

void cBreakObj::SetPieceVector(float x, float y, float z, int piece)
{
    static_cast<void>(x);
    static_cast<void>(y);
    static_cast<void>(z);
    static_cast<void>(piece);
}

void ObjBreakPieces(cObj* object, int piece)
{
    // Stage -1 stands for each piece's own level.
    if (auto* b = dynamic_cast<cBreakObj*>(object))
        b->SetPieceStage(-1, piece);
}

bool ObjAllPiecesBroken(const cObj* object)
{
    const auto* b = dynamic_cast<const cBreakObj*>(object);
    // Without this test an object with no pieces would pass the loop and count as broken.
    if (b == nullptr || b->pieceCount <= 0)
        return false;
    for (int i = 0; i < b->pieceCount; ++i)
        if ((b->pieces[i].flags & BreakObjPiece::kBroken) == 0)
            return false;
    return true;
}

void ObjReleasePieces(cObj* object, int piece)
{
    if (auto* b = dynamic_cast<cBreakObj*>(object))
        b->ReleasePieces(piece);
}
