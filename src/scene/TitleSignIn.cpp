#include "scene/TitleSignIn.h"

#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "hw/input/cInputMapper.h"

#include <atomic>

namespace {

constexpr std::uint32_t kDecideOrStart = 0x10u | 0x100u;

std::atomic<int> gSignInRunning{0};
std::atomic<int> gOnlineServiceReady{1};

} // namespace

void TitleResetSignIn()
{
    gSignInRunning = 0;
}

// A pad's A or Start, or the menu page's decide (Enter and the other bound
// keys) or Space.
int TitlePressStart()
{
    if ((gInputMapper.recordB.pressed & kDecideOrStart) != 0 || gKeyState.IsPressed(kKeySpace)) {
        gSignInRunning = 1;
        return 1;
    }
    for (const Hw::cPadState& pad : gPadState) {
        if ((pad.pressed & kDecideOrStart) != 0) {
            gSignInRunning = 1;
            return 1;
        }
    }
    return 0;
}

void TitleSignInStep()
{
    // The local user is signed in as soon as it is asked for.
    gSignInRunning = 0;
}

int TitleSignInIdle()
{
    return gSignInRunning == 0 ? 1 : 0;
}

int TitleOnlineState()
{
    return gOnlineServiceReady != 0 ? 1 : 0;
}

int IsOnlineServiceReady()
{
    return gOnlineServiceReady != 0 ? 1 : 0;
}

void TitleSetOnlineServiceReady(int on)
{
    gOnlineServiceReady = on != 0 ? 1 : 0;
}
