// gm0370 and gm0371: the platforms of the em0300 and em00d0 fights.

#include "gimmick/gm03/gm0370.h"

#include "obj/PropCommands.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/ColMeshManager.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "obj/ChildFanOut.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjFlags.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/cObjSeqEvents.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cstring>

namespace {

struct MotionRow {
    const char* a; // gm0370's file
    const char* b; // gm0371's (null: gm0370's for both)
    float blend;
    // Handed unchanged to the motion player. Rows 13 to 16 name the same files as rows 9 to 12 and
    // differ from them only in this value.
    std::uint32_t flags;
};

// Row n for number n; row 0 also serves the numbers above the table.
constexpr MotionRow kRows[gm0370::kLastMotion + 1] = {
    {"gm0370.dat\\gm0370_000.mot", "gm0371.dat\\gm0371_000.mot", 0.0f, 0},
    {"gm0370.dat\\gm0370_001.mot", "gm0371.dat\\gm0371_001.mot", 0.0f, 0},
    {"gm0370.dat\\gm0370_009.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_002.mot", "gm0371.dat\\gm0371_002.mot", 0.0f, 0},
    {"gm0370.dat\\gm0370_003.mot", "gm0371.dat\\gm0371_003.mot", 0.0f, 0},
    {"gm0370.dat\\gm0370_003.mot", "gm0371.dat\\gm0371_003.mot", 0.0f, 0},
    {"gm0370.dat\\gm0370_007.mot", nullptr, 0.0f, 0}, // 008 for an odd serial
    {"gm0370.dat\\gm0370_00a.mot", nullptr, 30.0f, 0},
    {"gm0370.dat\\gm0370_010.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_011.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_012.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_013.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_014.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_011.mot", nullptr, 0.0f, 2},
    {"gm0370.dat\\gm0370_012.mot", nullptr, 0.0f, 2},
    {"gm0370.dat\\gm0370_013.mot", nullptr, 0.0f, 2},
    {"gm0370.dat\\gm0370_014.mot", nullptr, 0.0f, 2},
    {"gm0370.dat\\gm0370_005.mot", nullptr, 0.0f, 0},
    {"gm0370.dat\\gm0370_006.mot", nullptr, 0.0f, 0},
};

// Replaces row 6 for odd serials under either id, since that row has no gm0371 file.
constexpr const char* kOddSerialRow6 = "gm0370.dat\\gm0370_008.mot";
constexpr float kSinkStart = 0.1f;
// Added to the sink speed per frame: at time scale 1 it climbs from 0.1 to the cap of 1.0 in about
// 90 frames.
constexpr float kSinkStep = 0.01f;
constexpr float kSinkMax = 1.0f;
constexpr float kSinkDelay = 90.0f;
constexpr float kRecovery = 7200.0f;
constexpr float kFallFrames = 3600.0f;
constexpr float kFallSpeed = 0.5f;
// A world height, not a distance below restHeight; both the fall and the sink stop here.
constexpr float kLowest = -300.0f;
// Fight over: out of the world.
constexpr float kDroppedHeight = -999999.9f;
constexpr std::uint32_t kBossId = 0x20300;
constexpr std::uint32_t kBossSoundOwner = 0x20300;
constexpr int kSinkSound = 110;
constexpr int kHurtType = 403;
constexpr float kHurtRadius = 15.0f;
// GameFlags word 6: every other object held.
constexpr std::uint32_t kHeldBit = 0x10000000u;
constexpr std::uint32_t kMeshFlagOff = 0x2;
constexpr float kOffFrames = 300.0f;
// Square of 70 units, compared with a squared distance so that no root is needed.
constexpr float kNearSq = 4900.0f;
constexpr float kPlayerFactor = 0.01f;
constexpr int kPaletteEvent = 55;
constexpr std::uint32_t kUnaddressed = 0x80000000u;

// Rows 8, 11, 15 and 16 start an effect of the boss's bank on the platform
// (effect, sub-variant or -1).
struct RowEffect {
    std::uint32_t row;
    int effect;
    int sub;
};
constexpr RowEffect kRowEffects[] = {{8, 50, -1}, {11, 53, 8}, {15, 58, 8}, {16, 54, -1}};
constexpr const char* kRow13Seq = "gm0370.dat\\gm0370_013_0.seq";

// The sunk platform's recovery runs only while the player is more than 30
// units away across the ground.
bool PlayerFarther(const cObj& platform)
{
    // With no player the answer is false, so the recovery timer stands still instead of running
    // out.
    if (gPlayer == nullptr)
        return false;
    const D3DXVECTOR4& p = const_cast<cObj&>(platform).Position();
    const float dx = gPlayer->centre.x - p.x;
    const float dz = gPlayer->centre.z - p.z;
    // Strictly more than 30 units: dx 18 and dz 24 give exactly 900, which still counts as near.
    // Height is left out, so a platform sunk far below the player is judged by ground distance
    // alone.
    return dx * dx + dz * dz > 900.0f;
}

} // namespace

