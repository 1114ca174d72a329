/*
 * Runs pads that the player bounces between: it finds the point to bounce to, and drives the pads'
 * motions, glow and collision. Standing on a pad starts the search from PreUpdate;
 * FindBouncePoint, reached through TestHangTarget, offers a class's nearest fitting pad and notes
 * it in LastPad. MarkInUse queues a command that a later Update drains into Bounced, and
 * UpdateFade turns that into a glow on the noted pad and clears it. The six-pad class also
 * destroys pads and regrows them, keeping their state in the mesh flags and RegrowTimer.
 */
#include "gimmick/gm05/BouncePads.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>

namespace bounce_pads {

D3DXVECTOR4 BonePoint(const cModelNode& b) { return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f); }

float HorizontalDistance(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Stays squared to save the root; callers compare it with a squared reach, so 15 becomes 225.
float Distance2(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

D3DXVECTOR3 InFrame(const D3DXVECTOR4& p, const D3DXMATRIX& inverse)
{
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &inverse);
    return out;
}

} // namespace bounce_pads

using namespace bounce_pads;

// ---- what the three share

int cBouncePad::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    if (InitOwn() == 0)
        return 0;
    ColMesh = CreateCollisionFromPack(0, -1, 1);
    PlayFile(AppearingMotion());
    MotionEnded = 0;
    IdleStarted = 0;
    SetMeshFlag8(0);
    SetMeshFlag20(1);
    GlowPhase = 1.0f;
    Bounced = 0;
    LastPad = 0;
    return 1;
}

// A missing file is only reported: the motion already playing is left as it is.
void cBouncePad::PlayFile(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m) {
        HwDebugPrint("[gm%04x] %s is missing\n", static_cast<unsigned>(objId & 0xffff), path);
        return;
    }
    motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
}

void cBouncePad::Update()
{
    // Drained first, so that a bounce queued last frame has set Bounced before UpdateFade reads
    // it.
    ObjCommandQueue::DrainInto(*this);
    timeScale = FrameScale();
    motion.SetSpeed(timeScale);
    // MotionEnded still holds last frame's result here, so the idle motion starts one update after
    // the appearing motion ends. IdleStarted keeps later ends from starting it again.
    if (MotionEnded != 0 && IdleStarted == 0) {
        IdleStarted = 1;
        PlayFile(IdleMotion());
    }
    MotionEnded = motion.Update() != 0 ? 1 : 0;
    UpdateMatrices();
}

void cBouncePad::UpdateFade()
{
    UpdateOcclusionFadeAnyMesh();
    // The sine plus a lift of 2 swings the glow between 1 and 3; a lift of 3 gives 2 to 4. The
    // phase moves 10 degrees an update, a full pulse in 36, and runs on even while no bounce is
    // marked.
    glow = Bounced != 0 ? std::sin(GlowPhase) + GlowLift() : 1.0f;
    GlowPhase = WrapAngle(GlowPhase + kGlowStep);
    // The mark lasts one pass, so the pulse goes on only while new marks keep arriving.
    Bounced = 0;
    const int mesh = PadMesh(LastPad);
    if (mesh < 0) {
        SetColorRgb(glow, glow, glow);
        return;
    }
    SetColorRgb(1.0f, 1.0f, 1.0f);
    if (cModelMesh* m = GetMesh(mesh))
        m->SetColorRgb(glow, glow, glow);
}

void cBouncePad::MarkInUse(int which)
{
    static_cast<void>(which);
    ObjCommandQueue::PushNextFrame(this, kCommandBounced, 1);
}

void cBouncePad::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandBounced)
        Bounced = value != 0 ? 1 : 0;
}

void cBouncePad::SearchWhenStoodOn(bool skipSelf)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || ColMeshManager::IsStandingOn(&player->colOwner, &colOwner) == 0)
        return;
    ObjManager::FindPadBounceTarget(skipSelf ? this : nullptr, kSearchAngle, kSearchDistance);
}

bool cBouncePad::WithinAngle(cGameObj& player, const D3DXVECTOR4& p, float maxAngle)
{
    // The difference has to be wrapped: a heading of 3.1 and a yaw of -3.1 differ by 6.2, but are
    // really only about 0.083 apart.
    return std::fabs(WrapAngle(player.GetAngleToPos(p) - player.Angles().y)) <= maxAngle;
}

