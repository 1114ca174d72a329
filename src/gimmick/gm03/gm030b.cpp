/*
 * Runs a ball object as a table of actions: Update refreshes the time scale, runs the current
 * action's handler, then steps the companion and rebuilds the matrices. In some actions the ball
 * falls, bounces and rolls along a path, with gravity and the ground probe both taken along dir.
 * In others it hovers, follows the player and slams, or plays attack and travel motions by phase.
 * Handlers do their set-up at step 0 and hand over through SetAction. StepMotion records the
 * frames it passed, and RunEventList fires the records between them, so the step has to come
 * first.
 */
#include "gimmick/gm03/gm030b.h"

#include "effectobj/et001d.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "gimmick/gm03/gm0338.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cCameraView.h"
#include "model/MotQuery.h"
#include "model/cModelMesh.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using BallActions = ObjActionTable<gm030b, gm030b::kActionCount>;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr char kBank[] = "gm030b";
constexpr char kBankPath[] = "gm030b.dat\\gm030b.eff";
constexpr char kPathMotion[] = "gm030b.dat\\gm030b_020.mot";
constexpr std::uint32_t kScriptControl = 0x80000000u;
constexpr std::uint32_t kMeshOff = cRoomObj::kMeshDisabled;
constexpr std::uint32_t kBodyFlags = 0x6;
constexpr float kBodyRange = 9999990.0f;
constexpr int kArenaKey = 11;
constexpr float kFadeRadiusSmall = 3.6f;
constexpr float kBlendFrames = 30.0f;
constexpr float kSpinFrames = 240.0f;
constexpr float kHoverX = -1.09f, kHoverZ = -2.36f;
constexpr int kEffectOpen = 0, kEffectRoll = 1, kEffectBlast = 7, kEffectSlam = 10;
// Key for the blast and slam effects, which are started without an owner and aren't ended by key
// here.
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr int kCueRoll = 0, kCueRolling = 1, kCueSlam = 7;
constexpr float kRollCueFrames = 20.0f;

const D3DXVECTOR4 kArenaCentre{1589.85f, 1423.98f, 2305.09f, 1.0f};
const D3DXVECTOR4 kSeekPoint{1587.02f, 1429.8f, 2301.8f, 1.0f};
const D3DXVECTOR4 kOpenDir{-0.325f, 0.333f, 0.885f, 0.0f};

// What one attack phase needs: its motion, the facing it sets, and the frame it holds while the
// player isn't free.
struct cAttackPose {
    int motion;
    D3DXVECTOR4 dir;
    float hold;
};
// By phase (the last row for any other).
const cAttackPose kAttackPoses[] = {
    {0x001, {-0.536f, -0.501f, -0.68f, 0.0f}, 50.0f},
    {0x003, {0.558f, 0.38f, -0.738f, 0.0f}, 220.0f},
    {0x005, {0.59f, 0.533f, 0.606f, 0.0f}, 320.0f},
    {0x007, {0.44f, 0.501f, -0.745f, 0.0f}, 460.0f},
};

float Dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length3(const D3DXVECTOR4& a)
{
    return std::sqrt(Dot3(a, a));
}

// A zero vector comes back as zero instead of dividing by zero, so callers can test the length of
// the result to learn that there was no direction.
D3DXVECTOR4 Normalised3(const D3DXVECTOR4& a)
{
    const float l = Length3(a);
    return l > 0.0f ? D3DXVECTOR4(a.x / l, a.y / l, a.z / l, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

D3DXVECTOR4 Scaled(const D3DXVECTOR4& a, float s)
{
    return D3DXVECTOR4(a.x * s, a.y * s, a.z * s, a.w * s);
}

// A vector across a facing along an axis (the ring's product is zero
// there): the facing crossed with the axis it leans on least.
D3DXVECTOR4 Across(const D3DXVECTOR4& d)
{
    // For d (0, 1, 0) the x part is least and the result is (0, 0, -1). Dropping the least part
    // leaves the larger ones, so the result is zero only for a zero facing.
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    if (ax <= ay && ax <= az)
        return D3DXVECTOR4(0.0f, d.z, -d.y, 0.0f);
    if (ay <= az)
        return D3DXVECTOR4(-d.z, 0.0f, d.x, 0.0f);
    return D3DXVECTOR4(d.y, -d.x, 0.0f, 0.0f);
}

// Sums and scalings above carry w along, so a computed place is passed through here to set its w
// back to 1.
D3DXVECTOR4 Point(const D3DXVECTOR4& a)
{
    return D3DXVECTOR4(a.x, a.y, a.z, 1.0f);
}

D3DXVECTOR4 WorldOf(const cModelNode& n)
{
    return D3DXVECTOR4(n.world._41, n.world._42, n.world._43, 1.0f);
}

// The distance is written even when it is out of range, but not when there is no player, so
// callers set it beforehand.
bool WithinOfPlayer(const D3DXVECTOR4& p, float range, float* distance)
{
    if (gPlayer == nullptr)
        return false;
    const D3DXVECTOR4 d = gPlayer->centre - p;
    *distance = Length3(d);
    return *distance < range;
}

} // namespace

// ---- set-up

cAtHit* gm030b::Attack(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

cColck* gm030b::GroundQuery() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

cObjHit* gm030b::Body() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

int gm030b::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    SetDrawLayer(8);
    std::uint32_t size = 0;
    // The bank file is tried first and the pack's own eff member second. bankRegistered is set on
    // either path, so Release frees a bank just when one was registered.
    if (const void* bank = FindFile(kBankPath, &size)) {
        ObjRegisterEffectBank(kId, kBank, bank, size);
        bankRegistered = 1;
    } else if (const int member = ownPack.IndexByExt("eff", 0); member >= 0) {
        ObjRegisterEffectBank(kId, kBank, ownPack.GetData(member), ownPack.GetSize(member));
        bankRegistered = 1;
    }
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(cRoomObj::kTimeChannel);
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    // Kept before an action can move the ball; ReturnHomeRest and ReturnHomeRise put it back here.
    home = Position();
    SetForm(1);
    cObjHit* body = Body();
    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    // The spawn word picks the start: 1 is hidden, 10 is parked, and other values rest in place.
    // The first two switch the mesh collision off, and the parked one begins no ground query.
    if (spawnWordA == 1) {
        MeshCollision(false);
        if (cColck* q = GroundQuery())
            q->BeginOwnerQuery(&colOwner, 0, 0);
        SetAction(kModeNormal, kActHidden, 0, 0);
        if (body != nullptr)
            body->SetUprightCapsule(zero, 3.7f, 0.0f, -1, &hitOwner, 1, 0);
    } else if (spawnWordA == 10) {
        MeshCollision(false);
        SetAction(kModeNormal, kActParked, 0, 0);
        if (body != nullptr)
            body->SetUprightCapsule(zero, 9.5f, 0.0f, -1, &hitOwner, 1, 0);
    } else {
        if (cColck* q = GroundQuery())
            q->BeginOwnerQuery(&colOwner, 0, 0);
        SetAction(kModeNormal, kActRest, 0, 0);
        if (body != nullptr)
            body->SetUprightCapsule(zero, 7.6f, 1.0f, -1, &hitOwner, -1, 0);
    }
    pathMotion = MotionAtPath(kPathMotion);
    if (!pathMotion)
        pathMotion = OwnPackMotionNamed(ownPack, "gm030b_020.mot");
    SetShadowRadius(0.0f);
    // The body starts inactive, and the actions that need it switch it on through BodyActive.
    if (body != nullptr) {
        body->flags |= kBodyFlags;
        body->weight = kBodyRange;
        body->Deactivate();
    }
    return 1;
}

void gm030b::CreateChildren()
{
    companion.Set(ObjManager::Create(kCompanionId, nullptr, -1));
}

// The roll effect is killed before its bank is released. Clearing bankRegistered keeps a second
// call from releasing the bank again.
void gm030b::Release()
{
    if (cObj* c = companion.Get())
        c->Retire();
    companion.Set(nullptr);
    EspManager::KillByKey(kEffectRoll, this, 0);
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kId, 0);
    }
    cGameObj::Release();
}

