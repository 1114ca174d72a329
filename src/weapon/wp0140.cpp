/*
 * Gives the attached props one shared frame and adds the two looks of wp0140 on top. InitProp
 * loads the model and decides through stepsMotion_ whether Update steps a motion; PostUpdate then
 * follows the carrier. The enemy pause bit stops both updates. ApplyLook and LeaveEventMode read
 * alternateLook to choose the visible mesh and the position.
 */
#include "weapon/wp0140.h"

#include "hw/app/GameFlags.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

const D3DXVECTOR4 kAlternateLookAt(0.0f, 0.2f, -0.1f, 1.0f);

bool PropPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

} // namespace

// Fails only when the model does not load. A motion that cannot be played leaves stepsMotion_
// false and the prop still starts.
template <class Base>
int cSimpleWeaponProp<Base>::InitProp(bool bindMotion)
{
    if (cPlayerWeapon::LoadIdModel(*this, "wp0140") == 0)
        return 0;
    if (bindMotion) {
        // The low 16 bits name the pack: 0x30141 gives "wp0141.dat\wp0141_000.mot".
        const unsigned n = this->objId & 0xffffu;
        char mot[cPlayerWeapon::kPathSize];
        std::snprintf(mot, sizeof mot, "wp%04x.dat\\wp%04x_000.mot", n, n);
        stepsMotion_ = cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, 1.0f) != 0;
    }
    this->UpdateMatrices();
    this->timeScale = this->timeScaleHandle.SetChannel(2);
    this->SetMeshFlag2(1);
    this->SetMeshFlag10(1);
    this->SetDrawLayer(8);
    this->SetLightMask(8);
    return 1;
}

template <class Base>
void cSimpleWeaponProp<Base>::Update()
{
    if (PropPaused())
        return;
    this->timeScale = this->timeScaleHandle.GetScale();
    if (stepsMotion_ && this->motion.GetMotion().IsValid()) {
        this->motion.SetSpeed(this->timeScale);
        this->motion.Update();
    }
}

template <class Base>
void cSimpleWeaponProp<Base>::PostUpdate()
{
    if (PropPaused())
        return;
    this->UpdateAttach();
    this->UpdateMatrices();
    if (cGameObj* parent = this->GetAttachParent()) {
        // Activate and Deactivate run only when the two states differ, while the mesh switch below
        // is copied each unpaused frame. A prop without a carrier keeps its own state.
        if (parent->IsActive() != this->IsActive()) {
            if (parent->IsActive() != 0)
                this->Activate();
            else
                this->Deactivate();
        }
        this->SetMeshFlag2(parent->GetFlag2Switch());
    }
}

// The template's bodies are in this source file, so a prop on another base class needs its own
// instantiation here.
template class cSimpleWeaponProp<cGameObj>;
template class cSimpleWeaponProp<cEnemyObj>;

int wp0152::Init()
{
    return objId == kId ? InitProp(false) : 0;
}

int wp0140::Init()
{
    if (objId < kFirstId || objId > kLastId)
        return 0;
    // Only 0x30140 and 0x30141 bind a motion; 0x30142 and 0x30143 stay without one.
    if (InitProp(objId <= 0x30141) == 0)
        return 0;
    ShowMesh(0);
    HideMesh(1);
    alternateLook = 0;
    return 1;
}

void wp0140::ApplyLook()
{
    if (alternateLook != 0) {
        Position() = kAlternateLookAt;
        ShowMesh(0);
        HideMesh(1);
    } else {
        HideMesh(0);
        ShowMesh(1);
    }
}

void wp0140::EnterEventMode()
{
    SetEventFlag(true);
    cGameObj::EnterEventMode();
}

// The motion is stepped first and the position written afterwards, so the prop leaves the event at
// its fixed place. Only the alternate look sets the meshes here; the angles keep their w.
void wp0140::LeaveEventMode()
{
    if (stepsMotion_ && motion.GetMotion().IsValid())
        motion.Update();
    if (alternateLook != 0) {
        Position() = kAlternateLookAt;
        ShowMesh(0);
        HideMesh(1);
    } else {
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    SetEventFlag(false);
    cGameObj::LeaveEventMode();
}