// Both points go through the same inverse rotation, so the difference is measured along the
// player's own up axis, also when the player is tilted.
float cBouncePad::HeightInFrame(cGameObj& player, const D3DXVECTOR4& p)
{
    const D3DXMATRIX& inverse = player.InverseRotationMatrix();
    return InFrame(p, inverse).y - InFrame(player.centre, inverse).y;
}

// ---- gm055e

namespace bounce_pads {

const char* const kPadAppearing[7] = {"gm055e.dat\\gm055e_004.mot", "gm055e.dat\\gm055e_005.mot",
                                      "gm055e.dat\\gm055e_006.mot", "gm055e.dat\\gm055e_007.mot",
                                      "gm055e.dat\\gm055e_008.mot", "gm055e.dat\\gm055e_009.mot",
                                      "gm055e.dat\\gm055e_00a.mot"};
const char* const kPadIdle[7] = {"gm055e.dat\\gm055e_000.mot", "gm055e.dat\\gm055e_001.mot",
                                 "gm055e.dat\\gm055e_002.mot", "gm055e.dat\\gm055e_003.mot",
                                 "gm055e.dat\\gm055e_00b.mot", "gm055e.dat\\gm055e_00c.mot",
                                 "gm055e.dat\\gm055e_00d.mot"};
constexpr int kPadAttackTypes[] = {388, 389, 400, 370};

// Variants outside 1 to 6 use row 0, which keeps the index inside both seven-entry tables.
int VariantRow(std::int32_t variant) { return variant >= 1 && variant <= 6 ? variant : 0; }

} // namespace bounce_pads

using namespace bounce_pads;

const char* gm055e::AppearingMotion() const { return kPadAppearing[VariantRow(variant)]; }

const char* gm055e::IdleMotion() const { return kPadIdle[VariantRow(variant)]; }

cDmgWk* gm055e::PadHurt(int pad) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, pad));
}

// One index serves a pad throughout: damage volume, bone, mesh, collision chain and timer all
// share it, so none can be reordered alone. Each sphere has radius 6 and sits 2 below its bone.
// The timers start at 0, so a pad that is absent has no wait to serve.
int gm055e::InitOwn()
{
    bank.Load(*this, kId, "gm055e", "gm055e.dat\\gm055e.eff");
    LoadSoundBank();
    for (int i = 0; i < kPads; ++i) {
        if (cDmgWk* v = PadHurt(i)) {
            v->SetSphere(0, &hitOwner, i, D3DXVECTOR4(0.0f, -2.0f, 0.0f, 1.0f), 6.0f);
            for (int type : kPadAttackTypes)
                v->AddAcceptType(type);
        }
        RegrowTimer[i] = 0.0f;
    }
    return 1;
}

void gm055e::Release()
{
    bank.Release();
    cCatalogueObj<cGameObj>::Release();
}

// Both bits of kPresent must be set; one alone does not count. A missing mesh counts as absent.
bool gm055e::IsPresent(int pad) const
{
    const cModelMesh* m = GetMesh(pad);
    return m != nullptr && (m->GetFlags() & kPresent) == kPresent;
}

void gm055e::DestroyPad(int pad)
{
    HideMesh(pad);
    if (ColMesh != nullptr)
        ColMesh->ClearAttrBitChain(pad);
    if (const cModelNode* b = PadBone(static_cast<std::uint32_t>(pad))) {
        const D3DXVECTOR3 at(b->world._41, b->world._42, b->world._43);
        EspManager::CallEffectAt(kId, 0, &timeScaleHandle, &at, nullptr, static_cast<int>(0x80000000u), nullptr, 0);
    }
    PlaySe(kBreakSe, kEm0600, 1, 0);
    // The timer runs down by the time scale: 180 updates at scale 1, 360 at scale 0.5.
    RegrowTimer[pad] = kRegrowFrames;
}

// Writes the angle only when it returns true; a pad at exactly 15 is already out of reach.
bool gm055e::SweepAngle(cGameObj& em0600, const cModelNode& bone6, const D3DXVECTOR4& pad, float* angle)
{
    const D3DXVECTOR4 b = BonePoint(bone6);
    if (Distance2(pad, b) >= kSweepReach * kSweepReach)
        return false;
    const D3DXMATRIX& inverse = em0600.InverseRotationMatrix();
    const D3DXVECTOR3 p = InFrame(pad, inverse), q = InFrame(b, inverse);
    *angle = WrapAngle(std::atan2(p.x - q.x, p.z - q.z) - em0600.Angles().y);
    return true;
}

