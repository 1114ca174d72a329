/*
 * Turns signals into press or sweep actions and, on each update, advances the chosen motion and
 * tests its faces against the player and a few enemies. OnSignal stores motionName, stopFrame and
 * fastStart, and the new action reads them from its step 0 on. The moving actions then refresh the
 * matrices before CrushTest, which works from bone 1's world matrix. loopOn pairs LoopStart with
 * LoopStop, and both moving actions hand over to an idle action.
 */
#include "gimmick/gm01/gm0162.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "obj/CrushCommands.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "scene/BattleEntries.h"
#include "scene/RoomObjectParams.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

namespace {

using PressActions = ObjActionTable<gm0162, gm0162::kActionCount, eActionGuard::kNoGuard>;
constexpr const char* kPressMotion = "gm0162.dat\\gm0162_000.mot";
constexpr const char* kSweepMotion = "gm0162.dat\\gm0162_001.mot";
constexpr const char* kSweepLoopMotion = "gm0162.dat\\gm0162_002.mot";
constexpr float kPressCueStopFrames = 3.0f, kPressEffectFadeFrames = 60.0f;
constexpr int kPressRumbleFrames = 30, kPressRumbleEvery = 30;

// True for the one update that crosses `frame`: 179.8 to 180.3 passes 180, 180.0 to 180.5 does
// not, so a motion running forward triggers it once.
bool PressPassed(float before, float now, float frame)
{
    return before < frame && now >= frame;
}

// Either triangle (c0, c1, c2) or (c1, c2, c3) within `r` of `p`.
bool PressFaceNear(const D3DXVECTOR4& p, const D3DXVECTOR4 (&c)[4], float r)
{
    D3DXVECTOR4 nearest;
    // The corners run in strip order, so the two triangles share the edge c1-c2 and together cover
    // the rectangle; corners listed round the rim would leave part of it untested.
    return Geom::SphereTriangleTest(&nearest, p, r, c[0], c[1], c[2]) != 0 ||
           Geom::SphereTriangleTest(&nearest, p, r, c[1], c[2], c[3]) != 0;
}

} // namespace

namespace r130 {

void SetRoomParams()
{
    SetRoomCollisionParam(1, 5, 0x130);
    SetRoomObjectDisplayParam(1, 2, 0x133);
}

} // namespace r130

int gm0162::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    SetHp(kHitPoints, -1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, kStop, 0, 0);
    return 1;
}

void gm0162::Release()
{
    LoopStop();
    cRoomObj::Release();
}

void gm0162::SetStartSpeed()
{
    const int d = gGameProgress.difficulty;
    SetStartSpeedTo(d == 0 || d == 1 ? kStartSpeedLow : kStartSpeedHigh);
}

void gm0162::SetStartSpeedTo(float speed)
{
    fastStartSpeed = speed;
    // Acts on a motion already playing; the stored value serves the next fast press, while a
    // normal start passes 1.0 to Play.
    motion.SetSpeed(speed);
}

void gm0162::OnSignal(int value)
{
    switch (value) {
    case 0:
        SetAction(kModeNormal, kStop, 0, 0);
        break;
    case 1:
    case 10:
        HwDebugPrint("[gm0162] press\n");
        SetAction(kModeNormal, kPress, 0, 0);
        motionName = kPressMotion;
        stopFrame = kPressStopFrame;
        // Signal 10 gives no opening rumble; its fastStart stays set until EnterIdle clears it.
        if (value == 1)
            PadVibrateByType(5, kPressRumbleFrames, 1, 1, 1.0f);
        else
            fastStart = 1;
        break;
    case 2:
        SetAction(kModeNormal, kSweep, 0, 0);
        motionName = kSweepMotion;
        stopFrame = 0.0f;
        break;
    case 3:
    case 20:
        SetAction(kModeNormal, kSweep, 0, 0);
        motionName = kSweepLoopMotion;
        loopEffect = 1;
        stopFrame = 0.0f;
        if (value == 20)
            fastStart = 1;
        break;
    case 11:
        SetStartSpeed();
        break;
    default:
        break;
    }
}

void gm0162::LoopStart()
{
    // A second start while the loop is on would stack another sound and effect on this object.
    if (loopOn != 0)
        return;
    ObjSoundPlaySeOnObject(GetName(), 0, this, 0);
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, static_cast<int>(loopEffect), &timeScaleHandle, this, 0, this, 0);
    loopOn = 1;
}

void gm0162::LoopStop()
{
    if (loopOn == 0)
        return;
    SoundStopCueOnObject(GetName(), 0, this, kPressCueStopFrames);
    EspManager::EndByKey(kPressEffectFadeFrames, 0, this, 0);
    loopOn = 0;
}

void gm0162::StartMotion(float fastFrame, float fastSpeed)
{
    LoopStart();
    if (fastStart != 0)
        PlayChosen(fastFrame, fastSpeed);
    else
        PlayChosen(0.0f, 1.0f);
}

// Returns 0 and leaves the current motion alone when no motion was chosen, or its file is not
// found or not usable.
int gm0162::PlayChosen(float start, float speed)
{
    if (motionName == nullptr)
        return 0;
    std::uint32_t size = 0;
    void* data = const_cast<void*>(FindFile(motionName, &size));
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m)
        return 0;
    motion.Play(m, 0.0f, start, speed, 0, 0);
    return 1;
}

