/*
 * Runs a breakable object made of many mesh parts through three actions: idle, where hits wear it
 * down, break, which plays its motions step by step, and recover, which leads back to idle.
 * CheckHits and OnHit turn struck volumes into damage and start the break. Update measures the
 * player, refreshes glow and camera, runs the current action and then passes the outcome to the
 * spawned children and the collision mesh. PostUpdate shifts single bones on top of the finished
 * matrices. BrFlags, the state bits, breaking and breakCountdown carry the state between these
 * stages.
 */
#include "gimmick/base/cBrPartsObj.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using BrActions = ObjActionTable<cBrPartsObj, cBrPartsObj::kActionCount, eActionGuard::kNoGuard>;

constexpr std::uint32_t kIdGm01b6 = 0x501b6, kIdGm01b7 = 0x501b7, kIdGm01ba = 0x501ba;
// Squared distances of 13, 16 and 50 units, compared with Hw::DistanceSq so that no root is
// needed.
constexpr float kNearRangeSq = 169.0f, kSlopeRangeSq = 256.0f, kHitRangeSq = 2500.0f;
constexpr float kProximityRange = 8.0f;
constexpr float kHitEffectWait = 150.0f;
constexpr float kLoopStopFrames = 120.0f, kPartEndFrames = 30.0f;
constexpr int kCueFull = 1, kCueHigh = 2, kCueMid = 3, kCueLow = 0, kCueSettle = 5, kCueDone = 6, kCueBump = 8;
constexpr int kCueLoopStart = 9, kCueLoop = 10;
constexpr int kEffectBroken = 0, kEffectNear = 1, kEffectPart = 2, kEffectBreak = 50, kEffectHit = 51;
constexpr int kKeyNear = 20, kKeyCrack = 9;
constexpr float kRecoverStep = 0.16f;
constexpr float kIdleRegenFrames = 40.0f;
constexpr int kRegenHp = 4;
constexpr float kChildRadius = 15.0f, kChildWeight = 9999990.0f;
constexpr std::uint32_t kChildHitMode = 0x10006;
// Object state bits of the break: hidden, colliding.
constexpr std::uint32_t kStateHidden = 0x1;
// App word values from which the motion keeps its own speed.
constexpr std::uint32_t kAppHoldsMotion = 0x40000000;
// kProbeRangeSq is 0.8 squared. kMinPartHeight is measured in the object's own space, not in the
// world.
constexpr float kMaxSway = 2.0f, kMinPartHeight = 0.3f, kProbeRangeSq = 0.64f;

float LengthSq3(const D3DXVECTOR4& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// A decayed offset this small is at rest (no denormals frame after frame).
constexpr float kRestSq = 1e-12f;

// Leaves w alone, because in a part's offset it is a separate strength that PushParts decays by
// itself. The snap to exact zero is what lets the rest test in PushParts succeed.
void Decay(D3DXVECTOR4& v, float k)
{
    v.x *= k, v.y *= k, v.z *= k;
    if (LengthSq3(v) < kRestSq)
        v.x = v.y = v.z = 0.0f;
}

} // namespace

// ---- life

int cBrPartsObj::Init()
{
    // Cleared ahead of the model check, so CheckHits and SetHitsOff find an empty list even when
    // Init fails.
    hitList = nullptr;
    hitCount = 0;
    breaking = 0;
    hitList2 = nullptr;
    if (GimmickInitModel() == 0)
        return 0;
    // FindMotion builds its file names from motionName, so this has to come before PlayMotion
    // below.
    SetMotionName(GetName());
    mesh = CreateCollisionFromPack(0, -1, 1);
    Setup();
    SetMeshFlag(0x10, 1);
    SetHp(kMaxHp, kMaxHp);
    MakeTargetable();
    ResetCameraSettings();
    for (cObjRef& c : children)
        c.Clear();
    // Each part starts with an offset one unit up, which then decays away. The w already stored is
    // kept.
    for (int i = 0; i < ValidParts(); ++i)
        partPhysics[i].offset = D3DXVECTOR4(0.0f, 1.0f, 0.0f, partPhysics[i].offset.w);
    hpRatio = 1.0f;
    glowThreshold = -1;
    endDelay = 0.0f;
    ShowIntact();
    PlayMotion(0x000);
    UpdateMatrices();
    SetCenterBone(-1);
    return 1;
}

// Spawns the children at childOffsets turned into world space. The first failed creation ends the
// loop and leaves the later references as they were; UpdateChildren does nothing while the first
// one is empty.
void cBrPartsObj::CreateChildren()
{
    if ((BrFlags & kBrNoChildren) != 0)
        return;
    for (int i = 0; i < kChildren; ++i) {
        ObjSpawnInfo s;
        s.Init();
        s.position = ToWorld(childOffsets[i]);
        cObj* c = ObjManager::Create(kChildId, &s, ObjManager::kCategoryAsTable);
        if (c == nullptr)
            break;
        children[i].Set(c);
        auto* owner = dynamic_cast<cGameObj*>(c);
        // The capsule needs the child's hitOwner, so a child gets one only if it has a cObjHit
        // member and is also a cGameObj.
        if (auto* h = static_cast<cObjHit*>(ObjClassMember(*c, ObjMem::ObjHit, 0)); h != nullptr && owner != nullptr) {
            h->SetCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kChildRadius, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), -1,
                          &owner->hitOwner, 0, kChildHitMode);
            h->weight = kChildWeight;
        }
        c->Position() = s.position;
    }
}

