/*
 * Moves a platform along a route of two motions played end to end, once a start signal is set, and
 * carries its wheels, a partner object and a set of target points with it. Update runs the current
 * action, then rebuilds the matrices and reads the target points from them; PostUpdate keeps the
 * root height for the next frame's comparison. The static functions at the end let other code
 * drive the route through a plain cGameObj pointer, and fall back to doing nothing or returning
 * zero when it isn't a live gm030e.
 */
#include "gimmick/gm03/gm030e.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "gimmick/gm04/gm0411.h"
#include "gimmick/gm05/gm0620.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <array>

namespace {

using RouteActions = ObjActionTable<gm030e, gm030e::kActionCount, eActionGuard::kNoGuard>;

// One hook shared by all instances; setting it replaces the previous one, and null turns it off.
gm030e::FlightStartHook gFlightStartHook = nullptr;

constexpr std::uint32_t kMeshFlagsOnInit = 0x40 | 0x20;
constexpr int kFadeMeshesOnInit[] = {1, 2, 3};
constexpr int kPaletteMeshes = 6;
// The route's motions: the n-th motion of the own pack.
constexpr int kFirstMotion = 1, kSecondMotion = 2;
// The wheels' speeds by placement parameter (1; 2 and 3), and the first
// parameter's start frames and alpha.
constexpr float kWheelSpeedSlow = 3.1f, kWheelSpeedFast = 0.3f;
constexpr float kWheelPhaseFrames = 156.0f, kWheelAlpha = 0.7f;

} // namespace

int gm030e::Init()
{
    if (InitModel() == 0)
        return 0;
    // Collision is optional: without it Init still succeeds, whereas a failed model ends it above.
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        hit->SetFlagsChain(kMeshFlagsOnInit);
        SetHitMesh(hit);
    }
    LoadEffectBank(kId, GetName());
    EnableCollision();
    timeScale = timeScaleHandle.SetChannel(1);
    partner.Clear();
    partnerEffectStarted = 0;
    for (std::int32_t& f : meshFadeFlags)
        f = 0;
    if (GetMeshCount() <= kMaxFadeMeshes - 1)
        for (int m : kFadeMeshesOnInit)
            meshFadeFlags[m] = 1;
    SetCenterBone(1);
    routeFrameBase = lastRootHeight = 0.0f;
    // With the signal at 0 the route action holds at its start until SetStartWord gives a nonzero
    // value.
    goSignal = 0;
    SetAction(kModeNormal, kActionRoute, 0, 0);
    return 1;
}

void gm030e::CreateChildren()
{
    // Parameters 1 to 3 get wheels; any other value gets the partner alone.
    const int parameter = static_cast<int>(spawnWordA);
    if (parameter >= 1 && parameter <= 3) {
        const float speed = parameter == 1 ? kWheelSpeedSlow : kWheelSpeedFast;
        auto make = [&](cObjRef& slot, std::uint32_t id, int bone) {
            ObjSpawnInfo spawn;
            spawn.Init();
            auto* w = ObjLiveAs<gm0411>(ObjManager::Create(id, &spawn, -1));
            if (w == nullptr)
                return;
            w->AttachToBone(this, bone);
            w->speed = speed;
            w->childIndex = bone;
            // Under parameter 1 each wheel starts at a random frame up to 156, so the wheels don't
            // turn in step; under 2 and 3 they all start at frame 0.
            w->motion.SetFrame(parameter == 1 ? gRandom.RangeFloat(0.0f, kWheelPhaseFrames) : 0.0f);
            if (parameter == 1)
                w->SetAlpha(kWheelAlpha);
            slot.Set(w);
        };
        for (int i = 0; i < kWheelsA; ++i)
            make(wheelsA[i], kIdWheelA, kWheelBonesA[i]);
        for (int i = 0; i < kWheelsB; ++i)
            make(wheelsB[i], kIdWheelB, kWheelBonesB[i]);
    }
    ObjSpawnInfo spawn;
    spawn.Init();
    // The partner is created for every parameter, far out from the origin.
    spawn.position = D3DXVECTOR4(10000.0f, 10000.0f, 0.0f, 1.0f);
    partner.Set(ObjManager::Create(kIdPartner, &spawn, -1));
}