// Fails for any id but the two platform ids, or when the model does not load. The spawn word then
// picks the start: 1 waits on motion 1 with a mesh, 3 and 4 play motions 17 and 18 without one, 2
// starts no motion, and the rest idle with a mesh.
int gm0370::Init()
{
    if (!IsPlatformId(objId) || InitModel() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* eff = FindFile("gm0370.dat\\gm0370.eff", &size))
        EspManager::RegisterBank(kIdA, "gm0370", eff, size);
    hold = 0;
    const bool parked = IsParked();
    auto makeMesh = [this] {
        mesh = CreateCollisionFromPack(0, -1, 1);
        // Attribute bit 0 starts cleared; the kCmdSetCollisionAttr0 command sets it later.
        if (mesh != nullptr)
            mesh->ClearAttrBitChain(0);
        SetMeshFlag20(1);
    };
    if (parked)
        SetMeshFlag10(1);
    if (spawnWordA == 1) {
        PlayMotion(1);
        makeMesh();
        hold = 1;
    } else if (spawnWordA == 3 || spawnWordA == 4) {
        PlayMotion(spawnWordA == 3 ? 17 : 18);
    } else if (!parked) {
        // Copies start a quarter apart by their serial: 0, half, a quarter,
        // three quarters.
        static constexpr float kPhase[4] = {0.0f, 0.5f, 0.25f, 0.75f};
        PlayMotion(0);
        const MotFile& idle = motion.GetMotion();
        // For example, serial 6 gives index 2 and a quarter, so a 200-frame idle starts at frame
        // 50.
        if (idle)
            motion.SetFrame(static_cast<float>(idle.FrameCount()) * kPhase[serial % 4u]);
        makeMesh();
    }
    HideAllMeshes();
    int parameter = variant;
    // Variant 0 spreads the looks by serial: serial 5 gives 2 and shows mesh 2, serial 3 gives 0
    // and shows mesh 0. Variants 1 and 3 both show mesh 1. All meshes were hidden just before, so
    // one at most is switched on here.
    if (parameter == 0)
        parameter = static_cast<int>(serial % 3u);
    const int shown = parameter == 1 || parameter == 3 ? 1 : parameter == 2 ? 2 : 0;
    if (cModelMesh* m = GetMesh(shown))
        m->SetFlags(0x1, 1);
    // The height at Init is the one Update eases back to after a fall or sink, and the one
    // ResetBlock restores.
    restHeight = Position().y;
    fallTimer = recoveryTimer = sinkDelay = retireTimer = offPlatformTimer = 0.0f;
    motionEnded = falling = sinking = 0;
    if (cDmgWk* v = Hurt()) {
        v->SetSphere(0, &hitOwner, 0, D3DXVECTOR4(0.0f, -4.0f, 0.0f, 1.0f), kHurtRadius);
        v->AddAcceptType(kHurtType);
    }
    SetBatchValue(1);
    SetHp(1, -1);
    return 1;
}

