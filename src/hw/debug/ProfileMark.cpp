#include "hw/debug/ProfileMark.h"

void ProfBegin(const char*, int) {}
void ProfEnd(const char*) {}
void ProfBar(std::uint32_t, int, int) {}
