/*
 * Answers 0 to every bind and leaves the bank untouched.
 */
#include "movie/MovieBindTexture.h"

int MovieBindTexture(cTextureBank&, std::uint32_t)
{
    return 0;
}