void cBrPartsObj::ReleaseChildren()
{
    for (cObjRef& c : children)
        ReleaseChild(c);
}

// The loop sound belongs to this object and has to be stopped here. Zero in loopSound means that
// no loop is running, which StartLoopSe relies on.
void cBrPartsObj::Release()
{
    ReleaseChildren();
    if (loopSound != 0)
        ObjSoundStop(loopSound, kLoopStopFrames);
    loopSound = 0;
    cGimmickObj::Release();
}

// ---- the frame

void cBrPartsObj::Update()
{
    // The entries stand in the order of the action numbers: idle, break, recover.
    static constexpr BrActions::Handler kTable[kActionCount] = {&cBrPartsObj::ExecIdle, &cBrPartsObj::ExecBreak,
                                                                &cBrPartsObj::ExecRecover};
    cGameObj* player = gPlayer;
    // Without a player the whole frame is skipped: no action runs, no timer moves and the matrices
    // stay as they were.
    if (player == nullptr)
        return;
    // ExecBreak raises this again, so after Update it is set only if the break action ran in this
    // frame.
    physicsActive = 0;
    timeScale = timeScaleHandle.GetScale();
    hitEffectCooldown = std::max(0.0f, hitEffectCooldown - timeScale);
    const float a = childOffsets[0].z;
    // The point slides from the first child's z to -14 as breakCountdown falls from 10 to 0. With
    // a starting z of 2 and a countdown of 5, it is 2 + 5 * -1.6 = -6.
    const D3DXVECTOR4 nearLocal(childOffsets[0].x, childOffsets[0].y, a + (10.0f - breakCountdown) * ((-14.0f - a) * 0.1f),
                                1.0f);
    const D3DXVECTOR4 nearPoint = ToWorld(nearLocal);
    if (Hw::DistanceSq(player->Position(), nearPoint) < kNearRangeSq)
        BrFlags |= kBrPlayerNear;
    else
        BrFlags &= ~kBrPlayerNear;
    const int threshold = GlowThreshold(hp);
    UpdatePartGlow(threshold);
    UpdateCrackScroll(threshold);
    UpdateCamera();
    BrActions::RunEntry(*this, kTable);
    // Has to follow the action, since ExecBreak sets breaking, step and breakCountdown, which
    // decide what the children are told.
    UpdateChildren(nearPoint);
    if (TestStateBits(kStateHidden) != 0)
        Deactivate();
    else
        Activate();
    // Puts the motion back to the plain time scale after the action. A speed chosen by
    // BreakMotionSpeed therefore counts only for the StepMotion calls of the same frame, unless
    // the app word has reached kAppHoldsMotion.
    if (GameFlags::Get(ObjFlags::kAppWord) < kAppHoldsMotion)
        motion.SetSpeed(timeScale);
    // Mind the sense of the bit: a set kStateCollide turns the collision mesh off, and a clear one
    // turns it on.
    if (TestStateBits(kStateCollide) != 0)
        MeshOff();
    else
        MeshOn();
    UpdateMatrices();
}

// Gives the highest part order that should glow. Above kGlowHp it is -1; below that it grows as
// hit points fall, along a sine curve, until 0 hit points give the full partCount. UpdatePartGlow
// heats parts whose order is not above this value.
int cBrPartsObj::GlowThreshold(int hitPoints) const
{
    if (hitPoints > kGlowHp)
        return -1;
    const float n = static_cast<float>(partCount);
    return static_cast<int>(partCount) - static_cast<int>(std::trunc(std::sin(hitPoints * 0.0006451613f) * n));
}

// While the object is breaking, slow motion is off and the player is outside the near range, the
// children are told they are pushable and the first one follows the near point. In other cases
// they are told 0 and the first gets its plain offset.
void cBrPartsObj::UpdateChildren(const D3DXVECTOR4& nearPoint)
{
    if ((BrFlags & kBrNoChildren) != 0)
        return;
    cObj* first = children[0].Get();
    if (first == nullptr)
        return;
    // The countdown runs only in the settle stage, step 5 of the break, so the near point stands
    // still through the earlier steps.
    if (step > 4 && breakCountdown > 0.0f && action == kActionBreak)
        breakCountdown = std::max(0.0f, breakCountdown - timeScale);
    if (breaking != 0 && SlowMotionManager::IsRunning() == 0 && (BrFlags & kBrPlayerNear) == 0) {
        TellChildren(1, nearPoint);
        cGameObj* player = gPlayer;
        // The player tests its slope start from its own queue.
        if (player != nullptr && Hw::DistanceSq(player->centre, nearPoint) < kSlopeRangeSq)
            ObjCommandQueue::Push(player, kCommandSlopeStart, 1);
        return;
    }
    TellChildren(0, childOffsets[0]);
}