// ---- form and meshes

void gm030b::ShowForm(int f)
{
    const char* shown = f == 1 ? "sphere" : "polymsh";
    const char* hidden = f == 1 ? "polymsh" : "sphere";
    HideMeshesByName(hidden);
    ShowMeshesByName(shown);
}

void gm030b::SetForm(int f)
{
    if (f != 1 && f != 2)
        return;
    // The exchange gives the form that was shown before, so the open effect starts on entering
    // form 2 and ends on going from 2 to 1. Setting form 2 again starts no second effect while
    // effectZeroOn is 1.
    const std::uint32_t was = form.exchange(static_cast<std::uint32_t>(f), std::memory_order_acq_rel);
    ShowForm(f);
    if (f == 2 && (was != 2 || effectZeroOn == 0)) {
        EspManager::CallEffectOnObject(kId, kEffectOpen, &timeScaleHandle, this, kEffectOpen, this, 0);
        effectZeroOn = 1;
    } else if (f == 1 && was == 2) {
        EspManager::EndByKey(30.0f, kEffectOpen, this, 0);
        effectZeroOn = 0;
    }
}

void gm030b::MeshCollision(bool on)
{
    if (collisionMesh == nullptr)
        return;
    // The mesh flag means disabled, so switching collision on clears it along the chain.
    if (on)
        collisionMesh->ClearFlagsChain(kMeshOff);
    else
        collisionMesh->SetFlagsChain(kMeshOff);
}

void gm030b::ZeroBones()
{
    for (int b = 0; b < 2; ++b)
        if (cModelNode* n = GetBone(b))
            n->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, n->rotation.w);
}

void gm030b::BodyActive()
{
    if (cObjHit* body = Body())
        body->Activate();
}

// Without a bone 0 the object's own position stands in, so callers get a usable point either way.
D3DXVECTOR4 gm030b::Bone0Local()
{
    const cModelNode* n = GetBone(0);
    return n != nullptr ? Point(n->translation) : Point(Position());
}

int gm030b::PlayNamed(int number, float blend)
{
    char path[40];
    std::snprintf(path, sizeof(path), "gm030b.dat\\gm030b_%03x.mot", static_cast<unsigned>(number));
    MotFile m = MotionAtPath(path);
    // The pack lookup wants the bare name. sizeof counts the ten letters of the folder and the
    // terminator, 11 in all, which also steps over the backslash.
    if (!m)
        m = OwnPackMotionNamed(ownPack, path + sizeof("gm030b.dat"));
    if (!m) {
        HwDebugPrint("[gm030b] no motion %s\n", path);
        return 0;
    }
    motion.Play(m, blend, 0.0f, 1.0f, 0, 0);
    // An empty span until the next StepMotion, so a leftover range from the former motion can't
    // fire records of the new one.
    stepFrom = stepTo = motion.GetFrame();
    return 1;
}

int gm030b::StepMotion()
{
    stepFrom = motion.GetFrame();
    const int ended = motion.Update();
    stepTo = motion.GetFrame();
    return ended;
}

// ---- the frame

void gm030b::Update()
{
    // The action number picks the handler, so this order has to match the numbering of the
    // actions.
    static constexpr BallActions::Handler kTable[kActionCount] = {
        &gm030b::ActRest,  &gm030b::ActSpin,   &gm030b::ActRestFlipped, &gm030b::ActRestSmall, &gm030b::ActRise,
        &gm030b::ActDrop,  &gm030b::ActChase,  &gm030b::ActLeave,       &gm030b::ActHidden,    &gm030b::ActLaunch,
        &gm030b::ActFly,   &gm030b::ActHover,  &gm030b::ActSeek,        &gm030b::ActFollow,    &gm030b::ActSlam,
        &gm030b::ActParked, &gm030b::ActIntro, &gm030b::ActAttack,      &gm030b::ActTravel,
    };
    // Taken before the handler moves the ball, so it holds the place of the frame before.
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    // The speed is set anew in each update, before the handler runs, so the speed 0 that ActAttack
    // gives while holding has to be given again on the next frame.
    motion.SetSpeed(timeScale);
    ObjLogFirstEntry("gm030b", entered, static_cast<int>(serial), action);
    BallActions::RunEntry(*this, kTable);
    UpdateCompanion();
    UpdateMatrices();
}