void gm030e::PreUpdate()
{
    // Chosen again every frame, so the object returns to channel 1 as soon as the bit clears.
    timeScale = timeScaleHandle.SetChannel(GameFlags::Test(ObjFlags::kAppWord, kSlowChannelBit) ? 3 : 1);
}

void gm030e::Update()
{
    // Indexed by action number, so the order must match the action enum.
    static constexpr RouteActions::Handler kTable[kActionCount] = {&gm030e::ActRoute, &gm030e::ActHold};
    RouteActions::RunEntry(*this, kTable);
    StartPartnerEffect();
    // Done after the action and before UpdateMatrices, so that the cleared rotation is what
    // reaches the bone's world matrix.
    if (spawnWordA == 0)
        if (cModelNode* bone = GetBone(2))
            bone->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, bone->rotation.w);
    UpdateMatrices();
    // Must follow UpdateMatrices, since it reads world matrices; earlier, the targets would trail
    // the platform by a frame.
    UpdateTargets();
}

void gm030e::PostUpdate()
{
    if (cModelNode* bone = GetBone(0))
        lastRootHeight = bone->world._42;
}

void gm030e::Release()
{
    // Effects go before the partner is retired, because the partner effect was started with a
    // pointer to the partner's time scale handle.
    EspManager::KillByKey(0, this, 0);
    RetireChild(partner);
    for (cObjRef& w : wheelsA)
        RetireChild(w);
    for (cObjRef& w : wheelsB)
        RetireChild(w);
    cCatalogueObj<cRoomObj>::Release();
}

void gm030e::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // While this test passes the whole model is held opaque and the per-mesh fade is skipped.
    if (GameFlags::Test(ObjFlags::kAppWord, 0x40400000u)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    FadeMeshes();
}

void gm030e::FadeMeshes()
{
    ObjOcclusionFade::cSight sight;
    cModelNode* bone = GetBone(1);
    if (bone == nullptr || !ObjOcclusionFade::CurrentSight(&sight))
        return;
    // Only meshes flagged in meshFadeFlags take part, which Init sets for 1, 2 and 3.
    ObjOcclusionFade::FadeFlaggedMeshes(*this, sight, bone->world, meshFadeFlags, kMaxFadeMeshes, kFadeStep);
}

void gm030e::OnEventBegin(int mode)
{
    const int events[] = {paletteEvent};
    BuildEventPalettes(*this, kPaletteMeshes, events, mode);
}

void gm030e::OnEventEnd(int)
{
    // The count must match the one given to BuildEventPalettes.
    ReleaseEventPalettes(*this, kPaletteMeshes);
}

void gm030e::KillEffects()
{
    EspManager::KillByKey(0, this, 0);
}

void gm030e::ResetRoute()
{
    routeFrameBase = lastRootHeight = 0.0f;
    routeOrigin = RouteStart();
    if (const MotFile m = OwnPackMotion(ownPack, kFirstMotion))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    // Detached first, so that the angles and position set next are not taken relative to a parent.
    DetachKeepWorld();
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Position() = routeOrigin;
    UpdateMatrices();
    HwDebugPrint("[gm030e] route reset\n");
}

float gm030e::GetRouteFrame() const
{
    // Counts frames over the whole route. The base is 0 during the first motion and that motion's
    // length afterwards: with a first motion of 600 frames, frame 10 of the second gives 610.
    return routeFrameBase + motion.GetFrame();
}