// Sends commands only for what changed since the last call. The pushable state goes to all
// children, the position only to the first.
void cBrPartsObj::TellChildren(int pushed, const D3DXVECTOR4& firstAt)
{
    // Read before childrenPushed is overwritten. On the first call the position must be sent even
    // if it happens to equal what firstChildAt holds.
    const bool told = childrenPushed != -1;
    if (pushed != childrenPushed) {
        for (cObjRef& c : children)
            ObjCommandQueue::PushNextFrame(c.Get(), PropCommands::kPushable, pushed);
        childrenPushed = pushed;
    }
    const D3DXVECTOR4& was = firstChildAt;
    if (!told || firstAt.x != was.x || firstAt.y != was.y || firstAt.z != was.z) {
        cObj* first = children[0].Get();
        ObjCommandQueue::PushNextFrame(first, PropCommands::kPlaceX, PlayerCommandFloat(firstAt.x));
        ObjCommandQueue::PushNextFrame(first, PropCommands::kPlaceY, PlayerCommandFloat(firstAt.y));
        ObjCommandQueue::PushNextFrame(first, PropCommands::kPlaceZ, PlayerCommandFloat(firstAt.z));
        firstChildAt = firstAt;
    }
}

// The request is withdrawn at the start and raised again only if the conditions hold, so it never
// outlives the frame that justified it.
void cBrPartsObj::UpdateCamera()
{
    cameraRequest.on = 0;
    cGameObj* player = gPlayer;
    if ((BrFlags & kBrCameraOff) != 0 || player == nullptr)
        return;
    const D3DXVECTOR4 local = ToLocal(player->Position());
    // Normally the player has to be at least 0.2 in front of the object. During the break he may
    // be up to 2 units behind its plane and still keep the camera.
    const float front = breaking != 0 ? -2.0f : 0.2f;
    D3DXVECTOR4 look = ToWorld(D3DXVECTOR4(cameraLook.x, cameraLook.y, cameraLook.z, 1.0f));
    if (local.z < front || Hw::DistanceSq(player->Position(), look) > cameraZone * cameraZone)
        return;
    cameraRequest.on = 1;
    cameraRequest.serial = serial;
    cameraRequest.target = ToWorld(cameraEye);
    cameraRequest.distance = cameraDistance;
    cameraRequest.distanceSpeed = cameraDistanceSpeed;
    cameraRequest.pitch = cameraPitch;
    cameraRequest.height = cameraHeight;
    CameraObjectRequests::AskTakeover(cameraRequest);
}

// ---- glow and colour

int ColorMeshSet(cModel& model, int set, float level)
{
    // Colours the meshes whose name contains the set's tag, such as BR00_ for set 0, and returns
    // how many it found. Level 0 gives plain 1, 1, 1 and level 1 the hottest colour 8, 4.8, 3;
    // alpha is taken over from the mesh.
    char tag[16];
    std::snprintf(tag, sizeof tag, "BR%02d_", set);
    const float cool = 1.0f - level;
    const float r = 8.0f * level + cool, g = 4.8f * level + cool, b = 3.0f * level + cool;
    int n = 0;
    for (int i = 0; i < model.GetMeshCount(); ++i) {
        cModelMesh* m = model.GetMesh(i);
        if (m == nullptr || std::strstr(m->GetNameText(), tag) == nullptr)
            continue;
        const cMeshDrawState* d = m->DrawState();
        m->SetColor(r, g, b, d != nullptr ? d->colour[3] : 1.0f);
        ++n;
    }
    return n;
}

int cBrPartsObj::ColorGroup(int group, float heat) { return ColorMeshSet(*this, group, heat); }

// Moves each part's glow a little towards hot or cool and writes the colour to its mesh. Here 1
// means cool and lower values mean hotter, the reverse of the level that ColorMeshSet takes.
void cBrPartsObj::UpdatePartGlow(int threshold)
{
    glowThreshold = threshold;
    if (CanGlow() == 0)
        return;
    const bool broken = (BrFlags & kBrBroken) != 0;
    // At time scale 1 a broken part moves 0.04 a frame and takes 10 frames from 1 to its limit of
    // 0.6. An intact part moves 0.008 and takes 25 frames to reach 0.8.
    const float stepSize = timeScale * 2.0f * (broken ? 0.02f : 0.004f);
    const float low = broken ? 0.6f : 0.8f;
    for (int i = 0; i < ValidParts(); ++i) {
        cBrPartRecord& p = partRecords[i];
        if (p.mesh == nullptr)
            continue;
        // With a glow of 0.8 the heat is 0.2, so red becomes 8 * 0.2 + 0.8 = 2.4.
        p.glow += p.order > threshold ? stepSize : -stepSize;
        p.glow = std::clamp(p.glow, low, 1.0f);
        const float heat = 1.0f - p.glow;
        const cMeshDrawState* d = p.mesh->DrawState();
        const float cool = 1.0f - heat;
        const float r = 8.0f * heat + cool, g = 4.8f * heat + cool, b = 3.0f * heat + cool;
        const float a = d != nullptr ? d->colour[3] : 1.0f;
        // Writing what the mesh holds, whole and packed, changes nothing.
        // (Compared one by one: a colour on the stack read back whole
        // would wait on its four stores.)
        const auto same = [](float x, float y) {
            return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
        };
        // Both the remembered colour and the mesh's present one must match. If ColorGroup has
        // recoloured the mesh in between, the test fails and the part's own colour is written
        // again.
        if (d != nullptr && p.glowWritten && same(r, p.glowColour[0]) && same(g, p.glowColour[1]) &&
            same(b, p.glowColour[2]) && same(a, p.glowColour[3]) && same(d->colour[0], r) && same(d->colour[1], g) &&
            same(d->colour[2], b) && d->packedColour == p.glowPacked)
            continue;
        p.mesh->SetColor(r, g, b, a);
        if (d != nullptr) {
            p.glowColour[0] = r;
            p.glowColour[1] = g;
            p.glowColour[2] = b;
            p.glowColour[3] = a;
            p.glowPacked = d->packedColour;
            p.glowWritten = true;
        }
    }
}