cDmgWk* gm0370::Hurt() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

// Looks for a hit from two sources, one handed over in v->hit and otherwise the volume's own test,
// and turns an accepted one into a break.
void gm0370::PreUpdate()
{
    cCatalogueObj<cRoomObj>::PreUpdate();
    cDmgWk* v = Hurt();
    if (v == nullptr)
        return;
    // A hit handed to the volume counts only for an accepted type; one that
    // came while it had no hit point is let go.
    bool struck = false;
    if (v->hit != 0) {
        struck = hp > 0 && v->IsAcceptType(v->attackType) != 0;
        // Cleared even when the hit was refused, or it would break the platform as soon as hp is
        // refilled.
        v->hit = 0;
    } else if (hp > 0) {
        struck = v->IsHit() != 0;
    }
    if (struck) {
        // Zero hp makes the platform deaf to further hits. Fall does not touch hp, so without this
        // line a second hit would restart the fall timer, effect and sound.
        hp = 0;
        Break();
    }
}

void gm0370::OnEventBegin(int mode)
{
    static constexpr int kEvents[] = {kPaletteEvent};
    // The count of 3 must match the one OnEventEnd releases.
    BuildEventPalettes(*this, 3, kEvents, mode);
}

void gm0370::OnEventEnd(int)
{
    ReleaseEventPalettes(*this, 3);
}

void gm0370::CreateChildren()
{
    // Cleared first, so the reference is empty on every early return below.
    lurker.Clear();
    if (IsParked())
        return;
    constexpr float kPi = 3.1415927f;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.spawnWordA = 1;
    spawn.angles[1] = gRandom.RangeFloat(-kPi, kPi);
    spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = kLurkerScale;
    spawn.position = D3DXVECTOR4(0.0f, kLurkerDrop, 0.0f, 1.0f);
    auto* o = dynamic_cast<cGameObj*>(ObjManager::Create(kLurkerId, &spawn, -1));
    if (o == nullptr)
        return;
    o->AttachToBone(this, 0);
    // Written again once attached, so that the drop of 10 units is measured from the bone.
    o->Position() = spawn.position;
    lurker.Set(o);
    HwDebugPrint("[gm0370] its em0304 on bone 0, dormant\n");
}

void gm0370::Release()
{
    EspManager::ReleaseBank(kIdA, 0);
    RetireChild(lurker);
    cCatalogueObj<cRoomObj>::Release();
}

const char* gm0370::IdleMotion() const
{
    return objId == kIdB ? kRows[0].b : kRows[0].a;
}

// Looks up a motion file and starts it, with its sequence if one is named and found. If the motion
// is missing, the current one keeps running, yet PlayMotion still carries on with its effects,
// flags and motionNumber.
void gm0370::Start(const char* path, float blend, std::uint32_t flags, const char* seqPath)
{
    motionPath = path;
    const MotFile m = MotionAtPath(path);
    if (!m) {
        HwDebugPrint("[gm0370] no motion %s\n", path);
        return;
    }
    std::uint32_t seqSize = 0;
    const void* seq = seqPath != nullptr ? FindFile(seqPath, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, 0.0f, timeScale, flags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, flags, 0);
}