void gm030b::TickCrushSphere()
{
    if (!IsAction(kModeNormal, kActChase))
        return;
    if (cAtHit* a = CrushAttack()) {
        a->SetTypePower(396, 0, 0.0f);
        a->SetSphere(4, &hitOwner, Point(Position()), 8.0f);
    }
}

float gm030b::FadeRadius() const
{
    // A ball at scale 0.6 fades within 6 units and one at full size within 10. The const_cast is
    // there because Scale has no const form; the value is just read.
    return spawnWordA == 1 ? kFadeRadiusSmall : 10.0f * const_cast<gm030b*>(this)->Scale().x;
}

int gm030b::SegmentSphereHit(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& centre, float radius)
{
    D3DXVECTOR3 at;
    return Geom::SegmentSphereContact(&at, a, b, centre, radius);
}

void gm030b::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0 || gPlayer == nullptr)
        return;
    const Hw::cCameraView* view = ObjCurrentCameraView();
    if (view == nullptr)
        return;
    D3DXVECTOR4 from, at;
    gPlayer->AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &from);
    AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &at);
    // The test runs from the player's aim point to the camera's eye. If the ball's sphere lies
    // across that line the goal is 0, so the ball fades out of the view of the player.
    const float goal = SegmentSphereHit(from, view->GetEye(), at, FadeRadius()) != 0 ? 0.0f : 1.0f;
    const float step = GetFadeStep();
    float a = fadeAlpha;
    // Moves by at most one step and stops at the goal: from 0.95 with a step of 0.1 towards 1 the
    // result is 1, not 1.05.
    a = goal < a ? std::max(goal, a - step) : std::min(goal, a + step);
    fadeAlpha = std::clamp(a, 0.0f, 1.0f);
    cModel::SetFadeAlpha(fadeAlpha);
}

// ---- commands and script entry points

void gm030b::OnEventCommand(int n)
{
    switch (n) {
    case 0: ReturnHomeRest(); break;
    case 1: ReturnHomeRise(); break;
    case 2: SetAction(kModeNormal, kActLeave, 0, 0); break;
    case 3: SetAction(kModeNormal, kActHidden, 0, 0); break;
    case 4: SetAction(kModeNormal, kActFly, 0, 0); break;
    case 5:
        // With both phase numbers at -1 and the ball parked, a later command 6 raises the limit to
        // 0 and starts the intro.
        phase = allowedPhase = -1;
        SetAction(kModeNormal, kActParked, 0, 0);
        break;
    case 6: RaiseMaxPhase(0); break;
    case 7: SetAction(kModeNormal, kActLaunch, 0, 0); break;
    case 8: SetAction(kModeNormal, kActRestFlipped, 0, 0); break;
    default: break;
    }
}

void gm030b::ReturnHomeRest()
{
    Position() = home;
    SetAction(kModeNormal, kActRestSmall, 0, 0);
}

void gm030b::ReturnHomeRise()
{
    Position() = home;
    SetAction(kModeNormal, kActRise, 0, 0);
}

void gm030b::SetPhase(int n)
{
    const int p = std::clamp(n, -1, kMaxPhase);
    phase = allowedPhase = p;
    SetAction(kModeNormal, p < 0 ? kActParked : kActAttack, 0, 0);
    // Marks the phases below p and leaves the bit of p itself as it was: SetPhase(2) adds bits 0
    // and 1, while bit 2 is set at the end of the travel that leads there. Bits already set stay
    // set.
    for (int i = 0; i < p; ++i)
        phaseBits |= 1u << i;
}

void gm030b::RaiseMaxPhase(int n)
{
    if (IsAction(kModeNormal, kActParked))
        SetAction(kModeNormal, kActIntro, 0, 0);
    // The limit can rise but not fall here: with 2 allowed, a call with 1 leaves 2. It is the
    // value that lets ActAttack move on to a travel.
    allowedPhase = std::min(std::max(allowedPhase, n), kMaxPhase);
}

int gm030b::IsPhaseReached(int n) const
{
    // Being past phase n is enough, whatever the bits hold; the bits matter just for the phase the
    // ball is in.
    if (phase > n)
        return 1;
    // Only the phase bits are read by n: a value off them answers 0.
    return phase == n && n >= 0 && n <= kMaxPhase && (phaseBits & (1u << n)) != 0 ? 1 : 0;
}

// ---- events

void gm030b::RunEventList(const Gm030bEvent* list, float from, float to)
{
    if (list == nullptr)
        return;
    // The list ends at a negative frame. The span leaves out its start and takes in its end: a
    // step from 10 to 12 fires records at 11 and 12, while 10 belonged to the step before. A
    // record is therefore not fired twice by adjoining steps.
    for (const Gm030bEvent* e = list; e->frame >= 0.0f; ++e)
        if (e->call != nullptr && from < e->frame && e->frame <= to) {
            (this->*(e->call))(e->first, e->second);
            ++eventsFired;
        }
}

void gm030b::EvSe(std::int32_t cue, Gm030bEventArg)
{
    SoundPlaySeOnObject(kBank, cue, this, 0);
}

void gm030b::EvShot(std::int32_t kind, Gm030bEventArg)
{
    std::uint32_t id = gm0338::kIdGm0354;
    int entry = 36;
    switch (kind) {
    case 1: id = gm0338::kId, entry = 37; break;
    case 2: id = gm0338::kId, entry = 38; break;
    case 3: id = gm0338::kIdGm0355, entry = 39; break;
    default: break;
    }
    // A lookup that finds nothing, or an object of another class, ends the event here without a
    // reaction or vibration.
    auto* t = dynamic_cast<cGameObj*>(ObjSetFindObj(id, entry, kRoom));
    if (t == nullptr)
        return;
    Gm030bTargetReact(t, this);
    float d = 0.0f;
    // The strength falls in a line with the player's distance from the target: 0.7 at its centre,
    // 0.4 at 17.5 units, and close to 0.1 just inside 35.
    if (WithinOfPlayer(t->centre, 35.0f, &d))
        SetPadVibration(0, 0.7f - 0.6f * d / 35.0f, 0.0f, 30, 0);
}

