/*
 * Answers from one class-wide word; the chest itself is only null-checked.
 */
#include "gimmick/gm005a.h"

std::int32_t gm005a::openedWord = 0;

int gm005a::IsOpened(cGameObj* chest)
{
    return chest != nullptr && openedWord != 0 ? 1 : 0;
}
