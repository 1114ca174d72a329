/*
 * Runs a thrown weapon pair for its holder as a small state machine advanced by Step: waiting for
 * packs, carried on the bone, in flight, carried again. Request must come first, since Step does
 * nothing before it. Make is retried until it succeeds and sets made; after that a lost pair is
 * not rebuilt until Release and a new Request.
 */
#include "enemy/cLinkedPairHolder.h"

#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "weapon/wp0126.h"

namespace {

constexpr std::uint32_t kPacks[] = {cLinkedPairHolder::kFirstPiece, cLinkedPairHolder::kSecondPiece,
                                    cLinkedPairHolder::kPackHolder};

// Held by its holder from the start, the second piece with it.
void HoldPiece(cGameObj& p)
{
    p.timeScale = p.timeScaleHandle.SetChannel(cEnemyWeapon::kHeldChannel);
    p.SetAction(0, cEnemyWeapon::kHeldByEnemy, 0, 0);
}

} // namespace

void cLinkedPairHolder::Request()
{
    if (requested != 0)
        return;
    // Runs once per request, so the single ReleaseRef per pack in Release balances it.
    for (std::uint32_t id : kPacks)
        ObjFileManager::Request(static_cast<int>(id), 0, 0);
    requested = 1;
}

wp0126* cLinkedPairHolder::Piece()
{
    cObj* o = piece.Get();
    // A retired piece is dropped from the reference here, so callers see null instead of a dying
    // object.
    if (o != nullptr && o->IsRetired()) {
        piece.Clear();
        o = nullptr;
    }
    return AsWp0126(o);
}

void cLinkedPairHolder::Make(cGameObj& holder)
{
    // All three packs must be ready; otherwise nothing has changed and the next Step tries again.
    for (std::uint32_t id : kPacks)
        if (ObjFileManager::IsReady(static_cast<int>(id), 0) == 0)
            return;
    // Variant 0: the first piece makes its second on its bone 0.
    ObjSpawnInfo spawn;
    spawn.Init();
    auto* p = AsWp0126(ObjManager::Create(kFirstPiece, &spawn, -1));
    if (p == nullptr)
        return;
    HoldPiece(*p);
    if (cGameObj* second = p->Partner())
        HoldPiece(*second);
    p->AttachToBone(&holder, kBone);
    piece.Set(p);
    made = 1;
    HwDebugPrint("[holder] %05x carries the wp0126 pair on bone %d\n", holder.objId, kBone);
}

void cLinkedPairHolder::Step(cGameObj& holder)
{
    if (requested == 0)
        return;
    wp0126* p = Piece();
    if (p == nullptr) {
        if (made == 0)
            Make(holder);
        return;
    }
    if (inFlight != 0) {
        if (p->throwA != 0) {
            // Kept alive every frame of the flight.
            p->flightAllowed = 1;
            return;
        }
        // throwA has gone back to zero, so the flight is over; the wait restarts whether or not
        // the pair returned.
        inFlight = 0;
        waitTimer = kWaitFrames;
        if (p->GetAttachParent() == &holder && p->attachBone == kBone)
            HwDebugPrint("[holder] %05x: the wp0126 pair is back on bone %d\n", holder.objId, kBone);
        else
            HwDebugPrint("[holder] %05x: the wp0126 pair did not come back\n", holder.objId);
        return;
    }
    // The wait runs only while the pair hangs from this holder.
    if (p->GetAttachParent() != &holder)
        return;
    // Counts in the holder's time: at timeScale 0.5 the 120 frames take 240 steps. A scale of zero
    // or below counts as 1, so the wait still runs out.
    waitTimer -= holder.timeScale > 0.0f ? holder.timeScale : 1.0f;
    if (waitTimer > 0.0f)
        return;
    const D3DXMATRIX& r = holder.RotationMatrix();
    // Uses the rotation's third row as the facing and drops its y, so the throw starts level.
    p->Throw(D3DXVECTOR4(r._31 * kThrowSpeed, 0.0f, r._33 * kThrowSpeed, 0.0f));
    // The throw did not take; waitTimer is still at or below zero, so the next Step tries again.
    if (p->throwA == 0)
        return;
    p->flightAllowed = 1;
    inFlight = 1;
    ++throws;
    HwDebugPrint("[holder] %05x threw the wp0126 pair from bone %d (throw %d)\n", holder.objId, kBone, throws);
}

void cLinkedPairHolder::Release()
{
    if (wp0126* p = Piece()) {
        // The second piece goes with it, not at the first's purge.
        for (cObj* o : {static_cast<cObj*>(p->Partner()), static_cast<cObj*>(p)})
            if (o != nullptr) {
                o->Deactivate();
                o->Retire();
            }
    }
    piece.Clear();
    made = throws = inFlight = 0;
    if (requested != 0)
        for (std::uint32_t id : kPacks)
            ObjFileManager::ReleaseRef(static_cast<int>(id), 0);
    requested = 0;
}