void gm030b::EvRing(std::int32_t frames, Gm030bEventArg distance)
{
    // Timer and length start equal, which TickRingTo reads as a ring of radius 0; the length then
    // stays as the measure while the timer runs down.
    ringTimer = ringLength = static_cast<float>(frames);
    ringCentre = Point(Bone0Local() + Scaled(dir, distance));
}

void gm030b::EvRingFront(std::int32_t frames, Gm030bEventArg)
{
    ringTimer = ringLength = static_cast<float>(frames);
    ringCentre = Point(Position() + Scaled(dir, 3.28f));
    // The vibration goes by the player's distance from the ball's position, not from the ring's
    // centre: 0.4 at 12.5 units, and none from 25 on.
    float d = 0.0f;
    if (WithinOfPlayer(Position(), 25.0f, &d))
        SetPadVibration(0, 0.7f - 0.6f * d / 25.0f, 0.0f, 30, 0);
}

// ---- the ball's motion

float gm030b::Ease(float s)
{
    // Slow at both ends, for s from 0 to 1: 0.25 gives 0.125, 0.75 gives 0.875, and both halves
    // meet at 0.5. Values aren't clamped, so callers keep s in range.
    return s < 0.5f ? 2.0f * s * s : 1.0f - 2.0f * (1.0f - s) * (1.0f - s);
}

void gm030b::ApplyGravity()
{
    // Gravity pulls along dir, not along a fixed axis, so a change of dir also changes which way
    // the ball falls.
    velocity = velocity + Scaled(dir, kGravity * timeScale);
}

void gm030b::Integrate()
{
    D3DXVECTOR4& p = Position();
    p.x += velocity.x * timeScale;
    p.y += velocity.y * timeScale;
    p.z += velocity.z * timeScale;
}

// Call it after Integrate, since it tests the place the ball has moved to. It changes the position
// and landed but not the velocity, which callers reverse or clear themselves.
void gm030b::GroundFollow(int stick)
{
    const float d = kRadius * Scale().y;
    const D3DXVECTOR4 p = Position();
    // The probe is centred on the point where the ball would touch the ground and reaches
    // kProbeHalf to either side, so it finds ground the ball has sunk into as well as ground just
    // ahead.
    const D3DXVECTOR4 contact = Point(p + Scaled(dir, d));
    const D3DXVECTOR4 a = Point(contact - Scaled(dir, kProbeHalf));
    const D3DXVECTOR4 b = Point(contact + Scaled(dir, kProbeHalf));
    cColck* q = GroundQuery();
    const bool hit = q != nullptr && q->TestSegment(a, b, 0, 0) != 0;
    const D3DXVECTOR4 r = hit ? Point(q->Result().GetPos()) : b;
    const D3DXVECTOR4 rest = Point(r - Scaled(dir, d));
    // rest is where the centre belongs when the ball touches the found point. If it lies 0.2
    // behind the centre along dir, the ball has sunk in by 0.2 and is lifted. If it lies ahead the
    // ball goes on falling, unless stick asks for it to be pulled onto a real hit.
    if (Dot3(dir, rest - p) <= 0.0f || (hit && stick != 0)) {
        Position() = D3DXVECTOR4(rest.x, rest.y, rest.z, p.w);
        landed = 1;
    } else {
        landed = 0;
    }
}

void gm030b::Roll()
{
    const D3DXVECTOR4 m = Scaled(velocity, timeScale);
    const float a = std::fabs(Dot3(dir, m));
    const D3DXVECTOR4 across = m - Scaled(m, a);
    const float length = Length3(across);
    const float r = kRadius * Scale().y;
    if (length > 0.0f && r > 0.0f) {
        const D3DXVECTOR4 n = Scaled(across, 1.0f / length);
        D3DXVECTOR3 axis;
        const D3DXVECTOR3 n3(n.x, n.y, n.z), d3(dir.x, dir.y, dir.z);
        D3DXVec3Cross(&axis, &n3, &d3);
        // Motion straight along dir gives no axis to turn about, so the roll is left as it is.
        if (axis.x * axis.x + axis.y * axis.y + axis.z * axis.z > 0.0f) {
            D3DXQUATERNION turn;
            // Arc length over radius gives the angle: 0.5 units on a radius of 5 turn the ball by
            // 0.1 radian.
            D3DXQuaternionRotationAxis(&turn, &axis, length / r);
            D3DXQuaternionMultiply(&roll, &roll, &turn);
            // The roll adds up over many frames, and normalising after each turn keeps rounding
            // from building up in it.
            D3DXQuaternionNormalize(&roll, &roll);
        }
    }
    if (cModelNode* b = GetBone(0))
        QuaternionToEulerW1(&b->rotation, roll, Root().order);
}

