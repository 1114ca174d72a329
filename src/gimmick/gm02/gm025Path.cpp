/*
 * Runs the pieces of a collapsing path, each moved on once per Update by a numbered step that
 * holds its progress. A pillar breaks by the player's distance, a platform counts down and then
 * plays its fall motion, and a drop waits on two flags set from outside. Every piece's Init goes
 * through cPathPiece::Init, which sets up model, effects and collision; CreateChildren then makes
 * the holder without which the cues stay silent. SetFallen and Reset jump by writing a new step,
 * which the next Update picks up.
 */
#include "gimmick/gm02/gm025Path.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/input/HwPad.h"
#include "model/MotQuery.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

constexpr float kBreakRumble = 0.25f;
constexpr int kBreakRumbleFrames = 20;
constexpr std::uint32_t kWalkFlag = 32;
constexpr float kStopFrames = 3.0f;

// Steps that shake throughout call this on every update with a duration of 1, so the vibration
// ends with the step.
void Rumble(float low, float high, int frames)
{
    SetPadVibration(0, low, high, frames, 0);
}

} // namespace

// ---- gm025f

int gm025f::Init()
{
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    Deactivate();
    return 1;
}

void gm025f::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* piece = link.Parent())
        Position() = piece->Position();
    link.Follow(*this);
    // Repeated on every update, so an activation from elsewhere does not last.
    Deactivate();
}

void gm025f::PlayCue(int cue, const cObj* piece, int part, const cObj* holder)
{
    // The holder is only a gate: the sound itself is placed on the piece.
    if (holder != nullptr)
        ObjSoundPlaySeOnObject(kBank, cue, piece, part);
}

// ---- the pieces

int cPathPiece::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, 0, 0, 0);
    // A pack without collision file 0 leaves the piece without a hit mesh but does not fail the
    // Init.
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(hit);
    UpdateMatrices();
    return 1;
}

void cPathPiece::CreateChildren()
{
    cObj* o = ObjManager::Create(gm025f::kId, nullptr, -1);
    holder.Set(o);
    if (gm025f* h = ObjLiveAs<gm025f>(o)) {
        h->link.Attach(this, HolderBone());
        // It reads the piece's bone once the piece has written it.
        ObjKeepUpdateOrder(h, this);
    }
}

void cPathPiece::Release()
{
    cRoomObj::Release();
    // The piece owns its holder and retires it here; the test covers a holder that was never made
    // or is already gone.
    if (cObj* h = holder.Get())
        h->Retire();
    holder.Clear();
}

gm025f* cPathPiece::Holder() const
{
    return ObjLiveAs<gm025f>(holder.Get());
}

void cPathPiece::PlayCue(int cue, int part)
{
    HwDebugPrint("[gm025f] cue %d\n", cue);
    gm025f::PlayCue(cue, this, part, Holder());
}

void cPathPiece::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Set before Step, so a step with its own rate can override it; the matrices come after Step
    // because it may move the piece or turn a bone.
    motion.SetSpeed(timeScale);
    Step();
    UpdateMatrices();
}

void cPathPiece::StartEffect(int n)
{
    EspManager::CallEffectOnObject(objId, n, &timeScaleHandle, this, 0, nullptr, 0);
}

void cPathPiece::BoneCollision(int bone, bool on)
{
    gm02::SetBoneCollision(*this, bone, on);
}

int cPathPiece::PlayMotion(const char* path, float speed)
{
    return gm02::PlayOwnMotion(*this, path, 0.0f, speed);
}

// ---- gm0250 and gm0253

int cPathPillar::Init()
{
    if (cPathPiece::Init() == 0)
        return 0;
    Preset();
    UpdateMatrices();
    return 1;
}

int cPathPillar::HolderBone() const
{
    return Second() ? 1 : 0;
}

void cPathPillar::Preset()
{
    static constexpr const char* kNames[2][3] = {{"A01", "A02", "A03"}, {"A04", "A05", "A06"}};
    HideAllMeshes();
    partBroken[0] = partBroken[1] = partBroken[2] = 0;
    const int v = variant;
    if (v < 1 || v > 3)
        return;
    // Variant 2 of gm0253 keeps part 1: mesh A05 and mesh 1 are shown, while parts 0 and 2 count
    // as broken and bones 1 and 3 lose their collision.
    const int kept = v - 1;
    ShowMeshesByName(kNames[Second() ? 1 : 0][kept]);
    ShowMesh(kept);
    for (int i = 0; i < 3; ++i) {
        if (i == kept)
            continue;
        partBroken[i] = 1;
        BoneCollision(i + 1, false);
    }
}

