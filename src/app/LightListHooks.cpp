/*
 * Small adapters fit the camera, event, bone and model calls to the signatures the light list
 * expects, and one services table carries them over. A second table sends the main light's
 * direction and target on to the shadow light. The adapters keep no state, so each call reads the
 * camera, event or model as it is at that moment.
 */
#include "app/LightListHooks.h"

#include "camera/CameraManager.h"
#include "event/EventSystem.h"
#include "event/figure/EventViewPlayer.h"
#include "model/cModel.h"
#include "obj/cObj.h"
#include "model/light/LightList.h"
#include "model/node/cModelNode.h"
#include "render/MainLight.h"
#include "scene/SceneManager.h"
#include "scene/ShadowLight.h"

namespace {

// Eye 0 is written on every call and the result is always true, so the caller gets no failure from
// this service.
bool CameraEye(D3DXVECTOR4* out)
{
    *out = CameraManager::GetEye(0);
    return true;
}

bool BoneWorld(cModel* model, int bone, D3DXMATRIX* out)
{
    // A negative bone means the model's root. A bone that is not found returns false and leaves
    // out untouched, so the result must be tested before the matrix is used.
    const cModelNode* node = bone < 0 ? &model->Root() : model->GetBone(bone);
    if (node == nullptr)
        return false;
    *out = node->world;
    return true;
}

// The model is used without a null test, here and in the two setters below, so the caller has to
// pass one.
std::uint32_t EventLightMask(cModel* model)
{
    return model->GetEventLightMask();
}

void SetEventLightMask(cModel* model, std::uint32_t mask)
{
    model->SetEventLightMask(mask);
}

// The light set in use is the current cut of the event.
int EventLightSet() { return GetCurrentEventRoot(); }

cModel* EventObject(std::uint32_t id, int number)
{
    // The lookup takes a signed id; the cast keeps the bits.
    return FindCurrentEventObject(static_cast<int>(id), number);
}

// The view player's figure stands for the light block's actors.
cModel* ViewObject(int number)
{
    return EventViewPlayer::GetObject(number);
}

void SetMeshFloatPair(cModel* model, float a, float b)
{
    model->SetMeshFloatPair(a, b);
}

} // namespace

void InstallLightListHooks()
{
    cLightListServices services;
    services.cameraPosition = CameraEye;
    services.areaRoom = SceneManager::GetRoomId;
    services.eventRoot = EventLightSet;
    services.findEventObject = EventObject;
    services.findViewObject = ViewObject;
    services.boneWorld = BoneWorld;
    services.eventLightMask = EventLightMask;
    services.setEventLightMask = SetEventLightMask;
    services.setMeshFloatPair = SetMeshFloatPair;
    LightList::SetServices(services);
    MainLight::cHooks hooks;
    hooks.setDirection = ShadowLight::SetDirection;
    hooks.setDirectionAngles = ShadowLight::SetDirectionAngles;
    hooks.setTarget = ShadowLight::SetTargetOnce;
    MainLight::SetHooks(hooks);
}
