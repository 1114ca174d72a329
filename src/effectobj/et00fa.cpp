/*
 * Runs a motion table viewer on state shared through MotionTest::Globals. Update reads the pad,
 * steps the motion and its two chain solvers, then samples the readout and refreshes the matrices.
 * Init resets the shared readout and table index, so making another viewer restarts them for every
 * user of those globals.
 */
#include "effectobj/et00fa.h"

#include "model/MotFile.h"
#include "model/cBoneChain.h"
#include "model/cBoneCtrlSet.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/MotionTestObjs.h"
#include "obj/catalogue/ObjMemberRecords.h"

const char* const et00fa::kReadout[6] = {"MotNo  : %d", "Parts: %d  Frame:%.2f", "Rot  : %.6f  %.6f  %.6f",
                                         "Trans: %.6f  %.6f  %.6f", "ふつうのモーション", "只今ＩＫ使用中"};

const char* et00fa::IkStateText()
{
    return kReadout[MotionTest::Globals().ikText != 0 ? 5 : 4];
}

cBoneChainJacobian* et00fa::Controller(int i) const
{
    return static_cast<cBoneChainJacobian*>(Member(ObjMem::IkChain, i));
}

cBoneCtrlSet* et00fa::BoneCtrls() const
{
    return static_cast<cBoneCtrlSet*>(Member(ObjMem::BoneCtrls, 0));
}

int et00fa::Init()
{
    if (cObj::Init() == 0)
        return 0;
    MotionTest::cGlobals& g = MotionTest::Globals();
    g.readoutRotation = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    g.readoutTranslation = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    g.index = 0;
    // The controller set is optional: Init and Update both skip it when the member is null.
    if (cBoneCtrlSet* set = BoneCtrls())
        set->Setup(this, ObjManager::Heap().GetHeap(), &colOwner);
    readoutPart = 0;
    return 1;
}

void et00fa::Update()
{
    using namespace MotionTest;
    const cPadWords pad = ReadPad();
    cBoneChainJacobian* const solvers[kControllers] = {Controller(0), Controller(1)};
    // The bone controllers advance only when the table viewer returns nonzero.
    if (StepTableViewer(motion, action, solvers, kControllers, pad) != 0)
        if (cBoneCtrlSet* set = BoneCtrls())
            set->Update();
    cGlobals& g = Globals();
    // Sampled after the viewer has stepped, so the readout belongs to the frame the motion now
    // stands on.
    motion.EvalTrackAt(&g.readoutTranslation, readoutPart, motion.GetFrame());
    motion.EvalTrackRotationAt(&g.readoutRotation, readoutPart, motion.GetFrame());
    UpdateMatrices();
}
