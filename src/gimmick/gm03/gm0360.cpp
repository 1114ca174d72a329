/*
 * Runs a large scenery piece that can be broken by a hit, by script or by an event command. Init
 * sets up two damage zones and a chain of push colliders that starts switched off. PreUpdate turns
 * a hit on zone 0 into BreakZone, while Update handles only visibility and distance, with no
 * action table. The zone flags are shared: they stop a second break, and the flag of zone 0 also
 * keeps one mesh hidden until ResetOnRoad clears it.
 */
#include "gimmick/gm03/gm0360.h"

#include "esp/EspCallEffect.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hw/input/HwPad.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjClass.h"

namespace {

// The push path in the piece's space: its first five points as the
// piece's shape gives them, the rest ours, carrying the curve on smoothly.
constexpr D3DXVECTOR3 kPushPath[gm0360::kPathPoints] = {
    {82.84f, -41.65f, -279.82f}, {87.94f, -40.60f, -312.80f},  {90.80f, -33.87f, -336.74f},
    {93.07f, -24.88f, -360.36f}, {94.52f, -13.64f, -383.64f},  {95.75f, -3.97f, -406.92f},
    {96.80f, 4.34f, -430.20f},   {97.69f, 11.49f, -453.48f},   {98.45f, 17.64f, -476.76f},
    {99.09f, 22.92f, -500.04f},  {99.64f, 27.47f, -523.32f},   {100.10f, 31.38f, -546.60f},
    {100.50f, 34.75f, -569.88f}, {100.83f, 37.64f, -593.16f},  {101.12f, 40.13f, -616.44f},
    {101.36f, 42.26f, -639.72f}, {101.57f, 44.10f, -663.00f},  {101.74f, 45.69f, -686.28f},
    {101.89f, 47.05f, -709.56f}, {102.02f, 48.22f, -732.84f},  {102.13f, 49.22f, -756.12f},
    {102.22f, 50.09f, -779.40f}, {102.30f, 50.83f, -802.68f},  {102.36f, 51.47f, -825.96f},
    {102.42f, 52.02f, -849.24f}, {102.47f, 52.50f, -872.52f},  {102.51f, 52.90f, -895.80f},
    {102.54f, 53.25f, -919.08f}, {102.57f, 53.56f, -942.36f},  {102.60f, 53.81f, -965.64f},
    {102.62f, 54.04f, -988.92f}, {102.63f, 54.23f, -1012.20f}, {102.65f, 54.39f, -1035.48f},
    {102.66f, 54.54f, -1058.76f}, {102.67f, 54.66f, -1082.04f}, {102.68f, 54.76f, -1105.32f},
    {102.69f, 54.85f, -1128.60f}, {102.70f, 54.93f, -1151.88f}, {102.70f, 55.00f, -1175.16f},
    {102.71f, 55.05f, -1198.44f}, {102.71f, 55.10f, -1221.72f},
};

// With these half extents zone 0 covers z from -1200 to -600 and zone 1 from -600 to 0, so the two
// meet without a gap.
const D3DXVECTOR4 kZoneCentres[2] = {{0.0f, 10.0f, -900.0f, 1.0f}, {0.0f, 10.0f, -300.0f, 1.0f}};
const D3DXVECTOR4 kZoneHalf{100.0f, 40.0f, 300.0f, 0.0f};
constexpr std::uint32_t kPersistent = 0x80000000u;

} // namespace

cDmgWk* gm0360::ZoneVolume(int zone) const
{
    return zone >= 0 && zone < 2 ? static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, zone)) : nullptr;
}

int gm0360::Init()
{
    if (gm0340::Init() == 0)
        return 0;
    LoadEffectBank(kId, "gm0360");
    for (int z = 0; z < 2; ++z) {
        if (cDmgWk* v = ZoneVolume(z)) {
            v->SetBox(0, &hitOwner, -1, kZoneCentres[z], kZoneHalf);
            v->AddAcceptType(kZoneAcceptType);
        }
        zones[z].broken = 0;
        // Each zone plays the effect of its own number when it breaks.
        zones[z].effect = z;
    }
    breakEnabled = 0;
    CreatePushColliders();
    return 1;
}

