/*
 * Runs two kinds of floor that react to the player or the room scripts. gm01b5 dispatches one
 * handler per action each frame; a handler does its setup in step 0 and moves to another action
 * through SetAction, with crumbling and rising both ending in kRebuilt. gm01b8 fades its glow,
 * then tests the player's position against each tile's quadrilateral and lowers the tile found.
 * Both read their time scale first in Update, since the motion speed is taken from it, and refresh
 * their matrices after moving anything.
 */
#include "gimmick/gm01/gm01b5.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/cBrPartsObj.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObiFile.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFloorTimeChannel = 3;
constexpr int kVolumeSide = 3;
constexpr float kVolumeRadius = 1.5f;
constexpr std::uint32_t kVolumeFlag = 0x2;
constexpr float kUvStep = 0.02f, kUvTop = 2.0f;
constexpr int kRebuildFrames = 60;
constexpr float kEffectFade = 30.0f;
constexpr float kFloatGain = 0.003f, kFloatTop = 0.1f;
constexpr float kRiseLow = 0.01f, kRiseHigh = 0.1f, kRiseGain = 0.1f;
constexpr std::uint32_t kRebuiltPlayFlags = 0x100;
constexpr std::uint32_t kScriptControl = 0x40000000u;
constexpr const char* kTileMotion = "gm01b8.dat\\gm01b8_100.mot";
// The tile's corners about its bone, before the shift on all three axes.
constexpr float kCorner[4][2] = {{0.05f, 2.7f}, {-2.85f, 2.7f}, {-2.85f, -0.3f}, {0.05f, -0.3f}};
// Added after the root's transform, so it runs along the world axes and does not turn with the
// floor.
constexpr float kCornerShift = 1.4f;

using PlatformActions = ObjActionTable<gm01b5, gm01b5::kActionCount>;

// (b - a) x (p - a) in the x-z plane: positive on the inner side of the
// tile's edges in their order.
float EdgeSide(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& p)
{
    // For corners 0 and 1 and the middle of the tile (-1.4, 1.2) this gives -2.9 * -1.5 = 4.35, so
    // inside is positive. Reversing the corner order would flip the sign and FindTile would reject
    // every inner point.
    return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

} // namespace

// ---- gm01b5