// pathMotion isn't tested here; the callers do that first.
D3DXVECTOR4 gm030b::PathSample(float frame) const
{
    D3DXVECTOR3 out(0.0f, 0.0f, 0.0f);
    MotGetBonePosition(&out, pathMotion, frame, MotLayout::kRootBone);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

void gm030b::AdvancePathFrame()
{
    if (!pathMotion)
        return;
    const int count = pathMotion.FrameCount();
    // Searches forward from the last frame and stops once the samples get farther away: distances
    // 3, 2 and 2.5 at frames 10, 11 and 12 leave pathFrame at 11. It can't go back, so a nearer
    // stretch of path behind the ball doesn't catch it.
    float last = 1000.0f;
    for (int f = pathFrame; f < count; ++f) {
        const float d = Length3(PathSample(static_cast<float>(f)) - Position());
        if (d > last)
            break;
        last = d;
        pathFrame = f;
    }
}

void gm030b::UpdateChaseSpeed()
{
    if (!pathMotion)
        return;
    // The ball aims five frames ahead of its nearest sample. Near the end of the path there is no
    // such sample, and it keeps the velocity it has: with 100 frames that begins at pathFrame 95.
    const int f = pathFrame + 5;
    if (f >= pathMotion.FrameCount())
        return;
    target = PathSample(static_cast<float>(f));
    // The first case that fits wins: the late part of the path slows the ball even when the player
    // is far off, and a player more than 40 units away outweighs the difficulty.
    float goal = 0.25f, rise = 0.0012f;
    if (f > 500) {
        goal = 0.2f, rise = 0.002f;
    } else if (gPlayer != nullptr && Length3(gPlayer->centre - centre) > 40.0f) {
        goal = 0.6f, rise = 0.0036f;
    } else if (gGameProgress.difficulty >= 2) {
        goal = 0.22f;
    }
    // The speed nears its goal without passing it. From the 0.06 of ActDrop, a goal of 0.25 takes
    // 159 calls at time scale 1.
    if (speed < goal)
        speed = std::min(goal, speed + rise * timeScale);
    else if (speed > goal)
        speed = std::max(goal, speed - 0.0024f * timeScale);
    SteerToPathPoint();
}

void gm030b::SteerToPathPoint()
{
    D3DXVECTOR4 d = target - Position();
    // Steering is level: height is left to gravity and GroundFollow, so velocity.y isn't written.
    d.y = 0.0f;
    const D3DXVECTOR4 n = Normalised3(d);
    velocity.x = speed * n.x;
    velocity.z = speed * n.z;
}

void gm030b::ProjectTarget(const D3DXVECTOR4& p)
{
    // The plane lies 4 units before the arena centre against dir, and dir is its normal. Taking
    // away the part of p - q along dir drops the point onto it: a point 3 units beyond the plane
    // moves back by 3. dir has to be set before this is called.
    const D3DXVECTOR4 q = Point(kArenaCentre - Scaled(dir, 4.0f));
    if (p.x == q.x && p.y == q.y && p.z == q.z) {
        target = p;
        return;
    }
    const float k = Dot3(dir, p - q);
    target = D3DXVECTOR4(p.x - dir.x * k, p.y - dir.y * k, p.z - dir.z * k, p.w - dir.w * k);
}

void gm030b::SetOpenMode(int keepAngles)
{
    if (GetForm() != 2)
        SetForm(2);
    dir = D3DXVECTOR4(kOpenDir.x, kOpenDir.y, kOpenDir.z, dir.w);
    // A negative value keeps the angles, and 0 or more clears them.
    if (keepAngles >= 0)
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    roll = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
}

// ---- attacks and rings

void gm030b::TickAttackAt(const D3DXVECTOR4& at, float radius)
{
    if (cAtHit* w = WeakAttack()) {
        w->SetTypePower(408, 50, 0.0f);
        w->SetSphere(0, &hitOwner, at, radius);
    }
    cAtHit* s = StrongAttack();
    if (s == nullptr)
        return;
    // A hit of the strong sphere rests it 180 frames.
    if (s->hitCount.exchange(0) != 0)
        strongCooldown = 180.0f;
    // The countdown also runs on the frame of the hit, so at time scale 1 it shows 179 after that
    // call and the strong sphere is back on the 180th. The weak sphere goes on meanwhile.
    strongCooldown = std::max(0.0f, strongCooldown - timeScale);
    if (strongCooldown <= 0.0f) {
        s->SetTypePower(408, 100, 0.0f);
        s->SetSphere(1, &hitOwner, at, radius);
    }
}

void gm030b::TickAttackSphere()
{
    const cModelNode* b = GetBone(0);
    if (b == nullptr)
        return;
    const D3DXVECTOR3 down = TurnByEuler(D3DXVECTOR3(0.0f, -1.0f, 0.0f),
                                         D3DXVECTOR3(Angles().x, Angles().y, Angles().z), 5);
    // The sphere's centre is 2 units below bone 0, turned with the ball's angles, and its radius
    // is 2, so its surface passes through the bone.
    TickAttackAt(WorldOf(*b) + D3DXVECTOR4(down.x * 2.0f, down.y * 2.0f, down.z * 2.0f, 0.0f), 2.0f);
}

// With its centre 5 units along dir and a radius of 4.5, the sphere begins 0.5 units in front of
// bone 0.
void gm030b::TickAttackSphere2()
{
    if (GetBone(0) != nullptr)
        TickAttackAt(Point(Bone0Local() + Scaled(Normalised3(dir), 5.0f)), 4.5f);
}

void gm030b::TickRingTo(float grow)
{
    if (ringTimer <= 0.0f)
        return;
    // A ring without a length draws nothing (and ends).
    if (ringLength <= 0.0f || GetBone(0) == nullptr) {
        ringTimer = 0.0f;
        return;
    }
    // Grows from 0 to grow as the timer runs out: with a length of 40 and 10 left, the radius is
    // three quarters of grow.
    const float r = (1.0f - ringTimer / ringLength) * grow;
    // The dot product with dir is xyz + xyz - 2xyz, which is 0, so the vector lies across it. It
    // vanishes when two parts of dir are 0, as for (0, 1, 0), and Across then takes over.
    D3DXVECTOR4 across = Normalised3(D3DXVECTOR4(dir.y * dir.z, dir.x * dir.z, -2.0f * dir.x * dir.y, 0.0f));
    if (Length3(across) <= 0.0f)
        across = Normalised3(Across(dir));
    if (Length3(across) <= 0.0f) {
        // No facing: no plane for the ring.
        ringTimer -= timeScale;
        return;
    }
    const D3DXVECTOR4 u = Scaled(across, r);
    const D3DXVECTOR3 axis(dir.x, dir.y, dir.z), u3(u.x, u.y, u.z);
    auto end = [&](int i) {
        D3DXMATRIX m;
        D3DXMatrixRotationAxis(&m, &axis, static_cast<float>(i) * 2.0f * kPi / kRingSegments);
        D3DXVECTOR3 t;
        D3DXVec3TransformNormal(&t, &u3, &m);
        return D3DXVECTOR4(ringCentre.x + t.x, ringCentre.y + t.y, ringCentre.z + t.z, 1.0f);
    };
    // Neighbouring segments share an end, and the last one ends at a full turn, where the first
    // began, so the ring closes.
    for (int i = 0; i < kRingSegments; ++i)
        if (cAtHit* a = RingAttack(i)) {
            a->SetTypePower(401, 0, 0.0f);
            a->SetSegment(0, &hitOwner, end(i), end(i + 1));
        }
    ringTimer -= timeScale;
}

// ---- the companion

int gm030b::IsPlayerFree()
{
    // Script control makes the player count as busy, and so does either gimmick word; with no
    // player view the answer is 1.
    if (GameFlags::Test(2, kScriptControl))
        return 0;
    const cPlayerView* v = MainPlayerView();
    return v == nullptr || (v->gimmickBusy[0].load(std::memory_order_relaxed) == 0 &&
                            v->gimmickBusy[1].load(std::memory_order_relaxed) == 0) ? 1 : 0;
}

int gm030b::IsPlayerInArena()
{
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR3 c(gPlayer->centre.x, gPlayer->centre.y, gPlayer->centre.z);
    return SceneFlagStore::TestKeyAt(c, kArenaKey, kRoom) != 0 ? 1 : 0;
}

// Repeats a cycle: wait until the companion is idle, wait a random 0 to 60 frames, play the blast,
// then trigger the companion 30 frames later. ActChase enables it and ActLeave stops it. Under
// script control the step and the timer stand still and go on afterwards.
void gm030b::UpdateCompanion()
{
    auto* c = dynamic_cast<et001d*>(companion.Get());
    if (companionEnabled == 0 || companionStopped != 0 || c == nullptr || GameFlags::Test(2, kScriptControl))
        return;
    if (companionStep == 0) {
        if (!c->IsIdle())
            return;
        companionTimer = random.RangeFloat(0.0f, 60.0f);
        companionStep = 1;
    }
    if (companionStep == 1) {
        // The blast waits for the next frame.
        companionTimer -= timeScale;
        if (companionTimer <= 0.0f)
            companionStep = 2;
        return;
    }
    if (companionStep == 2) {
        EspManager::CallEffectOnObject(kId, kEffectBlast, &timeScaleHandle, this, kNoKey, nullptr, 0);
        companionTimer = 30.0f;
        companionStep = 3;
    }
    // Step 2 runs on into this count, so the frame of the blast is already the first of the 30.
    companionTimer -= timeScale;
    if (companionTimer <= 0.0f) {
        et001d::QueueTrigger(c);
        companionStep = 0;
    }
}

// ---- actions

void gm030b::PlaceOpen(bool collision)
{
    SetForm(2);
    // TickAttackSphere2 and EvRing use bone 0's translation directly as a place in the room, which
    // fits an object at the origin without turn or scale.
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Position().w);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    Activate();
    if (collision)
        EnableCollision();
}