int gm030e::IsNotSinking() const
{
    const cModelNode* bone = const_cast<gm030e*>(this)->GetBone(0);
    // Compares with the height stored by the last PostUpdate, so a level platform also counts as
    // not sinking. A missing root bone gives 0.
    return bone != nullptr && bone->world._42 >= lastRootHeight ? 1 : 0;
}

void gm030e::ActRoute()
{
    switch (step) {
    case kStepReset:
        ResetRoute();
        step = kStepWait;
        return;
    case kStepWait:
        if (goSignal == 0)
            return;
        step = kStepFirst;
        HwDebugPrint("[gm030e] flight started\n");
        // The step has already moved on, so the hook is called once per start, before the first
        // motion advances.
        if (gFlightStartHook != nullptr)
            gFlightStartHook(this);
        return;
    case kStepFirst:
        motion.SetSpeed(1.0f);
        if (motion.Update() != 0)
            step = kStepSecond;
        break;
    case kStepSecond:
        // The length has to be read before Play replaces the first motion.
        routeFrameBase = static_cast<float>(motion.GetMotion() ? motion.GetMotion().FrameCount() : 0);
        // The second motion's track is added to this point. The first motion left the platform at
        // its end position, so the second leg continues from there instead of jumping back to the
        // start.
        routeOrigin = Position();
        if (const MotFile m = OwnPackMotion(ownPack, kSecondMotion))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        step = kStepLoop;
        break;
    default:
        motion.Update();
        break;
    }
    // The track gives an offset from routeOrigin, not a world position. The reset and wait steps
    // return before this, leaving the platform where ResetRoute put it.
    D3DXVECTOR3 p;
    if (motion.EvalTrack(&p, -1) != 0)
        Position() = D3DXVECTOR4(p.x + routeOrigin.x, p.y + routeOrigin.y, p.z + routeOrigin.z, routeOrigin.w);
}

void gm030e::ActHold()
{
    if (step != 0)
        return;
    // The pose is cleared once, on entry; later frames leave the bones alone.
    step = 1;
    for (int b : {0, 1})
        if (cModelNode* bone = GetBone(b)) {
            bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            bone->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
}

void gm030e::StartPartnerEffect()
{
    if (partnerEffectStarted != 0)
        return;
    auto* p = ObjLiveAs<gm0620>(partner.Get());
    // Tried again every frame until the partner is live and its frame count has reached
    // kPartnerReady; the flag then keeps the effect from starting twice.
    if (p == nullptr || static_cast<float>(p->frameCount) < kPartnerReady)
        return;
    partnerEffectStarted = 1;
    EspManager::CallEffectOnObject(kId, 0, &p->timeScaleHandle, this, 0, this, 0);
}

void gm030e::UpdateTargets()
{
    for (int i = 0; i < kTargets; ++i)
        if (cModelNode* bone = GetBone(kTargetBones[i]))
            targetPoints[i] = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 0.0f);
}

void gm030e::ResetFlight(cGameObj* platform)
{
    if (auto* g = ObjLiveAs<gm030e>(platform))
        g->ResetRoute();
}

int gm030e::IsAtRecordedHeight(const cGameObj* platform)
{
    const auto* g = ObjLiveAs<gm030e>(platform);
    return g != nullptr ? g->IsNotSinking() : 0;
}

float gm030e::FlightProgress(const cGameObj* platform)
{
    const auto* g = ObjLiveAs<gm030e>(platform);
    return g != nullptr ? g->GetRouteFrame() : 0.0f;
}

void gm030e::SetStartWord(cGameObj* platform, int value)
{
    if (auto* g = ObjLiveAs<gm030e>(platform))
        g->SetGoSignal(value);
}

int gm030e::StartWord(const cGameObj* platform)
{
    const auto* g = ObjLiveAs<gm030e>(platform);
    return g != nullptr ? g->goSignal : 0;
}

void gm030e::SetFlightStartHook(FlightStartHook hook)
{
    gFlightStartHook = hook;
}
