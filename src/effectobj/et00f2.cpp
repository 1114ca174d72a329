/*
 * Drives a test model from the pad: Update moves one bone and steps the motion, and PostUpdate
 * rebuilds the matrices afterwards. The expressionTest word chooses between pad stepping and
 * updating the expression controller.
 */
#include "effectobj/et00f2.h"

#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/catalogue/MotionTestObjs.h"
#include "obj/catalogue/ObjMemberRecords.h"

namespace {

constexpr const char* kTestMotion = "et00f2.dat\\et00f2_001.mot";

} // namespace

cExpressionCtrl* et00f2::Expression() const
{
    return static_cast<cExpressionCtrl*>(Member(ObjMem::Expression, 0));
}

int et00f2::Init()
{
    if (cObjMot::Init() == 0)
        return 0;
    // No development loader: the expression controller binds no data.
    if (cExpressionCtrl* e = Expression())
        e->Bind(this, ExpFile());
    UpdateMatrices();
    expressionTest = 1;
    return 1;
}

void et00f2::Update()
{
    if (expressionTest == 0)
        return;
    const MotionTest::cPadWords pad = MotionTest::ReadPad();
    if (cModelNode* bone = GetBone(kMovedBone)) {
        // Both bits together cancel out, as each adds or subtracts the same step.
        if ((pad.down & kRaise) != 0)
            bone->translation.y += kBoneStep;
        if ((pad.down & kLower) != 0)
            bone->translation.y -= kBoneStep;
    }
    // Runs once, since action becomes 1, and the new motion is already stepped below in the same
    // update. A missing file plays an empty MotFile.
    if (action == 0) {
        std::uint32_t size = 0;
        void* data = FindFile(kTestMotion, &size);
        motion.Play(data != nullptr ? MotFile::Make(data, size) : MotFile(), 0.0f, 0.0f, 1.0f, 0, 0);
        action = 1;
    }
    if (action == 0 || action == 1)
        MotionTest::StepByPad(motion, pad);
}

void et00f2::PostUpdate()
{
    // The opposite condition to Update's: Init sets the word to 1, so the controller rests until
    // something clears it.
    if (expressionTest == 0)
        if (cExpressionCtrl* e = Expression())
            e->Update();
    UpdateMatrices();
}
