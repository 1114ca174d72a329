/*
 * Moves loose pieces by arithmetic on bones and positions instead of playing motions. gm015b marks
 * pieces as dropping in Update, by key or by the player's nearness, and ActSink then lowers the
 * marked bones in the same frame. gm0159 switches between home and fall by signal, with home as
 * the starting point of every fall. gm014e leaves its physics to cTumbleBox and adds only damping,
 * a body capsule, the condition that frees it and a wall probe.
 */
#include "gimmick/gm01/gm015b.h"

#include "esp/EspCallEffect.h"
#include "hit/ColMeshManager.h"
#include "hit/cObjHit.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwGeometry.h"
#include "hw/os/DevStartOptions.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "state/ProgressFlags.h"

#include <algorithm>

namespace {

constexpr int kPiecesTimeChannel = 3;
constexpr std::uint32_t kPiecesShownFlags = 0x2u | 0x4u;
constexpr std::uint32_t kPiecesUpdateFlags = 0xeu;

using SinkActions = ObjActionTable<gm015b, 1>;
using FallActions = ObjActionTable<gm0159, gm0159::kActionCount>;

} // namespace

// ---- gm015b

int gm015b::Init()
{
    // The model first: a piece that never lives is never a target.
    if (LoadPackModel(*this, "gm015b") == 0)
        return 0;
    action = 0;
    step = 0;
    SetHp(kHitPoints, -1);
    // fetch_or returns the earlier flags, so the object is added to the target list only when the
    // bit was not yet set, which avoids a double entry.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    Activate();
    flags.fetch_or(kPiecesShownFlags);
    CreateCollisionFromPack(0, -1, 1);
    ColMeshManager::ClearOwnerMeshFlags(&colOwner, kMeshFlagOff);
    timeScale = timeScaleHandle.SetChannel(kPiecesTimeChannel);
    for (int i = 0; i < kPieces; ++i) {
        dropping[i] = 0;
        sinkSpeed[i] = 0.0f;
        const cModelNode* b = GetBone(i);
        // A bone that does not exist gets 0 here, and ActSink skips it.
        restHeight[i] = b != nullptr ? b->translation.y : 0.0f;
    }
    devKeys = DevSettings::ReadStartOptions().testObjectKeys;
    UpdateMatrices();
    return 1;
}

void gm015b::PreUpdate()
{
    // Activity and these flags are set again each frame, so clearing them elsewhere lasts only
    // until the next PreUpdate.
    Activate();
    flags.fetch_or(kPiecesUpdateFlags);
}

void gm015b::StartNext()
{
    for (int i = 0; i < kPieces; ++i)
        if (dropping[i] == 0) {
            dropping[i] = 1;
            return;
        }
}

void gm015b::StopAll()
{
    for (int i = 0; i < kPieces; ++i) {
        dropping[i] = 0;
        sinkSpeed[i] = 0.0f;
    }
}

void gm015b::Update()
{
    static constexpr SinkActions::Handler kTable[1] = {&gm015b::ActSink};
    if (devKeys) {
        if (gKeyState.IsPressed(kStartKey) != 0)
            StartNext();
        if (gKeyState.IsPressed(kStopKey) != 0)
            StopAll();
    }
    if (gPlayer != nullptr) {
        const D3DXVECTOR3 at = Hw::Xyz(gPlayer->Position());
        for (int i = 0; i < kPieces; ++i) {
            const cModelNode* b = GetBone(i);
            if (b == nullptr)
                continue;
            // Only the object's position is added; its rotation and scale do not enter. The bone's
            // current height is used, so the reach moves down with a sinking piece.
            const D3DXVECTOR3 piece = Hw::Xyz(b->translation) + Hw::Xyz(Position());
            const D3DXVECTOR3 d = at - piece;
            // The mark stays when the player leaves; only StopAll clears it. As this runs after
            // the keys, a piece near the player starts again in the frame it was stopped.
            if (d.x * d.x + d.y * d.y + d.z * d.z < kReach * kReach)
                dropping[i] = 1;
        }
    }
    timeScale = timeScaleHandle.GetScale();
    SinkActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm015b::ActSink()
{
    if (step == 0)
        step = 1;
    for (int i = 0; i < kPieces; ++i) {
        cModelNode* b = GetBone(i);
        if (dropping[i] == 0 || b == nullptr)
            continue;
        const float floor = restHeight[i] - kMaxDrop;
        if (b->translation.y <= floor) {
            // Come to its bound: it rests there.
            b->translation.y = floor;
            sinkSpeed[i] = 0.0f;
            continue;
        }
        // The speed gain ignores the time scale while the movement obeys it. Top speed takes about
        // 850 frames (0.68 / 0.0008) at any scale, but at scale 0.5 each frame moves the piece
        // half as far. The max keeps the last step from passing the floor.
        sinkSpeed[i] = std::min(sinkSpeed[i] + kSinkGain, kTopSpeed);
        b->translation.y = std::max(b->translation.y - timeScale * sinkSpeed[i], floor);
    }
}

void gm015b::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm015b::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

// ---- gm0159

int gm0159::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kPiecesTimeChannel);
    SetHp(kHitPoints, -1);
    // Home is wherever the object stands when Init runs, so it must be placed before that.
    home = Position();
    UpdateMatrices();
    return 1;
}