// Slides the first value of the second texture pair towards a target set by the damage, by at most
// 0.02 a call. The clamp against the target in both directions keeps it from swinging around it.
void cBrPartsObj::UpdateCrackScroll(int threshold)
{
    if (CanGlow() == 0 || (BrFlags & kBrBroken) == 0)
        return;
    // With 40 parts, a threshold of 14 gives 28 / 28 + 0.5 = 1.5, and from 21 on the cap of 2
    // holds.
    const float target =
        threshold == 0 ? 0.0f
                       : std::min(2.0f, 2.0f * static_cast<float>(threshold) / (0.7f * static_cast<float>(partCount)) + 0.5f);
    for (int i = 0; i < ValidParts(); ++i) {
        cModelMesh* m = partRecords[i].mesh;
        const cMeshDrawState* d = m != nullptr ? m->DrawState() : nullptr;
        if (d == nullptr)
            continue;
        float u = d->uv2[0];
        u = u < target ? std::min(target, u + 0.02f) : std::max(target, u - 0.02f);
        m->SetUvPair2(u, d->uv2[1]);
    }
}

// Drops the mesh pointers and orders along with the glow, so BindParts has to run again before the
// parts can be coloured.
void cBrPartsObj::ResetPartRecords()
{
    for (int i = 0; i < ValidParts(); ++i)
        partRecords[i] = cBrPartRecord{};
}

// A value of 1 is fully cool. Parts without a mesh are passed over.
void cBrPartsObj::SetPartGlow(float value)
{
    for (int i = 0; i < ValidParts(); ++i)
        if (partRecords[i].mesh != nullptr)
            partRecords[i].glow = value;
}

// Ties part i to the mesh named after group and index, for example BR00_007 for part 7 of group 0.
// OrderTable must hold an entry for every valid part. A name that isn't found leaves a null mesh,
// which the loops over the records test for.
void cBrPartsObj::BindParts(int group)
{
    const std::int32_t* order = OrderTable();
    for (int i = 0; i < ValidParts(); ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "BR%02d_%03d", group, i);
        partRecords[i].mesh = FindMesh(name);
        partRecords[i].order = order[i];
    }
}

// Both texture values start at 1; UpdateCrackScroll moves the first one from there.
void cBrPartsObj::BindBrokenParts()
{
    BindParts(0);
    for (int i = 0; i < ValidParts(); ++i)
        if (cModelMesh* m = partRecords[i].mesh)
            m->SetUvPair2(1.0f, 1.0f);
}

void cBrPartsObj::ShowIntact()
{
    // Hiding comes first, or the meshes of the broken set would stay visible beside the intact
    // ones.
    HideAllMeshes();
    ShowMeshesByName("BR01_");
    BindIntactParts();
    ShowMeshesByName("polymsh");
    ShowMeshesByName("OFF");
}

void cBrPartsObj::ShowBroken()
{
    HideAllMeshes();
    ShowMeshesByName("BR00_");
    BindBrokenParts();
}

void cBrPartsObj::ApplyBrokenState()
{
    // Old effects under key 0 are ended before the broken effect starts, since that one uses key 0
    // too and would otherwise be ended with them.
    if (effectBank != 0)
        EspManager::EndByKey(kPartEndFrames, 0, this, 0);
    if ((BrFlags & kBrBroken) != 0) {
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kEffectBroken, &timeScaleHandle, this, 0, this, 0);
        ShowBroken();
    } else {
        ShowIntact();
    }
}

// ---- motions, cues and effects

