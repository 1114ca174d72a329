/*
 * Runs each mesh, sort-key and enable call on the weapon first and then on the object held in
 * childProp, so the two stay in step. CreateChildProp fills that reference and Release empties it;
 * in between, the forwarding calls simply skip a null reference.
 */
#include "weapon/cPropWeapon.h"

#include "obj/Player.h"

// Null both when there is no prop and when the prop is not a cGameObj. Calls that need cGameObj go
// through here; those that cObj already offers use childProp directly.
cGameObj* cPropWeapon::Prop() const
{
    return dynamic_cast<cGameObj*>(childProp.Get());
}

void cPropWeapon::SetMeshFloatPair(float a, float b)
{
    cPlayerWeapon::SetMeshFloatPair(a, b);
    if (cGameObj* prop = Prop())
        prop->SetMeshFloatPair(a, b);
}

void cPropWeapon::SetSortKeyForced(std::uint32_t v)
{
    cPlayerWeapon::SetSortKeyForced(v);
    if (cGameObj* prop = Prop())
        prop->SetSortKeyForced(v);
}

void cPropWeapon::Disable()
{
    cPlayerWeapon::Disable();
    if (cObj* prop = childProp.Get())
        prop->Disable();
}

void cPropWeapon::Enable()
{
    cPlayerWeapon::Enable();
    if (cObj* prop = childProp.Get())
        prop->Enable();
}

void cPropWeapon::SetMeshFlag40000On()
{
    cPlayerWeapon::SetMeshFlag40000On();
    if (cObj* prop = childProp.Get())
        prop->SetMeshFlag40000On();
}

void cPropWeapon::SetMeshFlag40000Off()
{
    cPlayerWeapon::SetMeshFlag40000Off();
    if (cObj* prop = childProp.Get())
        prop->SetMeshFlag40000Off();
}

void cPropWeapon::OnEventBegin(int value)
{
    if (cObj* prop = childProp.Get())
        prop->OnEventBegin(value);
}

void cPropWeapon::OnEventEnd(int value)
{
    if (cObj* prop = childProp.Get())
        prop->OnEventEnd(value);
}

int cPropWeapon::IsChildPropActive()
{
    cObj* prop = childProp.Get();
    return prop != nullptr && prop->IsActive() != 0 ? 1 : 0;
}

void cPropWeapon::AttachChildProp(cGameObj* holder)
{
    if (cGameObj* prop = Prop(); prop != nullptr && holder != nullptr)
        prop->AttachToBone(holder, kPropBone);
}

void cPropWeapon::CreateChildProp(std::uint32_t id)
{
    if (gPlayer == nullptr)
        return;
    // Stored before attaching, because AttachChildProp finds the prop through this reference.
    childProp.Set(CreateChild(id));
    AttachChildProp(gPlayer);
}

void cPropWeapon::Release()
{
    DropChild(childProp);
    cPlayerWeapon::Release();
}
