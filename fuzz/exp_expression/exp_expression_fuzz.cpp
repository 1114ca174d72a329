// ".exp" expressions: make the view, bind it to a 16-bone model and update
// it a few times, once with the motion's animated flag on half the bones.
// Nothing may read outside the input.

#include "ModelStage.h"
#include "model/ExpFile.h"
#include "model/cExpressionCtrl.h"
#include "model/cMotion.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzstage::MakeStage(16, {});
    ExpInitHalfTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    std::vector<std::uint8_t> file(data, data + size);
    const ExpFile exp = ExpFile::Make(file.data(), file.size());
    fuzzstage::cModelStage* stage = fuzzstage::gStage;
    if (!exp || !stage->ready)
        return 0;
    stage->model.ResetPose();
    cExpressionCtrl ctrl;
    ctrl.Bind(&stage->model, exp);
    for (int k = 0; k < 3; ++k)
        ctrl.Update();
    for (int bone = 0; bone < 16; bone += 2)
        stage->model.GetBone(bone)->flags |= cMotion::kNodeAnimated;
    ctrl.Update();
    for (int bone = 0; bone < 16; ++bone)
        stage->model.GetBone(bone)->flags &= ~(cMotion::kNodeAnimated | cMotion::kNodeWantsAnimated);
    return 0;
}