MotFile cBrPartsObj::FindMotion(int n) const
{
    // Motion 0x100 becomes the motion name followed by _100.mot. The mask keeps the number to
    // three hex digits. A member the pack lacks gives an empty motion.
    char name[32];
    std::snprintf(name, sizeof name, "%s_%03x.mot", motionName, static_cast<unsigned>(n) & 0xfffu);
    std::uint32_t size = 0;
    void* data = ownPack.FindByName(name, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

void cBrPartsObj::SetMotionName(const char* text)
{
    std::snprintf(motionName, sizeof motionName, "%s", text != nullptr ? text : "");
}

// If the motion is missing, the one already playing goes on, and later StepMotion calls report on
// that one.
void cBrPartsObj::PlayMotion(int n)
{
    const MotFile mot = FindMotion(n);
    if (mot)
        motion.Play(mot, 0.0f, 0.0f, 1.0f, 0, 0);
}

int cBrPartsObj::StepMotion()
{
    return motion.Update();
}

// lastCue and cuesPlayed change only when a cue is really sent, so a silent object leaves both
// untouched.
void cBrPartsObj::PlaySe(int cue)
{
    if ((BrFlags & kBrSilent) != 0)
        return;
    lastCue = cue;
    ++cuesPlayed;
    ObjSoundPlaySeOnObject(GetName(), cue, this, -1);
}

// The loop cue does not go through PlaySe, because its handle is needed to stop it later. A loop
// that is already running is not started twice.
void cBrPartsObj::StartLoopSe()
{
    if ((BrFlags & kBrSilent) != 0 || loopSound != 0)
        return;
    PlaySe(kCueLoopStart);
    ++cuesPlayed;
    lastCue = kCueLoop;
    loopSound = ObjSoundPlaySeOnObject(GetName(), kCueLoop, this, -1);
}

void cBrPartsObj::StartPartEffects()
{
    if (effectBank == 0)
        return;
    for (int i = 0; i < ValidParts(); ++i)
        EspManager::CallEffectOnHandle(&partEffects[i], effectBank, kEffectPart, &timeScaleHandle, this, 0, this, 0);
}

void cBrPartsObj::EndPartEffects()
{
    for (int i = 0; i < ValidParts(); ++i)
        partEffects[i].EndAll(kPartEndFrames, 0);
}

// ---- hits

void cBrPartsObj::SetHitsOff(int off)
{
    for (int i = 0; i < hitCount && hitList != nullptr; ++i) {
        if (off != 0)
            hitList[i].flags |= cDmgWk::kFlagExcluded;
        else
            hitList[i].flags &= ~cDmgWk::kFlagExcluded;
    }
}

void cBrPartsObj::MakeTargetable()
{
    // fetch_or returns the old flags, so the object joins the target list only if the bit was
    // clear. OnHit and ExecRecover later change just the bit and leave the list alone.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnExclusion = 0;
    lockOnBone = -1;
    aimFloatC = 1.2f;
}

// Handles at most one struck volume per call; others that are struck wait for a later call. Hits
// are passed over while the player stands on the object, is behind it or is more than 50 units
// away.
void cBrPartsObj::CheckHits()
{
    BrFlags &= ~kBrStruck;
    if (hp <= 0 || hitList == nullptr)
        return;
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    if (mesh != nullptr && player->IsOnObject(this) != 0)
        return;
    const D3DXVECTOR4 local = ToLocal(player->Position());
    if (local.z < 0.0f || Hw::DistanceSq(player->Position(), Position()) > kHitRangeSq)
        return;
    for (int i = 0; i < hitCount; ++i) {
        cDmgWk& v = hitList[i];
        if (v.hit == 0 && v.IsHit() == 0)
            continue;
        v.hit = 0;
        BrFlags |= kBrStruck;
        if (OnHit(v) != 0 && TestStateBits(kStateInert) == 0) {
            // OnHit has refilled hp by the time it returns nonzero, so the hp test at the top
            // would let further hits in during the break.
            BeginBreak();
            DisableHits();
        }
        idleTime = 0.0f;
        return;
    }
}

// Applies one hit and returns 1 only if it broke the object. A hit from behind is recorded in
// HitFromBehind but does no damage and plays no cue.
int cBrPartsObj::OnHit(cDmgWk& hit)
{
    const D3DXMATRIX* by = hit.attacker != nullptr ? hit.attacker->GetBoneMatrix(-1) : nullptr;
    attackerPosition = by != nullptr ? D3DXVECTOR4(by->_41, by->_42, by->_43, 1.0f) : Position();
    hitPoint = hit.contact;
    HitFromBehind = ToLocal(attackerPosition).z < 0.0f ? 1 : 0;
    if (HitFromBehind != 0)
        return 0;
    const int kind = hit.attackType;
    const bool noDamage = kind == 0 || kind == 1 || (kind >= 4 && kind <= 7);
    if (!noDamage) {
        if (TestStateBits(kStateInert) == 0)
            ApplyDamage(hit.power, 0, 0);
        hpRatio = hp > 0 && maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
        // The cue follows the remaining life in twentieths. With maxHp 1000 the unit is 50: 500
        // left gives kCueHigh, 300 gives kCueMid and 200 gives kCueLow. Full life after the hit
        // gives kCueFull.
        const int d = maxHp / 20;
        int cue = kCueLow;
        if (hp == maxHp)
            cue = kCueFull;
        else if (hp > 9 * d)
            cue = kCueHigh;
        else if (hp > 4 * d)
            cue = kCueMid;
        PlaySe(cue);
        if ((BrFlags & kBrBroken) == 0 && hitEffectCooldown <= 0.0f && effectBank != 0) {
            EspManager::CallEffectOnObject(effectBank, kEffectHit, &timeScaleHandle, this, 0, this, 0);
            hitEffectCooldown = kHitEffectWait;
        }
    }
    cGameObj* player = gPlayer;
    // Only the player's own hits cause a hit stop, and the object freezes for the length that
    // ApplyHitStop returns.
    if (player != nullptr && hit.attacker == &player->hitOwner)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(kind), false)));
    if (hp > 0)
        return 0;
    // Life is refilled at the moment of breaking, so from here hpRatio, not hp, shows how far the
    // recovery has come.
    SetHp(kMaxHp, kMaxHp);
    ColorGroup(0, 1.0f);
    SetPartGlow(1.0f);
    // The switch to the broken meshes happens on the first break only. ExecRecover leaves
    // kBrBroken set, so an object that has recovered keeps its cracked look.
    if ((BrFlags & kBrBroken) == 0) {
        BrFlags |= kBrBroken;
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kEffectBreak, &timeScaleHandle, this, 0, this, 0);
        ApplyBrokenState();
    }
    flags.fetch_and(~kFlagTargetable);
    EspManager::EndByKey(1.0f, kKeyNear, this, 0);
    if (loopSound != 0)
        ObjSoundStop(loopSound, kLoopStopFrames);
    loopSound = 0;
    for (int key = 10; key <= 15; ++key)
        EspManager::KillByKey(key, this, 0);
    EspManager::EndByKey(2.0f, kKeyCrack, this, 0);
    HwDebugPrint("[%s] broken\n", GetName());
    return 1;
}