void gm0360::CreatePushColliders()
{
    int bones[kPathPoints];
    float radii[kPathPoints];
    for (int i = 0; i < kPathPoints; ++i) {
        bones[i] = -1;
        // Neighbouring path points are less than 34 apart, so at radius 300 the colliders overlap
        // heavily and leave no gap.
        radii[i] = kPushRadius;
    }
    pushColliders = cColliderSet::CreateBoneChain(&hitOwner, kPathPoints, bones, kPushPath, radii, 0, 0);
    // The chain stays off until SetPushColliders is called.
    ClearPushColliders();
}

void gm0360::SetPushColliders()
{
    if (pushColliders != nullptr)
        pushColliders->EnableChain();
}

void gm0360::ClearPushColliders()
{
    if (pushColliders != nullptr)
        pushColliders->DisableChain();
}

void gm0360::CreateChildren()
{
    cObj* c = ObjManager::Create(kCompanionId, nullptr, -1);
    // Without a companion the piece goes on alone, and the reference stays unset.
    if (c == nullptr)
        return;
    // The placement is copied once, here; nothing in this class moves the companion afterwards.
    c->Position() = Position();
    c->Angles() = Angles();
    c->Scale() = Scale();
    companion.Set(c);
}

void gm0360::ReleaseChildren()
{
    ReleaseChild(companion);
    // The colliders go with the piece (they would push for an owner gone).
    for (cCollider* c = pushColliders; c != nullptr;) {
        // The link is read before the removal, since the collider can't be relied on after it.
        cCollider* next = c->next;
        cColliderSet::RemoveCollider(c);
        c = next;
    }
    // With the pointer null, later calls to switch the colliders do nothing.
    pushColliders = nullptr;
    gm0340::ReleaseChildren();
}

void gm0360::SetInitialState()
{
    SetMeshSetN(0);
    referenceOffset = D3DXVECTOR4(0.0f, 0.0f, -1000.0f, 0.0f);
    // This is 1200 squared, so distances can be compared without a square root.
    farDistanceSq = 1440000.0f;
    SetCenterBone(1);
    SetIntact();
}

void gm0360::ResetOnRoad()
{
    // The flags go first so that UpdateNearSet stops hiding the zone mesh. breakEnabled is kept,
    // so a piece that could be broken before still can.
    zones[0].broken = zones[1].broken = 0;
    SetInitialState();
}

void gm0360::Break()
{
    // This path leaves the zone flags alone, unlike BreakZone, so it doesn't hide the zone mesh.
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, 1, &timeScaleHandle, this, static_cast<int>(kPersistent), nullptr,
                                       kPersistent);
    SetBroken();
}

void gm0360::BreakZone(int zone)
{
    // A zone breaks once until the reset; a bad index is ignored.
    if (zone < 0 || zone >= 2 || zones[zone].broken != 0)
        return;
    zones[zone].broken = 1;
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, zones[zone].effect, &timeScaleHandle, this, 0, this, 0);
    SetPadVibration(0, 0.5f, 0.0f, 60, 0);
    SetBroken();
}

void gm0360::PreUpdate()
{
    // Zone 0 alone is polled here; zone 1 breaks through a direct call to BreakZone.
    if (breakEnabled == 0 || zones[0].broken != 0)
        return;
    cDmgWk* v = ZoneVolume(0);
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    // The hit is used up here so that it can't break the zone again after a reset.
    v->hit = 0;
    BreakZone(0);
}

void gm0360::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    UpdatePlayerLocal();
    ShowTriggeredSet();
    UpdateNearSet();
    UpdateCameraDistance();
    DrawByDistance();
}

void gm0360::UpdateNearSet()
{
    gm0340::UpdateNearSet();
    // Hiding comes after the base pass, so a mesh shown there still ends up hidden.
    if (zones[0].broken != 0)
        HideMesh(kZoneMesh);
}

void gm0360::OnEventCommand(int n)
{
    // Command 0 alone acts. It ends the running effects and shows the broken state without a new
    // effect or vibration.
    if (n != 0)
        return;
    EspManager::KillByKey(0, this, 0);
    SetBroken();
}
