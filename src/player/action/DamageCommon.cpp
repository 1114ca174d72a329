// Steps the damage actions share: playing a pack motion with its sequence,
// the exit rule, the per-frame markers and the one-time gauge work.

#include "player/pl0000.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "player/action/MoveWords.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"

#include <cstring>

namespace {

// Gives the damage and death actions their common building blocks, most of which report through
// their return value whether the caller may go on. Motions are looked up by path, and a missing
// one is logged and leaves the current motion playing. Timers live in numbered actionWork slots
// and run down by the time scale.
constexpr std::size_t kPathMax = 64;
constexpr char kPlPack[] = "pl0010.dat\\";

} // namespace

int pl0000::PlayDamageMotion(const char* path, bool withSeq, float blend, std::uint32_t flags)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m) {
        HwDebugPrint("pl0000: motion %s missing\n", path);
        return 0;
    }
    if (!withSeq) {
        motion.Play(m, blend, 0.0f, timeScale, flags, 0);
        return 1;
    }
    char seqPath[kPathMax] = {};
    const std::size_t n = std::strlen(path);
    // The lower bound keeps n - 4 from wrapping around. The new path needs n + 3 bytes with its
    // terminator: a 25-character path ending in pl0010_421.mot becomes 27 characters ending in
    // pl0010_421_0.seq.
    if (n < 4 || n + 3 >= kPathMax)
        return 0;
    std::memcpy(seqPath, path, n - 4);
    std::memcpy(seqPath + n - 4, "_0.seq", 7);
    std::uint32_t seqSize = 0;
    const void* seq = FindFile(seqPath, &seqSize);
    // A missing sequence does not stop the motion; it plays with a size of 0.
    motion.PlaySeq(m, seq, seq != nullptr ? seqSize : 0, blend, 0.0f, timeScale, flags, 0);
    return 1;
}

int pl0000::PlayPlMotion(const char* name, bool withSeq, float blend, std::uint32_t flags)
{
    char path[kPathMax] = {};
    const std::size_t n = std::strlen(name);
    // sizeof counts the terminator, so the prefix adds 12 and the longest accepted name has 47
    // characters.
    if (n + sizeof(kPlPack) + 4 >= kPathMax)
        return 0;
    std::memcpy(path, kPlPack, sizeof(kPlPack) - 1);
    std::memcpy(path + sizeof(kPlPack) - 1, name, n);
    std::memcpy(path + sizeof(kPlPack) - 1 + n, ".mot", 5);
    return PlayDamageMotion(path, withSeq, blend, flags);
}

void pl0000::ExitDamage()
{
    move_words::EndOrFall(*this, 1, 2);
}

void pl0000::HurtMarkers(bool h, bool p, float g)
{
    if (h)
        frame.mHurtFlag = 1;
    if (p)
        mDamagePose = 2;
    // A negative value leaves both timers alone, while 0 clears them.
    if (g >= 0.0f)
        noDamageTimer = mSpecialHurtTimer = g;
}

void pl0000::HoldMarkers()
{
    mHoldPose = 1;
    mHoldStance[0] = mHoldStance[1] = 2;
}

void pl0000::ResetGaugeAndCombo()
{
    cGameProgress::ResetGaugeState();
    mComboTimer = 0.0f;
}

bool pl0000::HolderGone(const char* what)
{
    // True means the game over or the exit has already been started, so the caller must leave its
    // frame at once.
    if (linkPartner != nullptr && !linkPartner->IsRetired())
        return false;
    HwDebugPrint("pl0000: %s without its holder\n", what);
    if (hp <= 0)
        StartGameOver(0);
    else
        ExitDamage();
    return true;
}

bool pl0000::TimerOut(int n)
{
    // Subtracts before testing: a timer set to 90 runs out on the 90th call at time scale 1, and
    // stays run out until it is set again.
    actionWork.SetTimer(n, actionWork.Timer(n) - timeScale);
    return actionWork.Timer(n) <= 0.0f;
}

bool pl0000::StepMotionOrExit()
{
    if (motion.Update() != 0) {
        ExitDamage();
        return true;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    return false;
}

int pl0000::MotionEndOrGameOver()
{
    // Returns 0 while the motion runs, 1 when it ended with the player alive, and -1 when the game
    // over was started.
    if (motion.Update() == 0)
        return 0;
    if (hp < 1) {
        StartGameOver(0);
        return -1;
    }
    return 1;
}

void pl0000::CheckDamageWindows()
{
    // Each success returns at once, so the exit below cannot replace the action that was just
    // chosen.
    if (motion.seq.TestFlagA(4) != 0 && CheckCommonTransitions(1) != 0)
        return;
    if (motion.seq.TestFlagA(5) != 0 && CheckJumpEvadeInput() != 0)
        return;
    if (motion.seq.TestFlagA(2) != 0 && stick.IsPushed())
        ExitDamage();
}