void gm0159::OnSignal(int code)
{
    if (code == 0)
        SetAction(kModeNormal, kActionHome, 0, 0);
    else if (code == 1)
        SetAction(kModeNormal, kActionFall, 0, 0);
}

void gm0159::Update()
{
    static constexpr FallActions::Handler kTable[kActionCount] = {&gm0159::ActHome, &gm0159::ActFall,
                                                                  &gm0159::ActStill};
    timeScale = timeScaleHandle.GetScale();
    FallActions::RunEntry(*this, kTable);
}

void gm0159::ActHome()
{
    // The position is restored once per entry into this action, so a later move from elsewhere is
    // not undone.
    if (step != 0)
        return;
    Position() = home;
    step = 1;
}

void gm0159::ActFall()
{
    if (step == 0) {
        Position() = home;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        fallCounter = 0.0f;
        step = 1;
    }
    // After the last frame the piece stays where it fell to, without returning home.
    if (fallCounter >= static_cast<float>(kFallFrames))
        return;
    // Frames, not scaled time: the fall is the same at any time scale.
    fallCounter += 1.0f;
    // Velocity changes before the position, so the first frame already moves 1/60. Over 180 frames
    // the drop is (180 * 181 / 2) / 60 = 271.5.
    velocity.y -= kGravity;
    D3DXVECTOR4& p = Position();
    p.x += velocity.x;
    p.y += velocity.y;
    p.z += velocity.z;
}

// ---- gm014e

int gm014e::Init()
{
    if (cTumbleBox::Init() == 0)
        return 0;
    LoadEffectBank(kId, "gm014e");
    // Set after the base Init, so these values are the ones that stand.
    linearFriction = angularFriction = kContactDamping;
    active = 0;
    if (cObjHit* h = Body())
        h->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kBodyRadius, kBodyHeight, -1, &hitOwner, 0, 0);
    return 1;
}

int gm014e::FreedByTurn(int entry, float turn)
{
    static constexpr float kTurns[kHullFreed] = {0.785398f, 1.0472f, 1.0472f, 1.0472f,
                                                 1.74533f, 1.74533f, 1.74533f, 1.74533f};
    if (entry < 0 || entry >= kHullFreed)
        return 0;
    // The comparison is strict and signed, so a negative turn frees nothing. At a turn of 1.1,
    // entry 2 (limit 1.0472) is free and entry 5 (limit 1.74533) is not.
    return turn > kTurns[entry] ? 1 : 0;
}

void gm014e::PreUpdate()
{
    // Tested before the base's PreUpdate, so the base already sees the piece as active in the
    // frame the flag appears.
    if (IsProgressFlagSet(kFreeFlag) != 0)
        SetFree();
    cTumbleBox::PreUpdate();
}

void gm014e::ProbeWalls()
{
    const cModelNode* bone = GetRootBone();
    if (bone == nullptr)
        return;
    // The piece's rotation is not applied to the bone offset in this sum.
    const D3DXVECTOR3 at = Hw::Xyz(Position()) + Hw::Xyz(bone->translation) + Hw::Xyz(move);
    const D3DXVECTOR4 centre(at.x, at.y, at.z, 1.0f);
    ResolveSphereContact(centre, PredictPoint(D3DXVECTOR4(0.0f, 0.0f, kProbeAhead, 1.0f)), kProbeRadius);
}