void gm030b::SetIdle(int flipped, int small)
{
    SetForm(1);
    ZeroBones();
    // The small ball rests without mesh collision, and the full-sized one gets it back.
    MeshCollision(small == 0);
    Angles() = D3DXVECTOR4(flipped != 0 ? kPi : 0.0f, 0.0f, 0.0f, Angles().w);
    const float s = small != 0 ? 0.6f : 1.0f;
    Scale() = D3DXVECTOR4(s, s, s, Scale().w);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    PlayNamed(0x000);
}

void gm030b::RestAs(int flipped, int small)
{
    if (step == 0) {
        SetIdle(flipped, small);
        step = 1;
    }
    StepMotion();
}

void gm030b::ActRest()
{
    RestAs(0, 0);
}

void gm030b::ActSpin()
{
    if (step == 0) {
        SetForm(1);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        spinTime = 0.0f;
        step = 1;
    }
    // Half a turn over 240 calls: pi/8 after 60, pi/2 after 120, then it stays at pi. The count
    // goes up by 1 a call, whatever the time scale.
    Angles().x = kPi * Ease(spinTime / kSpinFrames);
    spinTime = std::min(kSpinFrames, spinTime + 1.0f);
    StepMotion();
}

void gm030b::ActRestFlipped()
{
    if (step == 0) {
        SetIdle(1, 0);
        // Parameter 1 skips the motion and shows its last frame, 49 of 50; the max keeps an empty
        // motion at frame 0. Step 2 then holds that pose.
        if (parameter == 1) {
            motion.SetFrame(static_cast<float>(std::max(0, motion.GetMotion().FrameCount() - 1)));
            StepMotion();
            step = 2;
            return;
        }
        step = 1;
    }
    // An end reached under script control isn't taken, so the motion goes on being stepped.
    if (step == 1 && StepMotion() != 0 && !GameFlags::Test(2, kScriptControl))
        step = 2;
}

void gm030b::ActRestSmall()
{
    RestAs(1, 1);
}

