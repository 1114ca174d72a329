/*
 * Loads a hanging piece's model and cloth by its class's id and keeps the cloth moving while the
 * piece follows its carrier. Init fixes the time channel, Update reads its scale, PostUpdate
 * follows the carrier and UpdateCloth steps the cloth with that scale. The enemy pause flag stops
 * all three frame calls.
 */
#include "weapon/wp012a.h"

#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/wp0120.h"

#include <cstdio>

namespace {

bool HangingClothPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

wp012a* AsWp012a(cObj* object)
{
    return dynamic_cast<wp012a*>(object);
}

cCloth* wp012a::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

int wp012a::Init()
{
    // Each class takes its own id only.
    const std::uint32_t own = dynamic_cast<wp012c*>(this) != nullptr ? kIdC : kId;
    if (objId != own)
        return 0;
    char tag[8], clp[32];
    // The low 16 bits name the files: 0x3012C gives "wp012c" and then "wp012c.dat\wp012c_0_0.clp",
    // 25 characters in a buffer of 32.
    std::snprintf(tag, sizeof tag, "wp%04x", static_cast<unsigned>(own & 0xffffu));
    if (cPlayerWeapon::LoadIdModel(*this, tag) == 0)
        return 0;
    std::snprintf(clp, sizeof clp, "%s.dat\\%s_0_0.clp", tag, tag);
    if (cCloth* cloth = Cloth()) {
        std::uint32_t size = 0;
        const void* file = cPlayerWeapon::PackFile(clp, &size);
        // A missing file loads an empty cloth.
        cloth->LoadClp(file, size, this, this, kClothWeight);
    }
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    clothWord = 0;
    return 1;
}

void wp012a::Update()
{
    if (!HangingClothPaused())
        timeScale = timeScaleHandle.GetScale();
}

void wp012a::PostUpdate()
{
    if (!HangingClothPaused())
        FollowCarrier(*this);
}

void wp012a::UpdateCloth()
{
    if (HangingClothPaused() || clothEnabled == 0)
        return;
    if (cCloth* cloth = Cloth()) {
        cloth->Simulate(timeScale);
        ++clothSteps;
    }
}

void wp012c::SetClothWord(cGameObj* piece, int on)
{
    // A null piece or one of another class fails the cast and is left alone.
    if (auto* c = dynamic_cast<wp012c*>(piece))
        c->clothWord = on != 0 ? 1 : 0;
}
