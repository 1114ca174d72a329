/*
 * Keeps the trial's switches, marks and strength in one file-wide record, checks array indexes on
 * reads and writes alike, and clears everything in Reset.
 */
#include "player/TrialWords.h"

namespace {

struct cTrialWords {
    int switches[PlayerTrial::kSwitches] = {};
    int marks[PlayerTrial::kMarks] = {};
    int strength = 0;
};
cTrialWords gTrial;

bool InRange(int n, int count)
{
    // A negative number turns into a large unsigned one, so a single comparison refuses both ends:
    // -1 becomes 4294967295, which is not below 5.
    return static_cast<unsigned>(n) < static_cast<unsigned>(count);
}

} // namespace

int PlayerTrial::GetSwitch(int n)
{
    return InRange(n, kSwitches) ? gTrial.switches[n] : 0;
}

void PlayerTrial::SetSwitch(int n, int value)
{
    if (InRange(n, kSwitches))
        gTrial.switches[n] = value;
}

int PlayerTrial::IsPerformed(int mark)
{
    return InRange(mark, kMarks) ? gTrial.marks[mark] : 0;
}

void PlayerTrial::SetPerformed(int mark, int on)
{
    if (InRange(mark, kMarks))
        gTrial.marks[mark] = on != 0 ? 1 : 0;
}

int PlayerTrial::GetStrength()
{
    return gTrial.strength;
}

void PlayerTrial::SetStrength(int value)
{
    gTrial.strength = value;
}

void PlayerTrial::Reset()
{
    gTrial = cTrialWords{};
}
