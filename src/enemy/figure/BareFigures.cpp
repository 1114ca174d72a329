/*
 * Shows enemy models as posed figures with their weapons and parts attached. Each Init picks a
 * constant shape and hands it to InitShape, which loads the model, fills a mesh controller and
 * starts the pose. CreateChildren then makes the held objects, Update steps the motion, and
 * PostUpdate rebuilds the matrices and applies the mesh controllers. A failed load returns 0 from
 * Init before any of the later setup.
 */
#include "enemy/figure/BareFigures.h"

#include "enemy/em0030.h"
#include "enemy/em0060.h"
#include "enemy/em00a0.h"
#include "event/figure/FigureOps.h"
#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "weapon/cHeldWeapon.h"

namespace {

constexpr int kTimeChannel = 2;
constexpr std::uint32_t kWp0200 = 0x30200;
constexpr float kHalfPi = 1.5707964f;
constexpr float kLargeWeaponScale = 1.5f;

// Each group is a count followed by its mesh numbers. The count must match the list: unlisted
// entries are zero, so a count too high would add mesh 0. A mesh may sit in several groups, as
// mesh 0 does here.
constexpr cBareEnemyFigure::cShape kCrawler = {
    "em0030.dat\\em0030.wmb",
    "em0030.dat\\em0030.wtb",
    6,
    {{2, {0, 1}}, {2, {0, 2}}, {1, {6}}, {1, {5}}, {1, {3}}, {1, {4}}},
    "em0030.dat\\em0030_000.mot",
};
constexpr cBareEnemyFigure::cGroup kDroneGroups[6] = {{2, {1, 0}}, {1, {1}}, {1, {2}}, {1, {3}}, {1, {4}}, {1, {5}}};
constexpr cBareEnemyFigure::cShape kDrone = {
    "em0013.dat\\em0010.wmb", "em0013.dat\\em0010.wtb", 6,
    {kDroneGroups[0], kDroneGroups[1], kDroneGroups[2], kDroneGroups[3], kDroneGroups[4], kDroneGroups[5]},
    "em0013.dat\\em0010_000.mot",
};
// Shares both the groups and the pose file of the smaller drone, so a change to either affects
// both models.
constexpr cBareEnemyFigure::cShape kLargeDrone = {
    "em0013.dat\\em0011.wmb", "em0013.dat\\em0011.wtb", 6,
    {kDroneGroups[0], kDroneGroups[1], kDroneGroups[2], kDroneGroups[3], kDroneGroups[4], kDroneGroups[5]},
    "em0013.dat\\em0010_000.mot",
};
// Fills the limits of cShape: eight groups, and 14 meshes in group 3. Anything larger needs bigger
// arrays in the header.
constexpr cBareEnemyFigure::cShape kGunner = {
    "em0060.dat\\em0060.wmb",
    "em0060.dat\\em0060.wtb",
    8,
    {{6, {0, 1, 2, 3, 4, 5}},
     {7, {0, 2, 3, 7, 8, 18, 19}},
     {7, {0, 3, 7, 8, 9, 18, 19}},
     {14, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
     {9, {6, 7, 8, 10, 14, 15, 18, 19, 22}},
     {6, {9, 12, 13, 16, 17, 23}},
     {5, {7, 14, 16, 18, 20}},
     {5, {8, 15, 17, 19, 21}}},
    "em0060.dat\\em0060_000.mot",
};
// The walker's two controllers: each a pair of groups of one mesh.
constexpr cBareEnemyFigure::cShape kWalker = {
    "em00a0.dat\\em00a0.wmb", "em00a0.dat\\em00a0.wtb", 2, {{1, {0}}, {1, {2}}}, "em00a0.dat\\em00a0_000.mot",
};
// Carries only groups. It goes to FillMeshControl and never to InitShape, so the null file names
// are not looked up.
constexpr cBareEnemyFigure::cShape kWalkerSecond = {nullptr, nullptr, 2, {{1, {1}}, {1, {3}}}, nullptr};
constexpr cBareEnemyFigure::cShape kRodStand = {
    "gm0556.dat\\gm0556.wmb", "gm0556.dat\\gm0556.wtb", 0, {}, "ra80.dat\\gm0555_001.mot",
};
constexpr std::uint32_t kWp0202 = 0x30202;
constexpr int kRodFirstBone = 2;

} // namespace

cMeshCtrl* cBareEnemyFigure::MeshControl(int n) const
{
    return static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, n));
}

// The position in the shape becomes the group number: kCrawler adds meshes 0 and 1 to group 0,
// then 0 and 2 to group 1. A figure without controller n is left as it is.
void cBareEnemyFigure::FillMeshControl(const cShape& shape, int n) const
{
    cMeshCtrl* control = MeshControl(n);
    if (control == nullptr)
        return;
    for (int g = 0; g < shape.groupCount; ++g)
        for (int i = 0; i < shape.groups[g].count; ++i)
            control->Add(*this, g, shape.groups[g].meshes[i]);
}

int cBareEnemyFigure::InitShape(const cShape& shape, int control)
{
    // Set first because the pose below starts with this time scale.
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(shape.wmb, &wmbSize);
    const void* wtb = FindFile(shape.wtb, &wtbSize);
    // Only a missing wmb or a failed load stops here; a missing wtb is passed on to LoadModel.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    FillMeshControl(shape, control);
    motion.Play(FigureMotion(shape.pose), 0.0f, 0.0f, timeScale, 0, 0);
    return 1;
}

void cBareEnemyFigure::Update()
{
    StepFigureMotion(*this);
}

void cBareEnemyFigure::PostUpdate()
{
    UpdateMatrices();
    if (const cMeshCtrl* control = MeshControl())
        control->Apply();
}

