/*
 * Gives other objects an unseen body: Init loads the model but leaves it inactive and unpushable,
 * and the maker then shapes the capsule through SetBody. Pose and push requests arrive through the
 * command queue and are applied in Update, so PostUpdate builds the matrices from the new pose.
 */
#include "effectobj/et000e.h"

#include "effectobj/ShotSteps.h"
#include "file/FileRegistry.h"
#include "hit/cObjHit.h"
#include "obj/PropCommands.h"

namespace {

constexpr const char* kBlockModel = "core.dat\\et0001.wmb";
constexpr const char* kBlockTextures = "core.dat\\et0001.wtb";

} // namespace

int et000e::Init()
{
    bodyVolume = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kBlockModel, &wmbSize);
    const void* wtb = FindFile(kBlockTextures, &wtbSize);
    // The volume and the model are required; the textures are passed on without a test of their
    // own.
    if (bodyVolume == nullptr || wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    DisablePush();
    return 1;
}

void et000e::Update()
{
    // The push switch is handled here, and any other command goes to ApplyPose. The queue is
    // drained even while shots are paused, though the matrices then wait for PostUpdate to resume.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& block = static_cast<et000e&>(target);
            if (c.command == PropCommands::kPushable) {
                if (c.value != 0)
                    block.EnablePush();
                else
                    block.DisablePush();
                return;
            }
            PropCommands::ApplyPose(block, c.command, c.value);
        },
        nullptr);
}

void et000e::PostUpdate()
{
    if (ShotSteps::Paused())
        return;
    UpdateAttach();
    UpdateMatrices();
}

void et000e::SetBody(const D3DXVECTOR4& point, int bone, float radius, float height, float weight,
                     std::uint32_t volumeFlags)
{
    // Does nothing when Init found no volume.
    if (bodyVolume == nullptr)
        return;
    bodyVolume->SetUprightCapsule(point, radius, height, bone, &hitOwner, 0, volumeFlags);
    bodyVolume->weight = weight;
}

et000e* AsEt000e(cObj* object)
{
    return object != nullptr && object->objId == et000e::kId ? static_cast<et000e*>(object) : nullptr;
}