void gm0370::PlayMotion(std::uint32_t number)
{
    if (!IsPlatformId(objId))
        return;
    // Numbers past the table fall back to the idle row: 25 becomes 0, and 0 is also what
    // motionNumber records.
    const std::uint32_t n = number > kLastMotion ? 0 : number;
    const MotionRow& row = kRows[n];
    const char* path = objId == kIdB && row.b != nullptr ? row.b : row.a;
    if (n == 6 && (serial & 1u) != 0)
        path = kOddSerialRow6;
    // Rows 11 and 15 share one motion file, so they share its separate sequence too.
    Start(path, row.blend, row.flags, n == 11 || n == 15 ? kRow13Seq : nullptr);
    for (const RowEffect& e : kRowEffects)
        if (e.row == n) {
            if (e.sub < 0)
                EspManager::CallEffectOnObject(kBossSoundOwner, e.effect, &timeScaleHandle, this, static_cast<int>(kUnaddressed), nullptr, kUnaddressed);
            else
                EspManager::CallEffectOnObjectSub(kBossSoundOwner, e.effect, e.sub, &timeScaleHandle, this, static_cast<int>(kUnaddressed), nullptr, kUnaddressed);
        }
    // Marks the mesh for the current frame only; PostUpdate clears the flag again once it gets
    // past its hold test.
    if ((n == 2 || n == 3 || n == 4) && mesh != nullptr)
        mesh->SetFlagsChain(kMeshFlagHeld);
    // Motion 5 uses the same files as motion 4 but also starts the sink. Unlike StartSinking it
    // leaves hp alone, so the platform can still be broken on its way down, and it plays a sound.
    if (n == 5) {
        sinkSpeed = kSinkStart;
        recoveryTimer = kRecovery;
        sinking = 1;
        sinkDelay = kSinkDelay;
        cGameObj::PlaySe(kSinkSound, static_cast<int>(kBossSoundOwner), 0, 0);
    }
    motionNumber = static_cast<std::int32_t>(n);
    motionEnded = 0;
}

void gm0370::SetCollisionAttrBit0()
{
    if (mesh != nullptr)
        mesh->SetAttrBitChain(0);
}

// While falling is set, Update runs neither the sink nor the recovery. The timer lasts 3600
// frames, though a platform resting at 0 reaches -300 after 600 at time scale 1; when it runs out,
// hp is refilled and the platform can rise again.
void gm0370::Fall()
{
    falling = 1;
    EspManager::CallEffectOnObject(kIdA, 0, &timeScaleHandle, this, static_cast<int>(kUnaddressed), nullptr, kUnaddressed);
    fallTimer = kFallFrames;
    SoundPlaySe("gm0370", 0);
    // The player standing on it loses its ground (its own queue).
    if (gPlayer != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &colOwner) != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerClearGround, 1);
}

void gm0370::Break()
{
    Fall();
    SetPadVibration(0, 0.5f, 0.5f, 15, 0);
    HwDebugPrint("[gm0370] broken\n");
}

// The 180 frames end long before the fall's 3600, so the platform retires while still falling and
// never recovers.
void gm0370::BreakAway()
{
    Fall();
    retireTimer = kBreakAwayFrames;
}

void gm0370::LeaveArena()
{
    // The command arrives every frame, so repeats stop here. Only the flag is set; Update does the
    // dropping, and ResetBlock does not undo it.
    if (ringsAway != 0)
        return;
    ringsAway = 1;
    HwDebugPrint("[gm0370] dropped\n");
}

bool gm0370::AsksCameraSway(const cObj& platform)
{
    return IsPlatformId(platform.objId) && !(platform.spawnWordA >= 2 && platform.spawnWordA <= 4);
}

bool gm0370::IsParked() const
{
    return spawnWordA >= 2 && spawnWordA <= 4;
}

void gm0370::StartSinking()
{
    sinkSpeed = kSinkStart;
    sinkDelay = kSinkDelay;
    // Hits are ignored while it sinks; hp comes back when the recovery timer ends or through
    // ResetBlock.
    hp = 0;
    sinking = 1;
    recoveryTimer = kRecovery;
}

void gm0370::ResetBlock()
{
    hp = maxHp;
    falling = 0;
    recoveryTimer = 0.0f;
    sinking = 0;
    if (IsPlatformId(objId))
        PlayMotion(0);
    // Set outright, where Update would close the gap only by about a tenth per frame.
    Position().y = restHeight;
}

void gm0370::OnPlatformNotice()
{
    ObjCommandQueue::Push(this, kCmdStartSinking, 0);
}

