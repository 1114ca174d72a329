/*
 * Empties the caller's buffer when it has one and always returns zero.
 */
#include "ui/MessagePath.h"

int BuildMessagePath(char* buffer, std::size_t size, int, int)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = '\0';
    return 0;
}
