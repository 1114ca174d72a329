/*
 * Swaps index 0 with the active index and leaves others alone: with 2 active, 0 gives 2 and 2
 * gives 0.
 */
#include "hw/os/PlatformUser.h"

namespace {

constexpr int kNoUser = -1;
int gActiveUser = kNoUser;

} // namespace

int PlatformSetActiveUser(int index)
{
    gActiveUser = index;
    return index;
}

void PlatformResetActiveUser()
{
    gActiveUser = kNoUser;
}

int PlatformMapUserIndex(int index)
{
    if (gActiveUser == kNoUser)
        return index;
    if (index == 0)
        return gActiveUser;
    return index == gActiveUser ? 0 : index;
}