float cPathPillar::TriggerDistance() const
{
    static constexpr float kFirst[4] = {10.0f, 12.5f, 10.8f, 14.0f};
    static constexpr float kSecond[4] = {12.0f, 12.0f, 17.2f, 24.0f};
    // Entry 0 serves variants outside 1-3. Variant 2 gives 10.8 for gm0250 and 17.2 for gm0253.
    const int v = variant >= 1 && variant <= 3 ? variant : 0;
    return Second() ? kSecond[v] : kFirst[v];
}

void cPathPillar::BreakPart(int i)
{
    // Step calls this on every update while the player is in range, so the flag is what makes the
    // break happen once. Parts that Preset marked broken stay silent.
    if (i < 0 || i > 2 || partBroken[i] != 0)
        return;
    partBroken[i] = 1;
    StartEffect(i);
    PlayCue(Second() ? 30 : 0, -1);
    HideAllMeshes();
    BoneCollision(i + 1, false);
    Rumble(kBreakRumble, kBreakRumble, kBreakRumbleFrames);
}

void cPathPillar::Step()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 p = gPlayer->Position();
    const float r = TriggerDistance();
    // Height plays no part in the distance, and several parts may break in one update. Part i sits
    // on bone i + 1.
    for (int i = 0; i < 3; ++i)
        if (Hw::DistanceXZ(p, gm02::BoneWorld(*this, i + 1)) < r)
            BreakPart(i);
}

// ---- the falling platforms

int cPathPlatform::Init()
{
    if (cPathPiece::Init() == 0)
        return 0;
    armed = shaking = done = 0;
    countdown = 0.0f;
    return 1;
}

cAtHit* cPathPlatform::Volume() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void cPathPlatform::Arm(float frames, float a, float b)
{
    static_cast<void>(a);
    static_cast<void>(b);
    // A countdown already running is not restarted. Step makes the same test, so stepping on an
    // armed platform does not change its time.
    if (armed != 0)
        return;
    countdown = frames;
    armed = 1;
    done = 0;
    HwDebugPrint("[gm%04x] armed\n", static_cast<unsigned>(objId & 0xffffu));
}

