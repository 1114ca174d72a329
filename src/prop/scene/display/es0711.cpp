/*
 * Builds a display and the separate objects that hang on its bones: weapons, one piece and four
 * stands. CreateChildren stores them in links in a fixed order, weapons first, the piece at
 * kWeapons and the stands after it. Later calls reach them through groups: release and enabling
 * use the full group, while mesh floats and sort keys leave the weapons out.
 */
#include "prop/scene/display/es0711.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <numbers>

namespace {

constexpr int kWeaponBones[es0711::kWeapons] = {90, 91, 92, 93};
constexpr int kPieceBone = 139;
constexpr int kStandBones[4] = {140, 141, 142, 143};
// In radians, about -70 degrees; the turns below alternate between -90 and +90 degrees.
constexpr float kStandTilt = -1.2217305f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kStandTurns[4] = {-kHalfPi, kHalfPi, -kHalfPi, kHalfPi};

es0711::cWeaponCalls gWeaponCalls;

} // namespace

void es0711::SetWeaponCalls(const cWeaponCalls& calls)
{
    // One copy serves all es0711 objects. CreateChildren reads it, so a change affects children
    // created afterwards.
    gWeaponCalls = calls;
}

std::array<cObjRef*, es0711::kLinks> es0711::Slots()
{
    // The pointers lead into this object's links, so the array must not outlive it. Slots whose
    // child was not created are included.
    std::array<cObjRef*, kLinks> slots{};
    for (int i = 0; i < kLinks; ++i)
        slots[static_cast<std::size_t>(i)] = &links[i];
    return slots;
}

int es0711::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = ownPack.FindByName("es0711.wmb", &wmbSize);
    const void* wtb = ownPack.FindByName("es0711.wtb", &wtbSize);
    // The order matters: the model is loaded once both files are found, and motion layers are
    // allocated after it has loaded.
    if (wmb == nullptr || wtb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0 || motion.AllocLayers() == 0)
        return 0;
    if (const void* exp = ownPack.FindByExt("exp", 0))
        expression.Bind(this, ExpFile::Make(exp, ownPack.SizeByExt("exp", 0)));
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(8);
    SetSortKey(8);
    return 1;
}

void es0711::CreateChildren()
{
    for (int i = 0; i < kWeapons; ++i) {
        cObj* o = ObjManager::Create(kWeaponId, nullptr, -1);
        // Create returns a plain cObj, so the flag must confirm a cGameObj before the static cast.
        // A weapon that fails this is skipped and the others go on.
        auto* weapon = o != nullptr && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
        if (weapon == nullptr)
            continue;
        links[i].Set(weapon);
        // An installed call replaces the plain attachment, and the one after the scaling is
        // optional. The scale changes x, y and z and keeps w.
        if (gWeaponCalls.attach != nullptr)
            gWeaponCalls.attach(weapon, this, kWeaponBones[i]);
        else
            weapon->AttachToBone(this, kWeaponBones[i]);
        weapon->Scale() = D3DXVECTOR4(kWeaponScale, kWeaponScale, kWeaponScale, weapon->Scale().w);
        if (gWeaponCalls.followWithoutHp != nullptr)
            gWeaponCalls.followWithoutHp(weapon, 1);
    }
    if (cObj* o = ObjManager::Create(kPieceId, nullptr, -1)) {
        // Linked before the kind is tested, so a piece that cannot be attached still belongs to
        // the group that is released.
        links[kWeapons].Set(o);
        if ((o->flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj*>(o)->AttachToBone(this, kPieceBone);
    }
    for (int i = 0; i < 4; ++i) {
        ObjSpawnInfo spawn;
        spawn.Init();
        // The angles travel in the spawn info, so a stand is created with them. Stand 0 gets about
        // -70 and -90 degrees, stand 1 about -70 and +90.
        spawn.angles[0] = kStandTilt;
        spawn.angles[1] = kStandTurns[i];
        cObj* o = ObjManager::Create(kStandId, &spawn, -1);
        if (o == nullptr)
            continue;
        links[kWeapons + 1 + i].Set(o);
        if ((o->flags.load() & kFlagGameObj) != 0)
            static_cast<cGameObj*>(o)->AttachToBone(this, kStandBones[i]);
    }
    SetMeshFlag10(1);
}

void es0711::PostUpdate()
{
    // While the pause bit is set, both the matrices and the expression keep their last state.
    if (GameFlags::Test(6, kPauseBit))
        return;
    UpdateMatrices();
    expression.Update();
}

void es0711::SetMeshFloatPair(float a, float b)
{
    cEnemyObj::SetMeshFloatPair(a, b);
    NotWeapons().SetMeshFloatPair(a, b);
}

void es0711::SetSortKeyForced(std::uint32_t v)
{
    cEnemyObj::SetSortKeyForced(v);
    NotWeapons().SetSortKeyForced(v);
}

void es0711::Release()
{
    // The children go first, while this object and the bones they hang on still exist.
    All().Release();
    cEnemyObj::Release();
}

void es0711::Disable()
{
    All().SetDisabled(*this, 1);
}

void es0711::Enable()
{
    All().SetDisabled(*this, 0);
}