void gm055e::PreUpdate()
{
    for (int i = 0; i < kPads; ++i) {
        cDmgWk* v = PadHurt(i);
        // The presence test comes before the hit query, so a pad that is already gone is not
        // broken again and its timer does not restart.
        if (v != nullptr && IsPresent(i) && v->IsHit() != 0)
            DestroyPad(i);
    }
    SearchWhenStoodOn(true);
}

void gm055e::PostUpdate()
{
    for (float& t : RegrowTimer)
        if (t > 0.0f)
            t -= timeScale;
    cGameObj* player = gPlayer;
    auto* boss = static_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kEm0600, 999999.0f));
    // The flag is checked before the found object is used as a game object; without it there is no
    // sweep this frame.
    const cModelNode* bone6 = boss != nullptr && (boss->flags.load() & kFlagGameObj) != 0
                                  ? boss->GetBone(kEm0600Bone)
                                  : nullptr;
    if (bone6 != nullptr)
        for (int i = 0; i < kPads; ++i) {
            const cModelNode* b = PadBone(static_cast<std::uint32_t>(i));
            float a = 0.0f;
            // Only angles strictly between 60 and 90 degrees break a pad: 1.3 does, 1.0 does not.
            if (b != nullptr && IsPresent(i) && SweepAngle(*boss, *bone6, BonePoint(*b), &a) && a > kSweepFrom &&
                a < kSweepTo)
                DestroyPad(i);
        }
    if (player == nullptr)
        return;
    const D3DXVECTOR4 centre = player->centre;
    for (int i = 0; i < kPads; ++i) {
        const cModelNode* b = PadBone(static_cast<std::uint32_t>(i));
        // Only absent pads go on to the regrowth test, which also needs the timer to have run out.
        if (b == nullptr || IsPresent(i))
            continue;
        // Opposite: the pad beyond the object from the player. A player
        // straight above the object or the pad has no direction: not opposite.
        D3DXVECTOR3 u(b->world._41 - Position().x, 0.0f, b->world._43 - Position().z);
        D3DXVECTOR3 v(centre.x - Position().x, 0.0f, centre.z - Position().z);
        const float lu = D3DXVec3Length(&u), lv = D3DXVec3Length(&v);
        if (lu <= 0.0f || lv <= 0.0f || RegrowTimer[i] > 0.0f)
            continue;
        // Dividing by both lengths gives the cosine of the horizontal angle, so -0.7 asks for
        // about 134 degrees or more. A pad at (10, 0) with the player at (-10, 0) gives -1 and
        // grows back; one at a right angle gives 0 and waits.
        if (D3DXVec3Dot(&u, &v) / (lu * lv) <= kOppositeDot) {
            ShowMesh(i);
            if (ColMesh != nullptr)
                ColMesh->SetAttrBitChain(i);
        }
    }
    if (ColMesh == nullptr)
        return;
    // This pass runs last and decides the collision of present pads: within 50 of the player it is
    // on, beyond that off, even for a pad that has just grown back. Absent pads are skipped and
    // keep their collision cleared.
    for (int i = 0; i < kPads; ++i) {
        const cModelNode* b = PadBone(static_cast<std::uint32_t>(i));
        if (b == nullptr || !IsPresent(i))
            continue;
        if (Distance2(BonePoint(*b), centre) < kCollisionReach * kCollisionReach)
            ColMesh->SetAttrBitChain(i);
        else
            ColMesh->ClearAttrBitChain(i);
    }
}

