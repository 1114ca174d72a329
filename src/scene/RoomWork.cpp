/*
 * Keeps the flag words in one static record shared by the callers of RoomWork(), so a raised bit
 * stays until Lower or Clear removes it.
 */
#include "scene/RoomWork.h"

namespace {

bool InRecord(int word)
{
    // The cast makes a negative word huge, so one comparison refuses both -1 and 16.
    return static_cast<unsigned>(word) < static_cast<unsigned>(cRoomWork::kWords);
}

} // namespace

bool cRoomWork::Test(int word, std::uint32_t bits) const
{
    return InRecord(word) && (words[word] & bits) != 0;
}

void cRoomWork::Raise(int word, std::uint32_t bits)
{
    if (InRecord(word))
        words[word] |= bits;
}

void cRoomWork::Lower(int word, std::uint32_t bits)
{
    if (InRecord(word))
        words[word] &= ~bits;
}

void cRoomWork::Clear()
{
    for (std::uint32_t& w : words)
        w = 0;
}

cRoomWork& RoomWork()
{
    static cRoomWork work;
    return work;
}