int id0508::Init()
{
    return InitShape(kCrawler);
}

void id0508::CreateChildren()
{
    em0030::MakeBlades(*this, children[0], children[1]);
    SetMeshFlag10(1);
}

int id0509::Init()
{
    // One class serves two ids, and objId chooses the model here and the weapon's scale in
    // CreateChildren.
    if (InitShape(objId == kLargeId ? kLargeDrone : kDrone) == 0)
        return 0;
    // Group 0 can be selected only now that InitShape has filled the controller.
    if (cMeshCtrl* control = MeshControl())
        control->Select(0);
    SetMeshFlag800000(1);
    return 1;
}

void id0509::CreateChildren()
{
    cObj* made = ObjManager::Create(kWp0200, nullptr, -1);
    // The cast gives null both when creation failed and when the object is of another type, so one
    // test covers both.
    auto* weapon = dynamic_cast<cGameObj*>(made);
    if (weapon == nullptr)
        return;
    children[0] = weapon;
    cHeldWeapon::AttachTo(weapon, this, kWeaponBone);
    const float s = objId == kLargeId ? kLargeWeaponScale : 1.0f;
    weapon->Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    weapon->Angles().x = kHalfPi;
    SetMeshFlag10(1);
}

int id0516::Init()
{
    // The channels start at 1 and Update moves them to their targets. At time scale 1 the first
    // frame takes channel 0 from 1 to 0.95 and channel 2 from 1 to 1.1.
    for (float& c : channels)
        c = 1.0f;
    return InitShape(kGunner);
}

void id0516::CreateChildren()
{
    em0060::MakeGuns(*this, children[0], children[1], children[2]);
    // Slots that are empty or hold something other than a cHeldWeapon are skipped.
    for (int i = 0; i < 3; ++i)
        if (auto* gun = dynamic_cast<cHeldWeapon*>(static_cast<cObj*>(children[i]))) {
            gun->reseedOnce = 1;
            gun->reseedAlways = 1;
        }
    SetMeshFlag10(1);
}

// The pose; the channels a tenth of the way to their targets; the colour
// of the figure, its guns and mesh 0 by the brightness (above 1 the blue
// rises at half the rate).
void id0516::Update()
{
    StepFigureMotion(*this);
    const float b = brightness;
    // Brightness 1.5 gives red and green 1.5 but blue 1.25. Both branches give 1 at brightness 1,
    // so the colour does not jump there.
    const float c = b <= 1.0f ? b : (b - 1.0f) * 0.5f + 1.0f;
    for (int i = 0; i < kChannels; ++i)
        channels[i] += (kChannelTargets[i] - channels[i]) * kChannelStep * timeScale;
    const float alpha = GetAlpha();
    SetColor(b, b, c, alpha);
    for (int i = 0; i < 3; ++i)
        if (auto* gun = dynamic_cast<cGameObj*>(static_cast<cObj*>(children[i])))
            gun->SetColor(b, b, c, alpha);
    // Mesh 0 is written after the figure-wide colour, so its channel tint is the last one set.
    if (cModelMesh* mesh = GetMesh(0))
        mesh->SetColor(channels[0] * b, channels[1] * b, channels[2] * c, alpha);
}

int id051d::Init()
{
    if (InitShape(kWalker) == 0)
        return 0;
    // The second controller works on the model InitShape has just loaded, so it is filled only
    // after that succeeds.
    FillMeshControl(kWalkerSecond, 1);
    return 1;
}

void id051d::CreateChildren()
{
    // Child 0 is the gun, 1 and 2 the arms. An arm with a motion of its own takes the figure's
    // time scale as it is at this moment.
    children[0] = em00a0::MakeHeldGun(*this);
    for (int arm = 0; arm < 2; ++arm) {
        children[1 + arm] = em00a0::MakeArm(*this, arm);
        if (auto* part = dynamic_cast<cObjMot*>(static_cast<cObj*>(children[1 + arm])))
            part->motion.SetSpeed(timeScale);
    }
    SetMeshFlag20(1);
}

void id051d::Update()
{
    StepFigureMotion(*this, false);
}

void id051d::PostUpdate()
{
    UpdateMatrices();
    // Both controllers must be applied, as each switches its own pair of meshes; the base class
    // handles only controller 0.
    for (int n = 0; n < 2; ++n)
        if (const cMeshCtrl* control = MeshControl(n))
            control->Apply();
}

void id051d::Release()
{
    for (cFigureChild& c : children)
        ReleaseFigureChild(c);
    cGameObj::Release();
}

int id051e::Init()
{
    if (InitShape(kRodStand) == 0)
        return 0;
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    return 1;
}

// Rod i on bone i + 2: x 0.1 (odd) or 0.3 (even), a quarter turn round y,
// both mirrored for rods 2 and 3; 1.4 times its scale.
void id051e::CreateChildren()
{
    for (int i = 0; i < kRods; ++i) {
        auto* rod = dynamic_cast<cGameObj*>(ObjManager::Create(kWp0202, nullptr, -1));
        // Stored even when null, so a rod that could not be made leaves its slot empty and the
        // others keep their bones.
        children[i] = rod;
        if (rod == nullptr)
            continue;
        cHeldWeapon::AttachTo(rod, this, kRodFirstBone + i);
        const float side = i >= 2 ? -1.0f : 1.0f;
        // Rods 0 to 3 end up at x 0.3, 0.1, -0.3 and -0.1.
        rod->Position().x = side * ((i & 1) != 0 ? 0.1f : 0.3f);
        rod->Angles().y = side * kHalfPi;
        D3DXVECTOR4& s = rod->Scale();
        // Multiplies the scale the rod already has, leaving w alone.
        s.x *= kRodScale;
        s.y *= kRodScale;
        s.z *= kRodScale;
    }
}