// The caller's *best is the limit to beat and shrinks with each accepted pad, so the last one
// accepted is the nearest. An equal distance replaces the earlier pad. Without em0600 or its bone
// no pad is offered.
int gm055e::FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle)
{
    cGameObj* player = gPlayer;
    auto* boss = static_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(kEm0600, 999999.0f));
    if (player == nullptr || boss == nullptr || (boss->flags.load() & kFlagGameObj) == 0)
        return 0;
    const cModelNode* bone6 = boss->GetBone(kEm0600Bone);
    if (bone6 == nullptr)
        return 0;
    int accepted = 0;
    for (int i = 0; i < kPads; ++i) {
        const cModelNode* b = PadBone(static_cast<std::uint32_t>(i));
        if (b == nullptr || !IsPresent(i))
            continue;
        const D3DXVECTOR4 p = BonePoint(*b);
        float a = 0.0f;
        // Pads out of the sweep's reach pass. Within reach the angle must lie from -80 to 45
        // degrees, so a pad at 1.0 is refused although the sweep breaks pads only above 1.047.
        if (SweepAngle(*boss, *bone6, p, &a) && (a < kSafeFrom || a > kSafeTo))
            continue;
        if (!WithinAngle(*player, p, maxAngle))
            continue;
        const float d = HorizontalDistance(p, player->centre);
        // The horizontal minimum of 5 rules out a pad right under or over the player.
        if (d > *best || d < kNearest || std::fabs(HeightInFrame(*player, p)) > kMostHeight)
            continue;
        *best = d;
        *out = p;
        LastPad = static_cast<std::uint32_t>(i);
        accepted = 1;
    }
    return accepted;
}

// ---- gm055f

const char* gm055f::AppearingMotion() const
{
    return variant == 1 ? "gm055f.dat\\gm055f_002.mot" : "gm055f.dat\\gm055f_001.mot";
}

const char* gm055f::IdleMotion() const
{
    return variant == 1 ? "gm055f.dat\\gm055f_003.mot" : "gm055f.dat\\gm055f_000.mot";
}

void gm055f::PreUpdate()
{
    if ((GameFlags::Word(kStopWord).load() & kStopBit) == 0)
        SearchWhenStoodOn(true);
}

int gm055f::FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return 0;
    int accepted = 0;
    for (int i = 0; i < kPads; ++i) {
        const cModelNode* b = PadBone(static_cast<std::uint32_t>(i));
        if (b == nullptr)
            continue;
        D3DXVECTOR4 p = BonePoint(*b);
        if (!WithinAngle(*player, p, maxAngle))
            continue;
        // 4.5 back toward the player: the heading to the pad in the player's
        // frame, turned out of it by the player's rotation matrix.
        const float heading = player->GetAngleToPos(p);
        D3DXMATRIX turn;
        D3DXMatrixRotationY(&turn, heading);
        D3DXMatrixMultiply(&turn, &turn, &player->RotationMatrix());
        const D3DXVECTOR3 back(0.0f, 0.0f, -kShort);
        D3DXVECTOR3 step;
        D3DXVec3TransformNormal(&step, &back, &turn);
        p = D3DXVECTOR4(p.x + step.x, p.y + step.y, p.z + step.z, 1.0f);
        // Measured to the shifted point, while the angle test used the pad itself. For an upright
        // player a pad 9 away gives 4.5 and is refused as too near; it has to be at least 9.5
        // away.
        const float d = HorizontalDistance(p, player->centre);
        if (d > *best || d < kNearest || std::fabs(HeightInFrame(*player, p)) > kMostHeight)
            continue;
        *best = d;
        *out = p;
        LastPad = static_cast<std::uint32_t>(i);
        accepted = 1;
    }
    return accepted;
}

// ---- gm056c

int gm056c::FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle)
{
    cGameObj* player = gPlayer;
    const cModelNode* b = PadBone(0);
    if (player == nullptr || b == nullptr)
        return 0;
    const D3DXVECTOR4 p = BonePoint(*b);
    if (!WithinAngle(*player, p, maxAngle))
        return 0;
    // Uses the full distance, height included, where the other two classes compare only the
    // horizontal one.
    const float d = std::sqrt(Distance2(p, player->centre));
    if (d > *best || d < kNearest)
        return 0;
    const float below = HeightInFrame(*player, p);
    const float across = HorizontalDistance(p, player->centre);
    // Refuses a pad more than 30 degrees below the player. At 10 across, 5 below gives 0.464 and
    // passes, 6 below gives 0.540 and fails. A pad above gives a negative value and always passes
    // this test.
    if (-std::atan2(below, across) > kMostBelow)
        return 0;
    *best = d;
    *out = p;
    LastPad = 0;
    return 1;
}
