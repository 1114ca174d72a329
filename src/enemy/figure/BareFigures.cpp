#include "enemy/figure/BareFigures.h"

#include "enemy/em0030.h"
#include "event/figure/FigureOps.h"
#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "weapon/cHeldWeapon.h"

namespace {

constexpr int kTimeChannel = 2;
constexpr std::uint32_t kWp0200 = 0x30200;
constexpr float kHalfPi = 1.5707964f;
constexpr float kLargeWeaponScale = 1.5f;

constexpr cBareEnemyFigure::cShape kCrawler = {
    "em0030.dat\\em0030.wmb",
    "em0030.dat\\em0030.wtb",
    {{0, 1, -1}, {0, 2, -1}, {6, -1, -1}, {5, -1, -1}, {3, -1, -1}, {4, -1, -1}},
    "em0030.dat\\em0030_000.mot",
};
constexpr cBareEnemyFigure::cShape kDrone = {
    "em0013.dat\\em0010.wmb",
    "em0013.dat\\em0010.wtb",
    {{1, 0, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}, {5, -1, -1}},
    "em0013.dat\\em0010_000.mot",
};
constexpr cBareEnemyFigure::cShape kLargeDrone = {
    "em0013.dat\\em0011.wmb",
    "em0013.dat\\em0011.wtb",
    {{1, 0, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}, {5, -1, -1}},
    "em0013.dat\\em0010_000.mot",
};

} // namespace

cMeshCtrl* cBareEnemyFigure::MeshControl() const
{
    return static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

int cBareEnemyFigure::InitShape(const cShape& shape)
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(shape.wmb, &wmbSize);
    const void* wtb = FindFile(shape.wtb, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    if (cMeshCtrl* control = MeshControl())
        for (int g = 0; g < 6; ++g)
            for (int mesh : shape.groups[g])
                if (mesh >= 0)
                    control->Add(*this, g, mesh);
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
    if (InitShape(objId == kLargeId ? kLargeDrone : kDrone) == 0)
        return 0;
    if (cMeshCtrl* control = MeshControl())
        control->Select(0);
    SetMeshFlag800000(1);
    return 1;
}

void id0509::CreateChildren()
{
    cObj* made = ObjManager::Create(kWp0200, nullptr, -1);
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