void gm0370::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case kCmdPlayMotion:
        PlayMotion(static_cast<std::uint32_t>(value));
        break;
    case kCmdSetCollisionAttr0:
        SetCollisionAttrBit0();
        break;
    case kCmdStartSinking:
        StartSinking();
        break;
    case kCmdBreak:
        // Zeroed before Break for the same reason as in PreUpdate: later hits must not restart the
        // fall.
        hp = 0;
        Break();
        break;
    case kCmdBreakAway:
        BreakAway();
        break;
    case kCmdResetBlock:
        ResetBlock();
        break;
    case kCmdRingsAway:
        LeaveArena();
        break;
    default:
        // The boss's finale sets the ring it stands on to its own pose.
        PropCommands::ApplyPose(*this, command, value);
        break;
    }
}

void gm0370::Queue(cObj* platform, std::int32_t command, std::int32_t value)
{
    // A null pointer or an object with another id is dropped silently, so callers need not check
    // what they found.
    if (platform != nullptr && IsPlatformId(platform->objId))
        ObjCommandQueue::Push(platform, command, value);
}

void gm0370::QueuePlayMotion(cObj* platform, std::uint32_t number)
{
    // Any number above 18 is sent as 19, which PlayMotion turns into the idle motion. This keeps
    // huge unsigned values from turning negative in the signed command value.
    Queue(platform, kCmdPlayMotion, static_cast<std::int32_t>(std::min(number, kLastMotion + 1)));
}

void gm0370::QueueSetCollisionAttr0(cObj* platform)
{
    Queue(platform, kCmdSetCollisionAttr0, 0);
}

void gm0370::QueueBreak(cObj* platform)
{
    Queue(platform, kCmdBreak, 0);
}

void gm0370::QueueBreakAway(cObj* platform)
{
    Queue(platform, kCmdBreakAway, 0);
}

void gm0370::QueueResetBlock(cObj* platform)
{
    Queue(platform, kCmdResetBlock, 0);
}

void gm0370::QueueRingsAway()
{
    // The index runs until the lookup returns null; retired platforms are passed over without
    // ending the walk.
    for (const std::uint32_t id : {kIdA, kIdB})
        for (int n = 0; cObj* platform = ObjManager::FindByIdIndex(id, n); ++n)
            if (!platform->IsRetired())
                Queue(platform, kCmdRingsAway, 0);
}

