#include "hw/os/MessageDialog.h"

#include "hw/os/MessageBoxQueue.h"
#include "hw/os/PlatformUser.h"

#include <cstdarg>

// The boxes are modal for the one desktop user: the mapped index only
// stands for the pad that answers.
std::uint32_t MessageDialogPost(int user, const SystemMessageTable* table, ...)
{
    PlatformMapUserIndex(user);
    va_list args;
    va_start(args, table);
    const std::uint32_t dialog = SystemMessageQueue::Post(nullptr, table, args);
    va_end(args);
    return dialog;
}

std::uint32_t MessageDialogPostPlain(int user, const SystemMessageTable* table)
{
    PlatformMapUserIndex(user);
    return SystemMessageQueue::PostPlain(nullptr, table);
}

int MessageDialogGetClosed(std::uint32_t dialog)
{
    return SystemMessageQueue::GetState(dialog);
}

int MessageDialogGetButton(std::uint32_t dialog)
{
    return Hw::MessageBoxQueue::GetButton(dialog);
}

int MessageDialogRelease(std::uint32_t dialog)
{
    return SystemMessageQueue::Release(dialog);
}
