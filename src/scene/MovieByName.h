#pragma once
// A movie of the movie table by its file name ("movie\\encore.sfd"),
// started through MoviePlay; 0 when the table has no such entry or the
// movie cannot start (MovieIsDone answers 1 for 0).

#include <cstdint>

std::uint32_t MoviePlayNamed(const char* name);