void gm030b::ActRise()
{
    if (step == 0) {
        SetForm(2);
        ZeroBones();
        MeshCollision(false);
        // From here falling means a growing y. On landing the velocity is passed on unchanged, and
        // ActDrop turns it round for the first bounce.
        dir = D3DXVECTOR4(0.0f, 1.0f, 0.0f, dir.w);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        Scale() = D3DXVECTOR4(0.6f, 0.6f, 0.6f, Scale().w);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    ApplyGravity();
    Integrate();
    GroundFollow(0);
    if (landed != 0)
        SetAction(kModeNormal, kActDrop, 0, 0);
}

void gm030b::ActDrop()
{
    if (step == 0) {
        // Without a path the target is the ball's own position, which gives SteerToPathPoint no
        // direction and so no sideways speed.
        target = pathMotion ? PathSample(0.0f) : Position();
        roll = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
        speed = 0.06f;
        SteerToPathPoint();
        velocity.y *= -0.6f;
        step = 1;
    }
    BodyActive();
    ApplyGravity();
    Integrate();
    GroundFollow(0);
    Roll();
    if (landed == 0)
        return;
    // The parameter counts the landings made so far: 0 plays cue 10, 1 plays 11, and later ones
    // play 12. Once it reaches kBounces, the next landing starts the chase.
    const int cue = parameter == 0 ? 10 : parameter == 1 ? 11 : 12;
    SoundPlaySeOnObject(kBank, cue, this, -1);
    HwDebugPrint("[gm030b] #%u landing cue %d\n", serial, cue);
    if (parameter < kBounces) {
        ++parameter;
        velocity.y *= -0.6f;
    } else {
        SetAction(kModeNormal, kActChase, 0, 0);
    }
}

void gm030b::ActChase()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kId, kEffectRoll, &timeScaleHandle, this, kEffectRoll, this, 0);
        SoundPlaySeOnObject(kBank, kCueRoll, this, -1);
        companionEnabled = 1;
        pathFrame = 0;
        soundTimer = 0.0f;
        velocity.y = 0.0f;
        step = 1;
    }
    BodyActive();
    soundTimer -= timeScale;
    if (soundTimer <= 0.0f) {
        SoundPlaySeOnObject(kBank, kCueRolling, this, -1);
        soundTimer = kRollCueFrames;
    }
    // The nearest path frame has to be found before the speed update, which aims ahead from it.
    // GroundFollow then sticks to found ground, so the ball hugs a falling slope instead of
    // leaving it.
    AdvancePathFrame();
    UpdateChaseSpeed();
    ApplyGravity();
    Integrate();
    GroundFollow(1);
    Roll();
    if (landed != 0)
        velocity.y = 0.0f;
}

void gm030b::ActLeave()
{
    if (step == 0) {
        EspManager::EndByKey(120.0f, kEffectRoll, this, 0);
        SoundStopCueOnObject(kBank, kCueRoll, this, 3.0f);
        companionEnabled = 0;
        step = 1;
    }
    if (step != 1)
        return;
    ApplyGravity();
    Integrate();
    GroundFollow(0);
    Roll();
    // With the +y facing from ActRise, the ball drops out of the room as y grows. Step 2 then does
    // nothing more.
    if (Position().y >= kLeaveHeight) {
        EspManager::KillByKey(0, this, 0);
        Deactivate();
        step = 2;
    }
}

void gm030b::ActHidden()
{
    if (step != 0)
        return;
    SetOpenMode(0);
    ZeroBones();
    Deactivate();
    // Has to follow SetOpenMode, which sets the scale to 1.
    Scale() = D3DXVECTOR4(0.4f, 0.4f, 0.4f, Scale().w);
    step = 1;
}

void gm030b::ActLaunch()
{
    if (step == 0) {
        SetOpenMode(-1);
        ZeroBones();
        Activate();
        velocity = Scaled(dir, 1.5f);
        PlayNamed(0x00b);
        step = 1;
    }
    StepMotion();
}

void gm030b::ActFly()
{
    if (step == 0) {
        SetOpenMode(0);
        ZeroBones();
        Activate();
        Scale() = D3DXVECTOR4(0.4f, 0.4f, 0.4f, Scale().w);
        // SetOpenMode clears the velocity, so the push along dir is given after it.
        velocity = Scaled(dir, 1.5f);
        step = 1;
    }
    if (step != 1)
        return;
    ApplyGravity();
    Integrate();
    GroundFollow(0);
    if (landed != 0)
        step = 2;
}

void gm030b::ActHover()
{
    if (step == 0) {
        SetOpenMode(0);
        EnableCollision();
        Angles() = D3DXVECTOR4(kHoverX, 0.0f, kHoverZ, Angles().w);
        PlayNamed(0x009);
        step = 1;
    }
    BodyActive();
    TickAttackSphere();
    TickRing();
    if (StepMotion() == 0)
        return;
    if (IsPlayerFree() != 0 && IsPlayerInArena() != 0 && gPlayer != nullptr) {
        // The target is set before the change because ActFollow writes one just while the player
        // is in the arena; otherwise it blends towards this one.
        ProjectTarget(gPlayer->centre);
        SetAction(kModeNormal, kActFollow, 0, 0);
    } else {
        SetAction(kModeNormal, kActSeek, 0, 0);
    }
}

void gm030b::BlendTo()
{
    // The place is worked out from blendStart instead of the last position, so a target that moves
    // during the blend is still met exactly when the timer reaches 0. After 15 of the 30 frames
    // the ball is halfway.
    blendTimer = std::max(0.0f, blendTimer - timeScale);
    const float e = Ease(1.0f - blendTimer / kBlendFrames);
    D3DXVECTOR4& p = Position();
    p.x = blendStart.x + (target.x - blendStart.x) * e;
    p.y = blendStart.y + (target.y - blendStart.y) * e;
    p.z = blendStart.z + (target.z - blendStart.z) * e;
}

void gm030b::ActSeek()
{
    if (step == 0) {
        blendStart = Position();
        ProjectTarget(kSeekPoint);
        blendTimer = kBlendFrames;
        step = 1;
    }
    BlendTo();
    BodyActive();
    TickAttackSphere();
    TickRing();
    // There is no time limit: once the blend is over the ball waits at the seek point and asks
    // again in each call.
    if (IsPlayerFree() != 0 && IsPlayerInArena() != 0 && gPlayer != nullptr) {
        ProjectTarget(gPlayer->centre);
        SetAction(kModeNormal, kActFollow, 0, 0);
    }
}

void gm030b::ActFollow()
{
    if (step == 0) {
        blendStart = Position();
        blendTimer = kBlendFrames;
        step = 1;
    }
    if (IsPlayerInArena() != 0 && gPlayer != nullptr)
        ProjectTarget(gPlayer->centre);
    BlendTo();
    BodyActive();
    TickAttackSphere();
    TickRing();
    // A player who has become busy by the end of the blend is spared the slam, and the ball goes
    // back to seeking.
    if (blendTimer <= 0.0f)
        SetAction(kModeNormal, IsPlayerFree() != 0 ? kActSlam : kActSeek, 0, 0);
}