int gm01b5::Init()
{
    if (LoadModelFiles(*this, "gm01b5.dat\\gm01b5.wmb", "gm01b5.dat\\gm01b5.wtb") == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    LoadEffectBank(kId, "gm01b5");
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    if (cDmgWk* v = Volume()) {
        v->SetSphere(kVolumeSide, &hitOwner, -1, D3DXVECTOR4(0.0f, -0.15f, 0.0f, 1.0f), kVolumeRadius);
        v->flags |= kVolumeFlag;
    }
    SetHp(kHitPoints, -1);
    // The home position that ActRise climbs back to, and that the rebuild returns to when
    // parameter is 1.
    savedStart = Position();
    timeScale = timeScaleHandle.SetChannel(kFloorTimeChannel);
    SetAction(kModeNormal, variant == 1 ? kRebuilt : kIdle, 0, 0);
    UpdateMatrices();
    return 1;
}

void gm01b5::Release()
{
    // The effects are keyed by this object's address, so they are ended before the object itself
    // is released.
    EspManager::KillByKey(1, this, 1);
    cRoomObj::Release();
}

void gm01b5::OnSignal(int code)
{
    if (code == 0)
        SetAction(kModeNormal, kFloatAway, 0, 0);
    else if (code == 1)
        SetAction(kModeNormal, kRise, 0, 0);
}

int gm01b5::IsPlayerOnIt() const
{
    if (action != kRebuilt || gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXVECTOR4& at = const_cast<gm01b5*>(this)->Position();
    const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
    // Squared on both sides to save the root. Height counts as well, so a player far above the
    // platform is out of range.
    if (dx * dx + dy * dy + dz * dz >= kOnRadius * kOnRadius)
        return 0;
    const cPlayerView* view = MainPlayerView();
    if (view == nullptr || view->IsGrounded() == 0)
        return 0;
    const cObj* under = gPlayer->groundObject;
    // Compares ids, not objects: standing on a neighbouring gm01b5 also counts while this one's
    // origin is within the radius.
    return under != nullptr && under->objId == kId ? 1 : 0;
}

void gm01b5::Update()
{
    // Indexed by the action, so the order must stay that of eAction.
    static constexpr PlatformActions::Handler kTable[kActionCount] = {
        &gm01b5::ActIdle, &gm01b5::ActCrumble, &gm01b5::ActRebuilt, &gm01b5::ActFloatAway, &gm01b5::ActRise};
    timeScale = timeScaleHandle.GetScale();
    PlatformActions::RunEntry(*this, kTable);
    if (uvScrollOn != 0) {
        // Climbs from 0 to 2 in about 100 frames and then stays there; the step is per frame and
        // ignores the time scale.
        uvScroll = std::min(uvScroll + kUvStep, kUvTop);
        for (int i = 0; i < GetMeshCount(); ++i)
            if (cModelMesh* m = GetMesh(i))
                m->SetUvScroll2(uvScroll, 1.0f);
    }
    UpdateMatrices();
}

int gm01b5::Play(int number, std::uint32_t playFlags)
{
    char path[40];
    // Number 1 gives "gm01b5.dat\gm01b5_001.mot", 25 characters, which fits with room to spare.
    std::snprintf(path, sizeof path, "gm01b5.dat\\gm01b5_%03d.mot", number);
    return PlayMotionFile(path, 0.0f, 0.0f, timeScale, playFlags);
}

int gm01b5::StepMotion()
{
    // Set again each frame so that a change of time scale reaches a motion already playing.
    motion.SetSpeed(timeScale);
    return StepScriptMotion();
}

void gm01b5::SetSolid(bool solid)
{
    cHitScr* m = GetHitMesh();
    if (m == nullptr)
        return;
    // The mesh flag means not solid, so making the platform solid clears it.
    if (solid)
        m->ClearFlagsChain(kNotSolid);
    else
        m->SetFlagsChain(kNotSolid);
}

void gm01b5::ActIdle()
{
    if (step == 0) {
        Play(0);
        Deactivate();
        SetSolid(false);
        step = 1;
    }
    StepMotion();
}

void gm01b5::ActCrumble()
{
    // Fall apart (0 and 1), lie in pieces for 60 frames (2 and 3), then come back together (4 and
    // 5). Reassemble enters straight at step 4 with parameter 1, which skips the fall and puts the
    // platform back at its start.
    switch (step) {
    case 0:
        uvScrollOn = 1;
        // Placed from a record: back to the record's place, turn and scale.
        if (const auto* record = static_cast<const std::uint8_t*>(placementLink.GetRecord())) {
            const ObiFile::ObiRecord r = ObiFile::cObiFile::Decode(record);
            Position() = D3DXVECTOR4(r.position[0], r.position[1], r.position[2], 1.0f);
            Angles() = D3DXVECTOR4(r.rotation[0], r.rotation[1], r.rotation[2], Angles().w);
            Scale() = D3DXVECTOR4(r.scale[0], r.scale[1], r.scale[2], Scale().w);
        }
        Play(1);
        EspManager::KillByKey(0, this, 0);
        Activate();
        ColorMeshSet(*this, 0, 0.6f);
        SetSolid(false);
        step = 1;
        break;
    case 1:
        if (StepMotion() != 0)
            step = 2;
        break;
    case 2:
        Play(2);
        SetSolid(true);
        EspManager::EndByKey(kEffectFade, 2, this, 0);
        EspManager::CallEffectOnObject(kId, 2, &timeScaleHandle, this, 2, this, 0);
        ColorMeshSet(*this, 0, 0.0f);
        countdown = kRebuildFrames;
        step = 3;
        break;
    case 3:
        StepMotion();
        // Counts updates, not scaled time: 60 is set in step 2, the 60th pass through here reaches
        // 0, and the rebuild starts one frame later.
        if (--countdown <= 0)
            step = 4;
        break;
    case 4:
        if (parameter == 1)
            Position() = savedStart;
        Play(3);
        EspManager::EndByKey(kEffectFade, 1, this, 0);
        EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, 1, this, 0);
        step = 5;
        break;
    default:
        // This motion carries the platform by its root, so the movement is applied each frame as
        // well as the pose; the same goes for kRebuilt.
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (StepMotion() != 0)
            SetAction(kModeNormal, kRebuilt, 0, 0);
        break;
    }
}

void gm01b5::ActRebuilt()
{
    if (step == 0) {
        HwDebugPrint("[gm01b5] action 2\n");
        uvScrollOn = 1;
        if (parameter == 1)
            Position() = savedStart;
        Play(4, kRebuiltPlayFlags);
        Activate();
        SetSolid(true);
        step = 1;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    StepMotion();
}

void gm01b5::ActFloatAway()
{
    if (step == 0) {
        uvScrollOn = 1;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        Activate();
        step = 1;
    }
    // Speeds up by 0.003 a frame and reaches the top speed of 0.1 on the 34th. Nothing here ends
    // the action: the platform keeps rising until another is set.
    velocity.y = std::min(velocity.y + kFloatGain, kFloatTop);
    Position().y += velocity.y;
}

void gm01b5::ActRise()
{
    D3DXVECTOR4& p = Position();
    if (step == 0) {
        uvScrollOn = 1;
        p = D3DXVECTOR4(savedStart.x, savedStart.y - kRiseFrom, savedStart.z, 1.0f);
        velocity = D3DXVECTOR4(0.0f, kRiseHigh, 0.0f, 0.0f);
        Activate();
        step = 1;
    }
    // A tenth of the distance left, held between 0.01 and 0.1. With 10 to go it moves 0.1 a frame,
    // with 0.5 to go 0.05. Without the lower limit the steps would shrink with the distance and
    // the home height would never be passed, so kRebuilt would not begin.
    const float d = std::clamp((savedStart.y - p.y) * kRiseGain, kRiseLow, kRiseHigh);
    if (p.y > savedStart.y) {
        p.y = savedStart.y;
        SetAction(kModeNormal, kRebuilt, 0, 0);
    }
    p.y += d;
}

// ---- gm01b8

int gm01b8::Init()
{
    if (LoadModelFiles(*this, "gm01b8.dat\\gm01b8.wmb", "gm01b8.dat\\gm01b8.wtb") == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kFloorTimeChannel);
    char name[16];
    for (int i = 0; i < kTiles; ++i) {
        // Mesh names count from 1 and bones from 0: tile 0 is bone 0 with BR00_001 and BR01_001.
        std::snprintf(name, sizeof name, "BR00_%03d", i + 1);
        intactMeshes[i] = FindMesh(name);
        std::snprintf(name, sizeof name, "BR01_%03d", i + 1);
        glowMeshes[i] = FindMesh(name);
        const cModelNode* b = GetBone(i);
        // Taken before the motion below is first stepped. Corners and dips are both measured from
        // this position.
        restPosition[i] = b != nullptr ? b->translation : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        sinkOffset[i] = 0.0f;
    }
    if (bank.Load(*this, kId, "gm01b8", "gm01b8.dat\\gm01b8.eff") != 0)
        bank.Start(*this, 0);
    if (PlayMotionFile(kTileMotion, 0.0f, 0.0f, 1.0f) != 0)
        StepScriptMotion();
    HideAllMeshes();
    for (cModelMesh* m : intactMeshes)
        if (m != nullptr)
            m->SetFlags(cModelMesh::kShown, 1);
    // The field starts out not solid; Update copies the bit to the mesh each frame, so clearing it
    // is enough to make the tiles solid.
    SetStateBits(kStateNotSolid);
    LoadSoundBank();
    return 1;
}

void gm01b8::Release()
{
    cGameObj::Release();
    bank.Release();
}

void gm01b8::TileCorners(int i, D3DXVECTOR4 out[4]) const
{
    const D3DXMATRIX& m = const_cast<gm01b8*>(this)->Root().world;
    const D3DXVECTOR4& r = restPosition[i];
    for (int c = 0; c < 4; ++c) {
        // Uses the rest position and not the bone's present one, so a tile that has dipped keeps
        // the same test area under the player.
        const float x = r.x + kCorner[c][0], y = r.y, z = r.z + kCorner[c][1];
        out[c] = D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41 + kCornerShift,
                             x * m._12 + y * m._22 + z * m._32 + m._42 + kCornerShift,
                             x * m._13 + y * m._23 + z * m._33 + m._43 + kCornerShift, 1.0f);
    }
}

int gm01b8::FindTile(const D3DXVECTOR4& at) const
{
    D3DXVECTOR4 c[4];
    for (int i = 0; i < kTiles; ++i) {
        if (const_cast<gm01b8*>(this)->GetBone(i) == nullptr)
            continue;
        TileCorners(i, c);
        // The corner height includes the 1.4 shift, so on a level root the point must lie between
        // 0.6 and 2.2 above the tile's rest height.
        if (!(at.y > c[0].y - kStandBand && at.y < c[0].y + kStandBand))
            continue;
        // Edges count as inside, so a point on a border shared by two tiles goes to the lower
        // index.
        if (EdgeSide(c[0], c[1], at) >= 0.0f && EdgeSide(c[1], c[2], at) >= 0.0f &&
            EdgeSide(c[2], c[3], at) >= 0.0f && EdgeSide(c[3], c[0], at) >= 0.0f)
            return i;
    }
    return -1;
}

void gm01b8::GlowFade()
{
    if (step == 0) {
        HideAllMeshes();
        for (cModelMesh* m : intactMeshes)
            if (m != nullptr)
                m->SetFlags(cModelMesh::kShown, 1);
        ColorMeshSet(*this, 0, 1.0f);
        glow = 0.0f;
        step = 1;
    } else {
        // At 0.005 a frame the fade takes about 200 frames, while the mesh colour value runs from
        // 1 down to 0.
        glow = std::min(glow + kGlowStep, 1.0f);
        ColorMeshSet(*this, 0, 1.0f - glow);
        if (glow >= 1.0f)
            SetAction(kModeNormal, kTilesLive, 0, 0);
    }
    StepScriptMotion();
}

void gm01b8::SinkTiles()
{
    StepScriptMotion();
    // FindTile works from the root's world matrix, so that has to be current before the player is
    // tested.
    UpdateMatrices();
    stoodTile = gPlayer != nullptr ? FindTile(gPlayer->Position()) : -1;
    if (stoodTile >= 0)
        sinkOffset[stoodTile] = std::max(sinkOffset[stoodTile] - kSinkStep, kDeepest);
    for (int i = 0; i < kTiles; ++i) {
        // Recovery applies to the stood tile too, so it sinks by a net 0.02 a frame: 0 goes to
        // -0.03 and back to -0.02. At the bottom it is held to -0.3 and then rests at -0.29. Once
        // left, it needs about 29 frames to come level.
        sinkOffset[i] = std::min(sinkOffset[i] + kRecoverStep, 0.0f);
        // From the rest height: the offset is the tile's whole dip.
        if (cModelNode* b = GetBone(i))
            b->translation.y = restPosition[i].y + sinkOffset[i];
    }
}

void gm01b8::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == kGlowFade)
        GlowFade();
    else if (action == kTilesLive)
        SinkTiles();
    if (TestStateBits(kStateOff) != 0)
        Deactivate();
    else
        Activate();
    // True only while the top two bits of the word are clear; otherwise the motion keeps the speed
    // it has.
    if (GameFlags::Get(2) < kScriptControl)
        motion.SetSpeed(timeScale);
    if (collisionMesh != nullptr) {
        if (TestStateBits(kStateNotSolid) != 0)
            collisionMesh->SetFlagsChain(kNotSolid);
        else
            collisionMesh->ClearFlagsChain(kNotSolid);
    }
    // Needed after SinkTiles, whose new bone heights are not yet in the matrices.
    UpdateMatrices();
    // The frame the player comes down onto the tiles' mesh (walking onto
    // it is no landing).
    const cPlayerView* view = MainPlayerView();
    // Both must hold in the same frame: the player has just landed, and the mesh under them is
    // this field's own and not another floor.
    if (gPlayer != nullptr && view != nullptr && view->landedThisFrame != 0 && collisionMesh != nullptr &&
        gPlayer->groundMesh == collisionMesh) {
        ObjSoundPlaySeAt("gm01b8", 0, &gPlayer->Position(), 0.0f);
        ++landingCues;
    }
}