// ---- actions

void cBrPartsObj::ExecIdle()
{
    if (step == 0) {
        step = 1;
        // Brings meshes and effects in line with kBrBroken each time the idle action is entered.
        if ((BrFlags & kBrBroken) != 0)
            ApplyBrokenState();
    }
    idleTime += timeScale;
    // CheckHits sets idleTime back to 0 on a hit. After more than 40 frames at normal speed
    // without one, 4 hit points return per call, up to maxHp.
    if (idleTime > kIdleRegenFrames)
        hp = std::min(maxHp, hp + kRegenHp);
    UpdateProximityEffect();
    StepMotion();
}

// kBrNearEffect remembers that the effect is on, so the effect and the loop start once when the
// player comes within 8 units in front, and end once when he leaves.
void cBrPartsObj::UpdateProximityEffect()
{
    if (effectBank == 0)
        return;
    cGameObj* player = gPlayer;
    const bool near = player != nullptr && ToLocal(player->Position()).z >= 0.2f &&
                      Hw::DistanceSq(player->Position(), centre) <= kProximityRange * kProximityRange;
    if (near) {
        if ((BrFlags & kBrNearEffect) == 0) {
            EspManager::CallEffectOnObject(effectBank, kEffectNear, &timeScaleHandle, this, kKeyNear, this, 0);
            StartLoopSe();
            BrFlags |= kBrNearEffect;
        }
    } else if ((BrFlags & kBrNearEffect) != 0) {
        EspManager::EndByKey(60.0f, kKeyNear, this, 0);
        if (loopSound != 0)
            ObjSoundStop(loopSound, kLoopStopFrames);
        loopSound = 0;
        BrFlags &= ~kBrNearEffect;
    }
}

// A negative result means that the motion keeps the speed it has. Most objects run the first 15
// frames of the break at double speed, or six times the time scale in slow motion; the three ids
// named here have rules of their own.
float cBrPartsObj::BreakMotionSpeed()
{
    const bool slow = SlowMotionManager::IsRunning() != 0;
    if (objId == kIdGm01ba)
        return -1.0f;
    if (objId == kIdGm01b6 || objId == kIdGm01b7) {
        if (!slow)
            return -1.0f;
        return (step == 3 ? 1.0f : 4.0f) * timeScale;
    }
    if (step <= 1 && motion.GetFrame() < 15.0f)
        return (slow ? 6.0f : 2.0f) * timeScale;
    return -1.0f;
}

void cBrPartsObj::PlayBreakMotion()
{
    PlayMotion(0x100);
    // The flag is cleared for the rest of this frame only, because Update measures the distance
    // again in the next one.
    BrFlags &= ~kBrPlayerNear;
    breaking = 1;
    ColorGroup(0, 1.0f);
}

// Ends the wait in step 3. With kBrWaitPlayerLeaves the player must be more than 3 units from the
// object's plane, on either side, and a missing player counts as gone. Otherwise the motion has to
// finish, and endDelay then runs out on top of it.
int cBrPartsObj::IsBreakPauseOver()
{
    if ((BrFlags & kBrWaitPlayerLeaves) != 0) {
        cGameObj* player = gPlayer;
        const float z = player != nullptr ? ToLocal(player->Position()).z : 100.0f;
        return z < -3.0f || z > 3.0f ? 1 : 0;
    }
    if (StepMotion() == 0)
        return 0;
    endDelay -= timeScale;
    return endDelay <= 0.0f ? 1 : 0;
}

// When the collapse is skipped, the break motion stays current and the wait in step 3 keeps
// stepping that one.
void cBrPartsObj::PlayCollapseMotion()
{
    if ((BrFlags & kBrSkipCollapse) == 0)
        PlayMotion(0x200);
}

void cBrPartsObj::PlaySettleMotion()
{
    PlayMotion(0x300);
    PlaySe(kCueSettle);
}

// The steps are separate tests rather than a switch, so a step that finishes hands over to the
// next within the same frame. A step that is still waiting returns and is tried again in the next
// frame.
void cBrPartsObj::ExecBreak()
{
    const float speed = BreakMotionSpeed();
    if (speed >= 0.0f)
        motion.SetSpeed(speed);
    EnableCollision();
    physicsActive = 1;
    if (step == 0) {
        StartPartEffects();
        PlayBreakMotion();
        breakCountdown = 10.0f;
        step = 1;
    }
    if (step == 1) {
        // From frame 2 of the motion the bit makes Update switch the collision mesh off, which
        // opens the way through. It is cleared again at the end of step 5.
        if (motion.GetFrame() >= 2.0f)
            SetStateBits(kStateCollide);
        if (StepMotion() == 0)
            return;
        step = 2;
    }
    if (step == 2) {
        EndPartEffects();
        PlayCollapseMotion();
        step = 3;
    }
    if (step == 3) {
        if (IsBreakPauseOver() == 0)
            return;
        step = 4;
    }
    if (step == 4) {
        PlaySettleMotion();
        step = 5;
    }
    if (step == 5) {
        if (SlowMotionManager::IsRunning() != 0)
            SetStateBits(kStateCollide);
        if (StepMotion() == 0)
            return;
        breaking = 0;
        SetAction(kModeNormal, kActionRecover, 0, 0);
        DisableHits();
        ClearStateBits(kStateCollide);
        PlaySe(kCueDone);
        cGameObj* player = gPlayer;
        // With spawn word 1 the object goes inert once the player has changed sides. Struck from
        // the front, HitFromBehind is 0; a player now at z -1 is on side 1, so the two differ, and
        // OnHit applies no more damage.
        if (spawnWordA == 1 && player != nullptr) {
            const int playerSide = ToLocal(player->Position()).z >= 0.0f ? 0 : 1;
            if (playerSide != HitFromBehind)
                SetStateBits(kStateInert);
        }
        DisableCollision();
        // Set here because UpdateFade leaves the alpha as it stands whenever kFlagCollision is
        // clear, and a half-faded value would remain.
        cModel::SetFadeAlpha(1.0f);
    }
}

