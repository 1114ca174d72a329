/*
 * Loads the held prop's model, puts it in a single pose and from then on only tracks its attach
 * parent. Update is empty, so the one motion step is the one made in PlayPose.
 */
#include "prop/scene/es0094.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/AttachFollow.h"
#include "obj/cBankHolderObj.h"

namespace {

constexpr std::uint32_t kHeldPauseWord = 6, kHeldPauseBit = 0x20000000;
constexpr int kHeldTimeChannel = 1;

} // namespace

int es0094::Init()
{
    if (LoadMotionModelFiles(*this, "es0094.dat\\es0094.wmb", "es0094.dat\\es0094.wtb") == 0) {
        HwDebugPrint("[es0094] model es0094.dat\\es0094.wmb does not load\n");
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kHeldTimeChannel);
    SetMeshFlag10(1);
    SetMeshFlag2(1);
    SetDrawLayer(7);
    SetSortKey(2);
    return 1;
}

void es0094::PlayPose()
{
    PlayMotionFile(kPoseMotion);
    motionType = 0;
    motionFinished = motion.Update();
}

void es0094::PoseOn(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    // Another object only has the motion started; it is not stepped here.
    if (auto* p = dynamic_cast<es0094*>(prop))
        p->PlayPose();
    else
        prop->PlayMotionFile(kPoseMotion);
}

void es0094::PostUpdate()
{
    // During the pause the prop keeps its last matrices and does not take over changes of its
    // owner.
    if (GameFlags::Test(kHeldPauseWord, kHeldPauseBit))
        return;
    UpdateAttach();
    UpdateMatrices();
    FollowAttachParent(*this, true);
}
