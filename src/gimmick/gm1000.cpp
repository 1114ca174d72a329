/*
 * Keeps one shared pair of map words, handed out by reference, and forwards the skip command to
 * the installed hook.
 */
#include "gimmick/gm1000.h"

namespace gm1000 {

namespace {
cMapWords gWords;
CommandHook gSkipHook = nullptr;
} // namespace

cMapWords& MapWords()
{
    return gWords;
}

void SetSkipHook(CommandHook hook)
{
    gSkipHook = hook;
}

void Command(int command)
{
    if (command == kSkipCommand && gSkipHook != nullptr)
        gSkipHook();
}

} // namespace gm1000
