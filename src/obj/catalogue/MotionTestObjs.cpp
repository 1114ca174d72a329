/*
 * Lets a person step motions from the first pad and prints the state on screen. An object's update
 * reads the pad once, hands the words to the shared stepping helpers, then prints its readout and
 * refreshes its matrices. One viewer takes its motion from the shared globals, through
 * StepTableViewer; the other advances the motion it already has and can freeze it. Both keep their
 * state in action.
 */
#include "obj/catalogue/MotionTestObjs.h"

#include "model/cBoneChain.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "model/MotFile.h"
#include "model/cAddMotion.h"
#include "model/cBoneCtrlSet.h"
#include "model/cMotion.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

namespace MotionTest {

cGlobals& Globals()
{
    static cGlobals globals;
    return globals;
}

cPadWords ReadPad()
{
    return {gPadState[0].down, gPadState[0].pressed};
}

MotFile CurrentMotion()
{
    const cGlobals& g = Globals();
    // The order matters: table and range are checked before the entry is read. A null entry inside
    // the table also gives the empty motion.
    if (g.motions == nullptr || g.index < 0 || g.index >= g.motionCount || g.motions[g.index] == nullptr)
        return MotFile();
    return *g.motions[g.index];
}

} // namespace MotionTest

namespace {

using namespace MotionTest;

// Each call is a full motion update, so several buttons in one frame add up.
void Step(cMotion& motion, float speed)
{
    motion.SetSpeed(speed);
    motion.Update();
}

// The steps the test objects take after the forward button: back while
// held, and one step for each step button pressed.
void StepBackAndPressed(cMotion& motion, const cPadWords& pad)
{
    if ((pad.down & kBack) != 0)
        Step(motion, -1.0f);
    if ((pad.pressed & kStepForward) != 0)
        Step(motion, 1.0f);
    if ((pad.pressed & kStepBack) != 0)
        Step(motion, -1.0f);
}

} // namespace

// Opposite buttons are not exclusive: with down 0x4800 the motion steps by 1 and then by -1.
void MotionTest::StepByPad(cMotion& motion, const cPadWords& pad)
{
    if ((pad.down & kForward) != 0)
        Step(motion, 1.0f);
    StepBackAndPressed(motion, pad);
}

int MotionTest::StepTableViewer(cMotion& motion, std::int32_t& action, cBoneChainJacobian* const* solvers, int count,
                                const cPadWords& pad)
{
    // The restart bits are also the two step bits. If 0x2000 is in both words, the motion is
    // played anew and then stepped by 1 in the same call; if it is only in down, it is played anew
    // without that step.
    if ((pad.down & kRestart) != 0)
        action = 0;
    if (action == 0) {
        motion.Play(CurrentMotion(), 0.0f, 0.0f, 1.0f, 0, 0);
        action = 1;
    }
    if (action != 1)
        return 0;
    StepByPad(motion, pad);
    for (int i = 0; i < count; ++i) {
        cBoneChainJacobian* s = solvers[i];
        if (s == nullptr)
            continue;
        if ((pad.pressed & kIkOn) != 0)
            s->bits |= kIkBit;
        // Tested after the on button, so off wins when both are pressed.
        if ((pad.pressed & kIkOff) != 0)
            s->bits &= ~kIkBit;
    }
    return 1;
}

GroundContactProbe* et00fe::Probe(int i) const
{
    return static_cast<GroundContactProbe*>(Member(ObjMem::IkChain, i));
}

cBoneCtrlSet* et00fe::BoneCtrls() const
{
    return static_cast<cBoneCtrlSet*>(Member(ObjMem::BoneCtrls, 0));
}

cAddMotion* et00fe::Layer(int i) const
{
    return static_cast<cAddMotion*>(Member(ObjMem::AddMotion, i));
}

int et00fe::Init()
{
    if (cObjMot::Init() == 0 || motion.AllocLayers() == 0)
        return 0;
    for (int i = 0; i < kLayers; ++i)
        Layer(i)->Init(this);
    // The index is shared, so creating this object resets it for every user of the globals.
    Globals().index = 0;
    Scale() = D3DXVECTOR4(kTestScale, kTestScale, kTestScale, Scale().w);
    BoneCtrls()->Setup(this, ObjManager::Heap().GetHeap(), &colOwner);
    shownBone = 0;
    return 1;
}

void et00fe::Update()
{
    const cPadWords pad = ReadPad();
    GroundContactProbe* const probes[kProbes] = {Probe(0), Probe(1)};
    if (StepTableViewer(motion, action, probes, kProbes, pad) != 0) {
        // Matrices are refreshed before the bone controls run on the new pose, and again after
        // them.
        UpdateMatrices();
        BoneCtrls()->Update();
        UpdateMatrices();
    }
    DebugPrint2D(960.0f, 60.0f, "MotNo  : %d", Globals().index);
    D3DXVECTOR3 trans(0.0f, 0.0f, 0.0f);
    D3DXVECTOR3 rot(0.0f, 0.0f, 0.0f);
    motion.EvalTrackAt(&trans, shownBone, motion.GetFrame());
    motion.EvalTrackRotationAt(&rot, shownBone, motion.GetFrame());
    DebugPrint2D(30.0f, 450.0f, "Parts: %d  Frame:%.2f", shownBone, static_cast<double>(motion.GetFrame()));
    DebugPrint2D(30.0f, 470.0f, "Trans: %.6f  %.6f  %.6f", static_cast<double>(trans.x), static_cast<double>(trans.y),
                 static_cast<double>(trans.z));
    DebugPrint2D(30.0f, 490.0f, "Rot  : %.6f  %.6f  %.6f", static_cast<double>(rot.x), static_cast<double>(rot.y),
                 static_cast<double>(rot.z));
    // The 2D print has one colour and size; the text goes out as it is.
    DebugPrint2D(900.0f, 20.0f, "%s", Globals().ikText != 0 ? "Now Move IK " : "Now IK OFF");
    UpdateMatrices();
}

int et00ff::Init()
{
    if (cObj::Init() == 0 || motion.AllocLayers() == 0)
        return 0;
    return 1;
}

// Holding forward cycles the states: a frame in action 1 updates, steps and goes to 2, the next
// only sets 0, and the one after runs as 1 again. Released in 2, the motion stays frozen.
void et00ff::Update()
{
    const cPadWords pad = ReadPad();
    // Held (state 2): only the forward button counts, and it restarts.
    if (action == 2) {
        if ((pad.down & kForward) != 0)
            action = 0;
    } else {
        if ((pad.down & kRestart) != 0 || action != 1)
            action = 1;
        motion.Update();
        if ((pad.down & kForward) != 0) {
            action = 2;
            Step(motion, 1.0f);
        }
        StepBackAndPressed(motion, pad);
    }
    // A non-null record must hold at least two floats.
    if (const float* record = Globals().blendRecord)
        DebugPrint2D(960.0f, 60.0f, "ブレンドレート：%f", static_cast<double>(record[1]));
    UpdateMatrices();
}
