/*
 * Clears both words before each load; a query that sees request 1 sets the answer.
 */
#include "ui/screen/cHudScreenTitle100.h"

int cHudScreenTitle100::Load(Hw::cHeap* heap, const void* data, std::size_t size)
{
    request_ = answer_ = 0;
    return cHudScreen::Load(heap, data, size);
}

int cHudScreenTitle100::Query(int)
{
    if (request_ == 1)
        answer_ = 1;
    return request_;
}
