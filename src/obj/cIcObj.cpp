/*
 * Runs an object that drives a light and a companion object together. CreateChildren makes the
 * companion, the setters pass position and colour to both, and Release gives both up before the
 * base release.
 */
#include "obj/cIcObj.h"

#include "obj/ObjManager.h"

namespace {
cIcObj::LightReturn gIcLightReturn = nullptr;
} // namespace

void cIcObj::SetLightReturn(LightReturn hook)
{
    gIcLightReturn = hook;
}

int cIcObj::Init()
{
    // A model that fails to load ends Init here, before the companion handle is cleared.
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    D3DXVECTOR4& at = Position();
    at.x = 0.0f;
    at.y = 0.0f;
    at.z = 10.0f;
    SetMeshFlag200000(1);
    SetMeshFlag8(0);
    companion.Clear();
    return 1;
}

void cIcObj::CreateChildren()
{
    // An object that itself has the companion id creates none, which keeps companions from
    // spawning further companions.
    if (objId != kCompanionId)
        companion.Set(ObjManager::CreateEventObj(kCompanionId));
}

void cIcObj::Release()
{
    if (objId != kCompanionId)
        ReleaseCompanion();
    // The base release frees the bone links and drops the player's
    // pointers to the object: it runs for every id.
    cGameObj::Release();
}

void cIcObj::ReleaseCompanion()
{
    // The light goes back through the hook before the pointer is dropped; with no hook set it is
    // only forgotten.
    if (light != nullptr && gIcLightReturn != nullptr)
        gIcLightReturn(light);
    light = nullptr;
    if (cObj* c = companion.Get())
        c->Retire();
    companion.Clear();
}

void cIcObj::DeactivateCompanion()
{
    if (cObj* c = companion.Get())
        c->Deactivate();
}

void cIcObj::ActivateCompanion()
{
    if (cObj* c = companion.Get())
        c->Activate();
}

void cIcObj::SetLightOffset(const float offset[3])
{
    if (light == nullptr || offset == nullptr)
        return;
    const D3DXVECTOR4 at = Position();
    light->position = D3DXVECTOR4(at.x + offset[0], at.y + offset[1], at.z + offset[2], at.w);
    if (cObj* c = companion.Get()) {
        c->Position() = light->position;
        // The companion is drawn at half this object's size: a scale of 2 gives it 1. Its matrices
        // are rebuilt last, after position, scale and angles are set.
        const D3DXVECTOR4 s = Scale();
        c->Scale() = D3DXVECTOR4(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f, s.w);
        c->Angles() = Angles();
        c->UpdateMatrices();
    }
}

void cIcObj::SetLightColor(const float colour[3])
{
    if (light == nullptr || colour == nullptr)
        return;
    light->colour = D3DXVECTOR4(colour[0], colour[1], colour[2], 1.0f);
    if (cObj* c = companion.Get())
        c->SetColor(colour[0], colour[1], colour[2], 1.0f);
}

void cIcObj::SetLightParam(float value)
{
    if (light != nullptr)
        light->param = value;
}
