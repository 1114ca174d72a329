#pragma once
// es0128, the graveyard prop of room 0x1c0. Stand-in until the prop exists:
// the mesh groups its mesh sets show and its show operation.

#include <cstdint>

class cGameObj;

struct es0128 {
    static constexpr std::uint32_t kId = 0xb0128;
    // Set 0: groups 0-3; 1: 0, 1, 4, 5, 6; 2: 0, 7, 8; any other hides all.
    static std::uint32_t MeshSetGroups(int set);
    static void ShowMeshSet(cGameObj* prop, int set);
    static void PlayShow(cGameObj* prop);
    // The groups last shown (bit n: group n).
    static std::uint32_t ShownGroups();
    static int Shows();
};