// Uses hpRatio as a progress value. From 0 at time scale 1 it passes 1 on the seventh call (7 *
// 0.16 = 1.12), is clamped, and the object turns idle and targetable again.
void cBrPartsObj::ExecRecover()
{
    hpRatio += kRecoverStep * timeScale;
    if (hpRatio > 1.0f) {
        hpRatio = 1.0f;
        glowThreshold = -1;
        SetAction(kModeNormal, kActionIdle, 0, 0);
        flags.fetch_or(kFlagTargetable);
        HwDebugPrint("[%s] restored\n", GetName());
    }
    ColorGroupCool(hpRatio);
    StepMotion();
}

// ---- scripts

void cBrPartsObj::SetCameraTakeover(int on)
{
    if (on != 0)
        BrFlags &= ~kBrCameraOff;
    else
        BrFlags |= kBrCameraOff;
}

int cBrPartsObj::IsRecoveringNotNear() const
{
    return mode == kModeNormal && action == kActionRecover && step == 0 && (BrFlags & kBrPlayerNear) == 0 ? 1 : 0;
}

void cBrPartsObj::ResetCameraSettings()
{
    cameraDistance = 10.0f;
    cameraHeight = 2.0f;
    cameraZone = 4.0f;
    // This is -12 degrees in radians.
    cameraPitch = -0.20943952f;
    cameraDistanceSpeed = 0.25f;
    cameraLook = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
}

// ---- after the frame

void cBrPartsObj::PostUpdate()
{
    // The matrices are rebuilt first, because the two calls below write straight into the bones'
    // world positions and a later rebuild would wipe that out. The lasting part of the movement is
    // kept in partPhysics.
    UpdateMatrices();
    if (gPlayer == nullptr)
        return;
    PushParts();
    SwayParts();
}

// Knocks back the parts around the point of a frontal hit and lets them drift home. Offsets are in
// the object's space and are turned into world space before being added to the bone.
void cBrPartsObj::PushParts()
{
    if (CanSway() == 0)
        return;
    // At time scale 1 this keeps 0.9 of the value per frame; slower time makes the parts settle
    // more slowly.
    const float decay = 1.0f - 0.1f * timeScale;
    const bool pushed = (BrFlags & kBrStruck) != 0 && HitFromBehind == 0;
    const int parts = ValidParts();
    for (int i = 0; i < parts; ++i) {
        cModelNode* node = GetBoneAt(i);
        if (node == nullptr || IsSwayPart(node) == 0)
            continue;
        cBrPartPhysics& p = partPhysics[i];
        // At rest and not struck: the bone stays where the matrices put it.
        if (!pushed && p.offset.x == 0.0f && p.offset.y == 0.0f && p.offset.z == 0.0f && p.velocity.x == 0.0f &&
            p.velocity.y == 0.0f && p.velocity.z == 0.0f) {
            p.offset.w *= decay;
            continue;
        }
        const D3DXVECTOR4 bone(node->world._41, node->world._42, node->world._43, 1.0f);
        const float d = std::sqrt(Hw::DistanceSq(hitPoint, bone));
        if (pushed) {
            // Parts within 0.8 of the hit get the full push and those within 1.3 a weaker one. A
            // full push shows as -0.7 in its first frame. If SwayParts then finds nothing moving,
            // it clears the velocity, so the offset just shrinks from there.
            if (d < 0.8f) {
                p.velocity = D3DXVECTOR4(0.0f, 0.0f, -0.7f, 0.0f);
                p.offset.w += 1.0f;
            } else if (d < 1.3f) {
                p.velocity = D3DXVECTOR4(0.0f, 0.0f, -0.28f, 0.0f);
                p.offset.w += 0.4f;
            }
        }
        p.offset.x += p.velocity.x, p.offset.y += p.velocity.y, p.offset.z += p.velocity.z;
        D3DXVECTOR3 turned;
        const D3DXVECTOR3 o(p.offset.x, p.offset.y, p.offset.z);
        D3DXVec3TransformNormal(&turned, &o, &RotationMatrix());
        node->world._41 = bone.x + turned.x;
        node->world._42 = bone.y + turned.y;
        node->world._43 = bone.z + turned.z;
        p.offset.w *= decay;
        Decay(p.offset, decay);
        Decay(p.velocity, decay);
    }
}

