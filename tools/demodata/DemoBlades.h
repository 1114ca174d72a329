#pragma once
// The summoned blade's members of the player's motion pack: "et0040.wmb"
// (one thin box on bone 0, a steel blue no other demo model shows; the
// blade doubles it to the size of its attack box) and "et0040.wtb".

#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kBladeArgb = 0xff6090d0u;

std::vector<fixtures::DatMember> BladeModelMembers();

} // namespace demodata