void cPathPlatform::SetFallen()
{
    // Playing from the end and updating once puts the model in its fallen pose without the fall;
    // step 7 then sets done on the next Update.
    if (const MotFile m = gm02::OwnMotion(*this, Kind().motion)) {
        motion.PlayFromEnd(m, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    SetAction(kModeNormal, 0, 7, 0);
}

void cPathPlatform::Step()
{
    // Cleared first and set again only in steps 2 and 3, so IsShaking drops to 0 once the fall
    // starts.
    shaking = 0;
    const cKind& kind = Kind();
    if (gPlayer != nullptr && gPlayer->IsOnObject(this) != 0 && armed == 0) {
        armed = 1;
        countdown = kind.stepCountdown;
        done = 0;
        HwDebugPrint("[gm%04x] armed\n", static_cast<unsigned>(objId & 0xffffu));
    }
    if (done != 0 && StopsWhenDone())
        return;
    switch (step) {
    case 0:
        step = 1;
        return;
    case 1:
        if (armed != 0)
            step = 2;
        return;
    case 2:
    case 3:
        shaking = 1;
        // The test is strictly below zero: 14 frames at scale 1 reach 0 on the 14th update and go
        // to step 4 on the 15th. A countdown of 0 passes on the first.
        countdown -= timeScale;
        if (countdown < 0.0f)
            step = 4;
        return;
    case 4: {
        Rumble(kBreakRumble, kBreakRumble, kBreakRumbleFrames);
        PlayMotion(kind.motion, timeScale);
        if (cAtHit* a = Volume()) {
            // The third row of the rotation is the platform's z axis, used as the direction of the
            // hit sphere.
            const D3DXMATRIX& m = RotationMatrix();
            a->SetTypePower(401, 0, 0.0f);
            a->SetSphereDir(4, &hitOwner, Position(), 13.0f, D3DXVECTOR4(m._31, m._32, m._33, 0.0f));
        }
        StartEffect(0);
        PlayCue(kind.cue, 1);
        step = 5;
        [[fallthrough]];
    }
    case 5:
        // Update has just set the plain time scale, so the rate must be applied again each time;
        // 0.5 at scale 1 plays the fall at half speed.
        motion.SetSpeed(timeScale * kind.fallRate);
        if (motion.Update() != 0)
            step = 6;
        return;
    case 6:
        step = 7;
        // Used only by gm0252, whose AfterFall counts it down in step 7 before sinking.
        countdown = 20.0f;
        return;
    case 7:
        done = 1;
        [[fallthrough]];
    // Steps 8 and up arrive here for gm0252, which goes on running after done is set.
    default:
        AfterFall();
        return;
    }
}

const cPathPlatform::cKind& gm0251::Kind() const
{
    static constexpr cKind kKind{"gm0251.dat\\gm0251_000.mot", 10, kCountdown, 1.0f, 1};
    return kKind;
}

const cPathPlatform::cKind& gm0254::Kind() const
{
    static constexpr cKind kKind{"gm0254.dat\\gm0254_000.mot", 40, 0.0f, 0.5f, 0};
    return kKind;
}

const cPathPlatform::cKind& gm0255::Kind() const
{
    static constexpr cKind kKind{"gm0255.dat\\gm0255_000.mot", 50, 0.0f, 0.5f, 1};
    return kKind;
}

const cPathPlatform::cKind& gm0252::Kind() const
{
    static constexpr cKind kKind{"gm0252.dat\\gm0252_000.mot", 20, kCountdown, 1.0f, 1};
    return kKind;
}

int gm0252::Init()
{
    if (cPathPlatform::Init() == 0)
        return 0;
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kWalkFlag);
    BoneCollision(1, true);
    return 1;
}

void gm0252::SetFallen()
{
    if (gGameProgress.difficulty < kSinkDifficulty) {
        cPathPlatform::SetFallen();
        return;
    }
    // No fallen pose here: the platform vanishes at once, and step 11 is past the last sinking
    // step, so AfterFall does nothing more than set done.
    Deactivate();
    BoneCollision(1, false);
    SetAction(kModeNormal, 0, 11, 0);
}

// From step 7: done, and on the harder difficulties a sink after 20 frames.
void gm0252::AfterFall()
{
    done = 1;
    if (gGameProgress.difficulty < kSinkDifficulty)
        return;
    switch (step) {
    case 7:
        countdown -= timeScale;
        if (countdown <= 0.0f)
            step = 8;
        return;
    case 8:
        sinkSpeed = -0.08f;
        tiltSpeed = 0.0f;
        countdown = 40.0f;
        step = 9;
        return;
    case 9:
        Rumble(0.15f, 0.15f, 1);
        // Speeds are negative, so max is the limit on how fast it sinks. The gain is per update,
        // only the movement is scaled: at scale 1 the 40 updates bring -0.08 to -0.12, well short
        // of -0.28. A slower scale takes more updates and gets closer to the limit.
        sinkSpeed = std::max(sinkSpeed - 0.001f, -0.28f);
        tiltSpeed = std::max(tiltSpeed - 0.00017453292f, -0.027925268f);
        countdown -= timeScale;
        Position().y += sinkSpeed * timeScale;
        if (cModelNode* bone = GetBone(1))
            bone->rotation.x += tiltSpeed * timeScale;
        if (countdown <= 0.0f)
            step = 10;
        return;
    case 10:
        Rumble(0.1f, 0.1f, 60);
        StartEffect(0);
        PlayCue(21, 1);
        Deactivate();
        BoneCollision(1, false);
        step = 11;
        return;
    default:
        return;
    }
}

// ---- gm0256

int gm0256::Init()
{
    if (cPathPiece::Init() == 0)
        return 0;
    broken = 0;
    return 1;
}

void gm0256::Break()
{
    // Further calls do nothing until Reset clears the flag. Step is empty for this piece, so the
    // whole break happens in this call.
    if (broken != 0)
        return;
    broken = 1;
    StartEffect(0);
    PlayCue(60, 1);
    Deactivate();
    BoneCollision(1, false);
    StartEffect(0);
    Rumble(kBreakRumble, kBreakRumble, kBreakRumbleFrames);
}

void gm0256::Reset()
{
    SoundStopAllOnObject(this, kStopFrames);
    broken = 0;
    Activate();
    BoneCollision(1, true);
}

// ---- gm0257 and gm0258

int cPathDrop::Init()
{
    if (cPathPiece::Init() == 0)
        return 0;
    if (mesh != nullptr && GetBone(1) != nullptr) {
        mesh->ClearFlagsChain(kWalkFlag);
        BoneCollision(1, true);
    }
    start = cont = 0;
    // The place at Init is what Reset restores, so the piece must already stand at its starting
    // position.
    home = Position();
    return 1;
}

// Off while the piece waits in step 1, on from the first drop, and left on through the later steps
// until Reset.
void cPathDrop::ChainAttrBit0(bool on)
{
    if (mesh == nullptr)
        return;
    if (on)
        mesh->SetAttrBitChain(0);
    else
        mesh->ClearAttrBitChain(0);
}

void cPathDrop::Reset()
{
    SoundStopAllOnObject(this, kStopFrames);
    start = cont = 0;
    Position() = home;
    ChainAttrBit0(false);
    if (const MotFile m = gm02::OwnMotion(*this, FirstMotion())) {
        // Speed 0 from the start of the motion: the single Update poses the first frame and
        // nothing advances.
        motion.Play(m, 0.0f, 0.0f, 0.0f, 0, 0);
        motion.Update();
    }
    UpdateMatrices();
    SetAction(kModeNormal, 0, 0, 0);
}

void cPathDrop::Step()
{
    switch (step) {
    case 0:
        step = 1;
        return;
    case 1:
        ChainAttrBit0(false);
        // The flags are kept, not consumed, so one set early is not lost: a cont set before the
        // first drop ends lets step 5 pass as soon as it is reached.
        if (start != 0)
            step = 2;
        return;
    case 2:
        Rumble(FirstRumble(), FirstRumble(), kBreakRumbleFrames);
        StartEffect(0);
        PlayCue(FirstCue(), 1);
        PlayMotion(FirstMotion(), timeScale);
        step = 3;
        [[fallthrough]];
    case 3:
        ChainAttrBit0(true);
        motion.SetSpeed(timeScale * FirstRate());
        if (motion.Update() != 0)
            step = 4;
        return;
    case 4:
        step = 5;
        return;
    case 5:
        if (cont != 0)
            step = 6;
        return;
    default:
        FinalDrop();
        return;
    }
}

void gm0257::FinalDrop()
{
    if (step == 6) {
        PlayCue(71, 1);
        fallSpeed = -0.05f;
        step = 7;
        return;
    }
    // Starts at -0.05 and gains 0.01 per update, reaching -0.3 after 25. There is no landing: the
    // piece keeps sinking until Reset.
    fallSpeed = std::max(fallSpeed - 0.01f, -0.3f);
    Position().y += fallSpeed * timeScale;
}

void gm0258::FinalDrop()
{
    switch (step) {
    case 6:
        PlayMotion("gm0258.dat\\gm0258_001.mot", timeScale);
        StartEffect(1);
        PlayCue(81, 1);
        step = 7;
        return;
    case 7:
        Rumble(0.105f, 0.2f, 1);
        // The second motion runs at a fifth of the time scale.
        motion.SetSpeed(timeScale * 0.2f);
        if (motion.Update() != 0)
            step = 8;
        return;
    case 8:
        timer = 26.0f;
        step = 9;
        return;
    case 9:
        Rumble(0.105f, 0.2f, 1);
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 10;
        return;
    case 10:
        Rumble(0.105f, 0.2f, 90);
        fallSpeed = -0.03f;
        tiltSpeed = -0.0052359877f;
        step = 11;
        return;
    default:
        // From -0.03 the fall takes 250 updates to reach -0.28; the tilt goes from 0.3 to 1.6
        // degrees per update in 130. This step has no end either, only Reset leaves it.
        fallSpeed = std::max(fallSpeed - 0.001f, -0.28f);
        tiltSpeed = std::max(tiltSpeed - 0.00017453292f, -0.027925268f);
        Position().y += fallSpeed * timeScale;
        if (cModelNode* bone = GetBone(1))
            bone->rotation.x += tiltSpeed * timeScale;
        return;
    }
}
