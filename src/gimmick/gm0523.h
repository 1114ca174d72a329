#pragma once
// The machine em0500 works (gm0523): least forms of what the player's
// holds ask of it. Its motions are "gm0523.dat\\gm0523_0NN.mot" by type
// (1-27; any other type the default "gm0523_000.mot").

#include <cstdint>

class cGameObj;

class gm0523 {
public:
    static constexpr std::uint32_t kId = 0x50523;
    static constexpr int kLastType = 27;
    static constexpr char kPack[] = "gm0523.dat";
    static constexpr std::uint32_t kCollapseBank = 0x20500;

    // The machine plays its motion of the type (nothing without a machine;
    // a missing motion is logged).
    static void PlayMotion(cGameObj* machine, int type);
    // The object at the start pose of the bone in the machine's motion of
    // the type, in the machine's frame: rotation matrix and inverse,
    // position, Euler rotation cleared. 0 when nothing was placed.
    static int PlaceByStartPose(cGameObj* machine, int type, cGameObj* object, int bone);
    // The machine collapses once: inactive, its collision and its meshes
    // off, effect 0 of em0500's bank on it (nothing without a machine).
    static void Collapse(cGameObj* machine);
    // Collapsed: inactive with its collision off.
    static bool IsCollapsed(cGameObj* machine);
};