void gm0370::Update()
{
    // Drained before the hold test, so commands sent while objects are held still take effect.
    // Movement, motions and timers wait.
    ObjCommandQueue::DrainInto(*this);
    if (GameFlags::Test(ObjFlags::kPauseWord, kHeldBit))
        return;
    timeScale = timeScaleHandle.GetScale();
    const float dt = timeScale;
    float& y = Position().y;
    // The fight is over (the boss's rings-away word): out of the world.
    if (ringsAway != 0) {
        // PostUpdate activates the platform every frame unless something such as falling forbids
        // it, so Deactivate alone would not last.
        falling = 1;
        hp = 0;
        Deactivate();
        y = kDroppedHeight;
        return;
    }
    cObj* boss = ObjManager::FindNearestObjToPlayer(kBossId, 1e10f);
    const int alertA = EnemyPartnerCalls::RingAlert(boss, 0), alertB = EnemyPartnerCalls::RingAlert(boss, 1);
    if (falling != 0) {
        y = std::max(y - kFallSpeed * dt, kLowest);
        fallTimer -= dt;
        if (fallTimer <= 0.0f) {
            falling = 0;
            hp = maxHp;
        }
    } else {
        // The 7200 frames count only while the player is away and no fall is running; coming near
        // pauses the timer without resetting it.
        if (recoveryTimer > 0.0f && PlayerFarther(*this)) {
            recoveryTimer -= dt;
            if (recoveryTimer <= 0.0f) {
                sinking = 0;
                hp = maxHp;
                PlayMotion(0);
            }
        }
        if (sinking != 0) {
            if (sinkDelay > 0.0f) {
                sinkDelay -= dt;
            } else {
                // The move uses the speed before it grows: at time scale 1 the first steps are
                // 0.1, 0.11 and 0.12.
                y = std::max(y - sinkSpeed * dt, kLowest);
                sinkSpeed = std::min(sinkSpeed + kSinkStep * dt, kSinkMax);
            }
        } else {
            // Closes a tenth of the gap to restHeight per frame at time scale 1: from -100 towards
            // 0 it goes to -90, then -81. This runs whenever the platform neither falls nor sinks,
            // so a height set from elsewhere is pulled back too.
            y = (1.0f - 0.1f * dt) * y + 0.1f * dt * restHeight;
        }
    }
    const bool standing =
        gPlayer != nullptr && mesh != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &colOwner) != 0;
    // Lets a platform spawned with word 1 leave motion 1 for the idle, but only once the player
    // has stood on it.
    if (standing && spawnWordA == 1)
        hold = 0;
    // Tests the time gathered up to the last frame, so it must come before the timer's reset at
    // the end of Update. Motion 7 answers a first step after more than 300 frames, and only from
    // the idle.
    if (standing && offPlatformTimer > kOffFrames) {
        offPlatformTimer = 0.0f;
        if (motionNumber == 0)
            PlayMotion(7);
    }
    const bool parked = IsParked();
    // motionEnded still holds the last frame's result here, and any PlayMotion since has cleared
    // it, so a motion just started is not replaced at once.
    if (motionEnded != 0 && !parked) {
        switch (motionNumber) {
        case 0:
            if (boss != nullptr && alertA != 0)
                PlayMotion(6);
            break;
        case 1:
            if (!(spawnWordA == 1 && hold != 0))
                PlayMotion(0);
            break;
        case 6:
            if (boss != nullptr && alertA == 0)
                PlayMotion(0);
            break;
        case 7: PlayMotion(0); break;
        default: break; // 2-5 stay at their end
        }
    }
    motion.SetSpeed(timeScale);
    motionEnded = motion.Update();
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
    if (gPlayer != nullptr && mesh != nullptr) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        // Beyond 70 units, or during a fall, the flag is set; otherwise it is cleared every frame.
        if (d.x * d.x + d.y * d.y + d.z * d.z > kNearSq || falling != 0)
            mesh->SetFlagsChain(kMeshFlagOff);
        else
            mesh->ClearFlagsChain(kMeshFlagOff);
    }
    if (!parked) {
        if (standing) {
            ObjCommandQueue::Push(gPlayer, kPlayerFloorFollowRates, PlayerCommandFloat(kPlayerFactor));
            // Ours: the boss's player-on-platform word, through its queue.
            if (boss != nullptr)
                ObjCommandQueue::Push(boss, kCmdBossPlayerOnPlatform, 1);
        }
        // Must follow the distance test above, which would clear this flag again for a nearby
        // player.
        if (mesh != nullptr && boss != nullptr && (alertA != 0 || alertB != 0))
            mesh->SetFlagsChain(kMeshFlagOff);
    }
    if (retireTimer > 0.0f) {
        retireTimer -= dt;
        if (retireTimer <= 0.0f) {
            Retire();
            return;
        }
    }
    offPlatformTimer = standing ? 0.0f : offPlatformTimer + dt;
}

void gm0370::PostUpdate()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, kHeldBit))
        return;
    UpdateAttach();
    UpdateMatrices();
    // Activity is decided afresh each frame: on first, then off for the sequence flag, a fall, or
    // an event in any mode but 1.
    Activate();
    const bool eventHold = GameFlags::Test(ObjFlags::kAppWord, 0xC0000000u) && mode != 1;
    if (motion.seq.TestFlagA(7) != 0 || falling != 0 || eventHold)
        Deactivate();
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kMeshFlagHeld);
}