void gm030b::ActSlam()
{
    if (step == 0) {
        SetOpenMode(0);
        Angles() = D3DXVECTOR4(kHoverX, Angles().y, kHoverZ, Angles().w);
        PlayNamed(0x00a);
        // The angles have just changed, and the lines below read the root's world matrix, so it is
        // rebuilt first.
        UpdateMatrices();
        const D3DXMATRIX& w = Root().world;
        // A point 10 units along the ball's own negative y. If the probe towards it finds no
        // ground, the effect is placed at this point.
        const D3DXVECTOR4 below(w._21 * -10.0f + w._41, w._22 * -10.0f + w._42, w._23 * -10.0f + w._43, 1.0f);
        cColck* q = GroundQuery();
        const D3DXVECTOR4 ground =
            q != nullptr && q->TestSegment(Position(), below, 0, 0) != 0 ? Point(q->Result().GetPos()) : below;
        D3DXMATRIX turn, at, m;
        MatrixRotationEuler(&turn, D3DXVECTOR3(Angles().x, Angles().y, Angles().z), 5);
        D3DXMatrixTranslation(&at, ground.x, ground.y, ground.z);
        // Turned by the angles, then placed at the ground point.
        D3DXMatrixMultiply(&m, &turn, &at);
        EspManager::CallEffectMatrix(nullptr, kId, kEffectSlam, &timeScaleHandle, nullptr, &m, nullptr, kNoKey,
                                     nullptr, 0);
        SoundPlaySeOnObject(kBank, kCueSlam, this, -1);
        step = 1;
    }
    BodyActive();
    const int ended = StepMotion();
    RunEventList(Gm030bEvents::Slam(), stepFrom, stepTo);
    TickAttackSphere();
    TickRing();
    if (ended != 0)
        SetAction(kModeNormal, kActHover, 0, 0);
}

void gm030b::ActParked()
{
    if (step != 0)
        return;
    // PlaceOpen activates the object, so Deactivate has to come after it.
    PlaceOpen(false);
    Deactivate();
    step = 1;
}

void gm030b::ActIntro()
{
    if (step == 0) {
        PlaceOpen(false);
        phase = 0;
        phaseBits = 0;
        PlayNamed(0x008);
        step = 1;
    }
    const int ended = StepMotion();
    RunEventList(Gm030bEvents::Intro(), stepFrom, stepTo);
    motion.ApplyRootMotion(1.0f, 1.0f);
    BodyActive();
    TickAttackSphere2();
    TickRing2();
    if (ended != 0) {
        // Bit 0 is set at the end of the motion, so IsPhaseReached(0) answers 0 during the intro
        // and 1 from here on.
        phaseBits |= 1u;
        attackBlend = 20;
        SetAction(kModeNormal, kActAttack, 0, 0);
    }
}

void gm030b::ActAttack()
{
    // A phase outside 1 to kMaxPhase, 0 included, uses the first row.
    const cAttackPose& pose = kAttackPoses[phase >= 1 && phase <= kMaxPhase ? phase : 0];
    if (step == 0) {
        PlaceOpen(true);
        dir = D3DXVECTOR4(pose.dir.x, pose.dir.y, pose.dir.z, dir.w);
        PlayNamed(pose.motion, static_cast<float>(attackBlend));
        attackBlend = 20;
        step = 1;
    }
    BodyActive();
    TickAttackSphere2();
    TickRing2();
    if (step == 1) {
        // Until the player is free the pose stays on its hold frame, and the return skips events
        // and root motion. Step 2 lets the motion run on from that frame.
        if (IsPlayerFree() == 0) {
            motion.SetFrame(pose.hold);
            motion.SetSpeed(0.0f);
            StepMotion();
            return;
        }
        step = 2;
    }
    const float f = motion.GetFrame();
    auto in = [f](float a, float b) { return f >= a && f <= b; };
    // In the windows the ball may leave before the motion ends: in phase 1, frame 75 allows it and
    // frame 100 doesn't. Phase 0 has no window and waits for the end.
    windowFlag = 0;
    if (phase == 1)
        windowFlag = in(16, 24) || in(70, 80) || in(124, 230) ? 1 : 0;
    else if (phase == 2)
        windowFlag = in(150, 175) || in(232, 380) || in(124, 230) ? 1 : 0;
    const int ended = StepMotion();
    // No travel list for phase 3: it only attacks. The frame's records
    // still fire on the frame the travel is chosen.
    if (IsPlayerFree() == 0) {
        // A player who becomes busy sends the attack back to its set-up, with a longer blend of 90
        // frames into the start of the motion; the next call then holds the pose.
        attackBlend = 90;
        step = 0;
    } else if ((ended != 0 || windowFlag != 0) && phase < allowedPhase && phase < kMaxPhase) {
        SetAction(kModeNormal, kActTravel, 0, 0);
    }
    RunEventList(Gm030bEvents::Attack(phase), stepFrom, stepTo);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void gm030b::ActTravel()
{
    if (step == 0) {
        PlaceOpen(true);
        PlayNamed(phase == 1 ? 0x004 : phase == 2 ? 0x006 : 0x002, 20.0f);
        previousRoot = Bone0Local();
        step = 1;
    }
    const int ended = StepMotion();
    const D3DXVECTOR4 root = Bone0Local();
    // The facing follows the way bone 0 moved in this step. A step without movement has no
    // direction, and the last facing stays.
    const D3DXVECTOR4 moved = Normalised3(root - previousRoot);
    if (Length3(moved) > 0.0f)
        dir = D3DXVECTOR4(moved.x, moved.y, moved.z, dir.w);
    RunEventList(Gm030bEvents::Travel(phase), stepFrom, stepTo);
    motion.ApplyRootMotion(1.0f, 1.0f);
    previousRoot = root;
    BodyActive();
    TickAttackSphere2();
    TickRing2();
    if (ended != 0) {
        // The phase goes up after the events have run, since their list is chosen by the phase
        // being left. Leaving phase 1 gives phase 2 and adds bit 2.
        phase = std::min(phase + 1, kMaxPhase);
        phaseBits |= 1u << phase;
        SetAction(kModeNormal, kActAttack, 0, 0);
    }
}