D3DXVECTOR4 gm0162::Bone1Position()
{
    const cModelNode* b1 = GetBone(1);
    if (b1 == nullptr)
        return Position();
    return D3DXVECTOR4(b1->world._41, b1->world._42, b1->world._43, 1.0f);
}

// Returns how many were caught, 0 to 4: the player and up to three enemies. The corners are first
// taken from bone 1's space to the world; a bad face index, the set flag or a missing bone 1 gives
// 0.
int gm0162::CrushTest(int f)
{
    if (f < 0 || f >= kFaceCount || GameFlags::Test(kNoTestWord, kNoTestBit))
        return 0;
    const cModelNode* b1 = GetBone(1);
    if (b1 == nullptr)
        return 0;
    D3DXVECTOR4 c[4];
    for (int i = 0; i < 4; ++i)
        D3DXVec4Transform(&c[i], &face[f][i], &b1->world);
    int caught = 0;
    cGameObj* player = gPlayer;
    if (player != nullptr && !player->IsRetired() && player->hp > 0 && PressFaceNear(player->centre, c, kCrushRadius)) {
        // The player dies on its own worker.
        ObjCommandQueue::Push(player, kPlayerForceDeath, 1);
        ++caught;
    }
    // Enemies are tested by Position(), not centre, so the face drops by 2: an enemy at height 0
    // counts like a point at height 2 against the undropped face. This changes c in place, so the
    // player's test must come first.
    for (D3DXVECTOR4& v : c)
        v.y -= kEnemyDrop;
    if (IsEnemySetActive(kEnemySet) != 1)
        return caught;
    for (int n = 0; n < kCrushedEnemies; ++n) {
        cGameObj* e = FindEnemyInSet(kEm0070, n);
        if (e == nullptr || e->IsRetired() || !PressFaceNear(e->Position(), c, kCrushRadius))
            continue;
        ObjCommandQueue::Push(e, CrushCommands::kCrushed, 1);
        ++caught;
    }
    return caught;
}

void gm0162::ActStop()
{
    if (step != 0)
        return;
    LoopStop();
    step = 1;
}

void gm0162::ActPress()
{
    if (step == 0) {
        StartMotion(kFastPressFrame, fastStartSpeed);
        const D3DXVECTOR4 at = Position();
        ObjSoundPlaySeAt(GetName(), 1, &at, 0.0f);
        step = 1;
        rumbleCounter = 0;
    } else {
        const float before = motion.GetFrame();
        const int ended = motion.Update();
        const float now = motion.GetFrame();
        // A stopFrame of 0 turns this check off. Past 182.5 it holds on every update, and loopOn
        // makes the repeats do nothing.
        if (stopFrame != 0.0f && now >= stopFrame)
            LoopStop();
        if (PressPassed(before, now, kRumbleFrame)) {
            rumbleDone = 1;
            const D3DXVECTOR4 at = Bone1Position();
            PadVibrateAtPosition(4, kPressRumbleFrames, &at, 1, 0, 1.0f);
        }
        // Counts before comparing, so the rumble comes on every 31st update while rumbleDone is 0.
        if (++rumbleCounter > kPressRumbleEvery && rumbleDone == 0) {
            const D3DXVECTOR4 at = Bone1Position();
            PadVibrateAtPosition(8, kPressRumbleFrames, &at, 0, 0, 1.0f);
            rumbleCounter = 0;
        }
        if (ended != 0)
            SetAction(kModeNormal, kPressedIdle, 0, 0);
    }
    // The faces still count on the frame the action ends.
    UpdateMatrices();
    // Face A is live below frame 180 only: at 179.8 it can still kill, at 180.3 the passage
    // parameters are set instead, again on each update left in this action.
    if (motion.GetFrame() < kFaceAEndFrame)
        CrushTest(kFaceA);
    else
        r130::SetRoomParams();
}

void gm0162::EnterIdle()
{
    if (step != 0)
        return;
    // Runs once per entry to either idle action; clearing fastStart lets the next signal 1 or 2
    // start from frame 0.
    done = rumbleDone = 1;
    fastStart = 0;
    step = 1;
}

void gm0162::ActPressedIdle()
{
    EnterIdle();
}

void gm0162::ActSweep()
{
    if (step == 0) {
        StartMotion(kFastSweepFrame, kFastSweepSpeed);
        step = 1;
    } else {
        const float before = motion.GetFrame();
        const int ended = motion.Update();
        // Leaves at frame 180 even if the motion is longer, or at its end if that comes first.
        if (ended != 0 || PressPassed(before, motion.GetFrame(), kRumbleFrame))
            SetAction(kModeNormal, kSweptIdle, 0, 0);
    }
    // CrushTest needs this frame's bone 1 matrix, so the motion update and this call must precede
    // it.
    UpdateMatrices();
    CrushTest(kFaceB);
    CrushTest(kFaceC);
    const D3DXVECTOR4 at = Bone1Position();
    PadVibrateAtPosition(9, kPressRumbleFrames, &at, 0, 0, 1.0f);
}

void gm0162::ActSweptIdle()
{
    EnterIdle();
    UpdateMatrices();
    // Face C stays deadly after the sweep for as long as this action runs.
    CrushTest(kFaceC);
}

void gm0162::Update()
{
    static constexpr PressActions::Handler kTable[kActionCount] = {
        &gm0162::ActStop, &gm0162::ActPress, &gm0162::ActPressedIdle, &gm0162::ActSweep, &gm0162::ActSweptIdle};
    timeScale = timeScaleHandle.GetScale();
    PressActions::RunEntry(*this, kTable);
}
