// gm0370 and gm0371: the platforms of the em0300 and em00d0 fights.

#include "gimmick/gm03/gm0370.h"

#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <algorithm>
#include <cstring>

namespace {

struct MotionRow {
    const char* a; // gm0370's file
    const char* b; // gm0371's (null: gm0370's for both)
    float blend;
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

constexpr const char* kOddSerialRow6 = "gm0370.dat\\gm0370_008.mot";
constexpr float kSinkStart = 0.1f;
constexpr float kSinkStep = 0.01f;
constexpr float kSinkMax = 1.0f;
constexpr float kSinkDelay = 90.0f;
constexpr float kRecovery = 7200.0f;
constexpr float kFallFrames = 3600.0f;
constexpr float kFallSpeed = 0.5f;
constexpr float kLowest = -300.0f;

// The sunk platform's recovery runs only while the player is more than 30
// units away across the ground.
bool PlayerFarther(const cObj& platform)
{
    if (gPlayer == nullptr)
        return false;
    const D3DXVECTOR4& p = const_cast<cObj&>(platform).Position();
    const float dx = gPlayer->centre.x - p.x;
    const float dz = gPlayer->centre.z - p.z;
    return dx * dx + dz * dz > 900.0f;
}

} // namespace

int gm0370::Init()
{
    if (!IsPlatformId(objId) || InitModel() == 0)
        return 0;
    hold = 0;
    const bool parked = spawnWordA >= 2 && spawnWordA <= 4;
    if (!parked) {
        mesh = CreateCollisionFromPack(0, -1, 1);
        if (mesh != nullptr)
            mesh->ClearAttrBitChain(0);
        SetMeshFlag20(1);
    }
    if (spawnWordA == 1) {
        PlayMotion(1);
        hold = 1;
    } else if (spawnWordA == 3 || spawnWordA == 4) {
        PlayMotion(spawnWordA == 3 ? 17 : 18);
    } else if (!parked) {
        PlayMotion(0);
    }
    restHeight = Position().y;
    fallTimer = recoveryTimer = sinkDelay = retireTimer = offPlatformTimer = 0.0f;
    motionEnded = falling = sinking = 0;
    SetHp(1, -1);
    return 1;
}

void gm0370::CreateChildren()
{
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
    o->Position() = spawn.position;
    lurker.Set(o);
    HwDebugPrint("[gm0370] its em0304 on bone 0, dormant\n");
}

void gm0370::Release()
{
    RetireChild(lurker);
    cCatalogueObj<cRoomObj>::Release();
}

const char* gm0370::IdleMotion() const
{
    return objId == kIdB ? kRows[0].b : kRows[0].a;
}

void gm0370::Start(const char* path, float blend, std::uint32_t flags)
{
    motionPath = path;
    const MotFile m = MotionAtPath(path);
    if (!m) {
        HwDebugPrint("[gm0370] no motion %s\n", path);
        return;
    }
    motion.Play(m, blend, 0.0f, timeScale, flags, 0);
}

void gm0370::PlayMotion(std::uint32_t number)
{
    if (!IsPlatformId(objId))
        return;
    const std::uint32_t n = number > kLastMotion ? 0 : number;
    const MotionRow& row = kRows[n];
    const char* path = objId == kIdB && row.b != nullptr ? row.b : row.a;
    if (n == 6 && (serial & 1u) != 0)
        path = kOddSerialRow6;
    Start(path, row.blend, row.flags);
    if ((n == 2 || n == 3 || n == 4) && mesh != nullptr)
        mesh->SetFlagsChain(kMeshFlagHeld);
    if (n == 5) {
        sinkSpeed = kSinkStart;
        recoveryTimer = kRecovery;
        sinking = 1;
        sinkDelay = kSinkDelay;
    }
    motionNumber = static_cast<std::int32_t>(n);
    motionEnded = 0;
}

void gm0370::SetCollisionAttrBit0()
{
    if (mesh != nullptr)
        mesh->SetAttrBitChain(0);
}

void gm0370::Break()
{
    falling = 1;
    fallTimer = kFallFrames;
}

void gm0370::BreakAway()
{
    Break();
    retireTimer = kBreakAwayFrames;
}

void gm0370::LeaveArena()
{
    if (ringsAway != 0)
        return;
    ringsAway = 1;
    BreakAway();
}

bool gm0370::AsksCameraSway(const cObj& platform)
{
    return IsPlatformId(platform.objId) && !(platform.spawnWordA >= 2 && platform.spawnWordA <= 4);
}

void gm0370::StartSinking()
{
    sinkSpeed = kSinkStart;
    sinkDelay = kSinkDelay;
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
        break;
    }
}

void gm0370::Queue(cObj* platform, std::int32_t command, std::int32_t value)
{
    if (platform != nullptr && IsPlatformId(platform->objId))
        ObjCommandQueue::Push(platform, command, value);
}

void gm0370::QueuePlayMotion(cObj* platform, std::uint32_t number)
{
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
    for (const std::uint32_t id : {kIdA, kIdB})
        for (int n = 0; cObj* platform = ObjManager::FindByIdIndex(id, n); ++n)
            if (!platform->IsRetired())
                Queue(platform, kCmdRingsAway, 0);
}

void gm0370::Update()
{
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    const float dt = timeScale;
    float& y = Position().y;
    if (falling != 0) {
        y = std::max(y - kFallSpeed * dt, kLowest);
        fallTimer -= dt;
        if (fallTimer <= 0.0f) {
            falling = 0;
            hp = maxHp;
        }
    } else {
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
                y = std::max(y - sinkSpeed * dt, kLowest);
                sinkSpeed = std::min(sinkSpeed + kSinkStep * dt, kSinkMax);
            }
        } else {
            y = (1.0f - 0.1f * dt) * y + 0.1f * dt * restHeight;
        }
    }
    const bool parked = spawnWordA >= 2 && spawnWordA <= 4;
    if (motionEnded != 0 && !parked) {
        if ((motionNumber == 1 && !(spawnWordA == 1 && hold != 0)) || motionNumber == 7)
            PlayMotion(0);
    }
    motion.SetSpeed(timeScale);
    motionEnded = motion.Update();
    UpdateMatrices();
    if (retireTimer > 0.0f) {
        retireTimer -= dt;
        if (retireTimer <= 0.0f)
            Retire();
    }
}
