/*
 * Answers the user, sign-in and notice queries at once and mostly with constants, so a caller that
 * polls for readiness or completion passes at its first try. Only the user name functions work on
 * their arguments' text, and no state is kept between calls.
 */
#include "save/ServiceUser.h"

#include <cstdio>
#include <strings.h>

namespace {

constexpr std::size_t kNameCompareLength = 32;

} // namespace

int IsUserSignedIn(int)
{
    return 1;
}

int IsUserGuest(int)
{
    return 0;
}

// Answers 0 for whatever id is passed, so no id counts as a match.
int IsSameUser(int, std::uint32_t, std::uint32_t)
{
    return 0;
}

int GetUserName(char* buffer, std::size_t size, int user)
{
    // The size includes the terminator: "Player3" needs 8 bytes, and a smaller buffer gets a
    // shortened name.
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, size, "Player%d", user);
    return 1;
}

int CompareUserNames(const char* a, const char* b)
{
    // A null name equals nothing, not even another null; "Player1" and "PLAYER1" are equal.
    return a != nullptr && b != nullptr && strncasecmp(a, b, kNameCompareLength) == 0 ? 1 : 0;
}

int PlatformBeginUser()
{
    return 1;
}

int PlatformIsUiReady()
{
    return 1;
}

int PlatformShowUserUi(int, std::uint32_t, void*)
{
    return 1;
}

int PlatformIsUserUiDone(int)
{
    return 1;
}

int PlatformGetUserUiResult(std::int32_t* out, int, int flag)
{
    // With a non-zero flag, out stays untouched.
    if (flag != 0)
        return 0;
    if (out != nullptr)
        *out = 0;
    return 1;
}

int PlatformCloseUserUi()
{
    return 1;
}

void PlatformSetUserContext(int, std::uint32_t) {}

void PlatformCommitUserContext() {}

void PlatformCommitUserProperties() {}

void PlatformClearUserProperty() {}

int AchievementGetWriteError(int, int)
{
    return 0;
}

int ServiceShowSaveNotice(int, int)
{
    return 1;
}

int ServiceIsSaveNoticeDone()
{
    return 1;
}

void ServiceBeginStorage(ServiceStorageHandler) {}

int PlatformServicesReady()
{
    return 1;
}

void PlatformServicesIdle() {}
