/*
 * Keeps a rigid worn accessory in step with its carrier. FollowCarrier, which the cloth pieces
 * call too, does the shared work; PostUpdate then applies the piece's own visible word on top.
 */
#include "weapon/wp0120.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

bool WornPropPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

wp0120* AsWp0120(cObj* object)
{
    return dynamic_cast<wp0120*>(object);
}

cGameObj* FollowCarrier(cGameObj& prop)
{
    // The attachment is brought up to date before the matrices that are built from it.
    prop.UpdateAttach();
    prop.UpdateMatrices();
    cGameObj* carrier = prop.GetAttachParent();
    if (carrier != nullptr) {
        // Activity is switched only on a difference, so a steady state makes no Activate or
        // Deactivate call.
        if (carrier->IsActive() != prop.IsActive()) {
            if (carrier->IsActive() != 0)
                prop.Activate();
            else
                prop.Deactivate();
        }
        prop.SetMeshFlag2(carrier->GetFlag2Switch());
    }
    return carrier;
}

int wp0120::Init()
{
    if (objId < kFirstId || objId > kLastId)
        return 0;
    char tag[8];
    std::snprintf(tag, sizeof tag, "wp%04x", static_cast<unsigned>(objId & 0xffffu));
    if (cPlayerWeapon::LoadIdModel(*this, tag) == 0)
        return 0;
    if (objId == 0x30124 || objId == 0x30125)
        SetMeshFlag4(1);
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    visible = 1;
    return 1;
}

void wp0120::Update()
{
    if (!WornPropPaused())
        timeScale = timeScaleHandle.GetScale();
}

void wp0120::PostUpdate()
{
    if (WornPropPaused())
        return;
    FollowCarrier(*this);
    // Must come after FollowCarrier, which would switch a hidden piece back on with its active
    // carrier.
    if (visible == 0 && IsActive() != 0)
        Deactivate();
}

void wp0120::SetVisible(cGameObj* piece, int on)
{
    if (wp0120* p = AsWp0120(piece))
        p->visible = on != 0 ? 1 : 0;
}