// Lets the player shove hanging parts aside while the object breaks in slow motion. It uses the
// player without a test and relies on the one in PostUpdate.
void cBrPartsObj::SwayParts()
{
    if ((BrFlags & kBrNoSway) != 0 || partPhysics == nullptr)
        return;
    cGameObj* player = gPlayer;
    const D3DXVECTOR4& at = player->Position();
    const D3DXVECTOR4 probes[2] = {ToLocal(D3DXVECTOR4(at.x, at.y + 0.7f, at.z, 1.0f)),
                                   ToLocal(D3DXVECTOR4(at.x, at.y + 1.4f, at.z, 1.0f))};
    const bool moving = physicsActive != 0 && SlowMotionManager::IsRunning() != 0;
    const int parts = ValidParts();
    for (int i = 0; i < parts; ++i) {
        cModelNode* node = GetBoneAt(i);
        if (node == nullptr)
            continue;
        cBrPartPhysics& p = partPhysics[i];
        // Outside the slow-motion break the offsets only fade. The bones are not written here.
        if (!moving) {
            Decay(p.offset, 0.9f);
            p.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            continue;
        }
        const D3DXVECTOR4 boneLocal = ToLocal(D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f));
        {
            p.offset.x += p.velocity.x, p.offset.y += p.velocity.y, p.offset.z += p.velocity.z;
            p.velocity.x *= 0.9f, p.velocity.y *= 0.9f, p.velocity.z *= 0.9f;
            D3DXVECTOR4 point(boneLocal.x + p.offset.x, boneLocal.y + p.offset.y, boneLocal.z + p.offset.z, 1.0f);
            point.y = std::max(point.y, kMinPartHeight);
            for (const D3DXVECTOR4& probe : probes) {
                const D3DXVECTOR4 away(point.x - probe.x, point.y - probe.y, point.z - probe.z, 0.0f);
                const float d2 = LengthSq3(away);
                if (d2 >= kProbeRangeSq)
                    continue;
                // At the probe itself there is no way to push: no push.
                if (d2 > 0.0f) {
                    // Gives the push a fixed length of 0.1, directed away from the probe. For a
                    // gap of 0.3, 0, 0.4 the distance is 0.5 and k is 0.2, so the velocity becomes
                    // 0.06, 0, 0.08.
                    const float k = 0.1f / std::sqrt(d2);
                    p.velocity = D3DXVECTOR4(away.x * k, away.y * k, away.z * k, 0.0f);
                }
                // The bump cue sounds once per part and is held back until bumpCooldown has
                // dropped below 0. That timer runs only in frames where the parts are moving.
                if (p.bumped == 0) {
                    PlaySe(kCueBump);
                    p.bumpCooldown = 30.0f;
                    p.bumped = 1;
                }
            }
            p.bumpCooldown -= 1.0f;
            if (p.bumpCooldown < 0.0f)
                p.bumped = 0;
        }
        const float len2 = LengthSq3(p.offset);
        // Shortens the offset to 2 units without changing its direction; one of length 4 is
        // halved.
        if (len2 > kMaxSway * kMaxSway) {
            const float k = kMaxSway / std::sqrt(len2);
            p.offset.x *= k, p.offset.y *= k, p.offset.z *= k;
        }
        // The height limit applies to the drawn position only, so the stored offset may still
        // point lower.
        const D3DXVECTOR4 world = ToWorld(D3DXVECTOR4(boneLocal.x + p.offset.x, std::max(boneLocal.y + p.offset.y, kMinPartHeight),
                                                      boneLocal.z + p.offset.z, 1.0f));
        node->world._41 = world.x;
        node->world._42 = world.y;
        node->world._43 = world.z;
    }
}

// Does nothing while kFlagCollision is clear, and full opacity in the app word overrides the fade
// per mesh.
void cBrPartsObj::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kFullOpacity)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    UpdateOcclusionFadePerMesh();
}

// ---- helpers

int cBrPartsObj::ValidParts() const
{
    // Returns 0 if one of the three part arrays is missing, so loops bounded by it need no null
    // tests of their own. The cap protects against a partCount larger than kLargeParts.
    return partRecords != nullptr && partPhysics != nullptr && partEffects != nullptr
               ? static_cast<int>(std::min<std::uint32_t>(partCount, kLargeParts))
               : 0;
}

// Rotates, then adds the position. The w of the input is ignored and the result has w 1, so it is
// meant for points, not directions.
D3DXVECTOR4 cBrPartsObj::ToWorld(const D3DXVECTOR4& local) const
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 in(local.x, local.y, local.z);
    D3DXVec3TransformNormal(&out, &in, &RotationMatrix());
    const D3DXVECTOR4& at = const_cast<cBrPartsObj*>(this)->Position();
    return D3DXVECTOR4(at.x + out.x, at.y + out.y, at.z + out.z, 1.0f);
}

// The reverse of ToWorld: the position is taken off first, then the inverse rotation is applied. A
// positive z in the result means in front of the object.
D3DXVECTOR4 cBrPartsObj::ToLocal(const D3DXVECTOR4& world) const
{
    const D3DXVECTOR4& at = const_cast<cBrPartsObj*>(this)->Position();
    D3DXVECTOR3 out;
    const D3DXVECTOR3 in(world.x - at.x, world.y - at.y, world.z - at.z);
    D3DXVec3TransformNormal(&out, &in, &InverseRotationMatrix());
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}
