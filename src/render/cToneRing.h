#pragma once
// The tone measurement's read-back ring: each drawn frame the scene's 1 x 1
// tone value is read back into the next of four lockable textures, and the
// pre-draw reads the slot one behind, which the device has finished with.

#include <cstdint>

class cToneRing {
public:
    static constexpr int kSlots = 4;

    // Moves to the slot written this frame and returns it.
    int Advance()
    {
        index_ = index_ + 1 < kSlots ? index_ + 1 : 0;
        return index_;
    }
    int Index() const { return index_; }
    // The slot written by the draw before the latest one.
    int ReadSlot() const { return index_ == 0 ? kSlots - 1 : index_ - 1; }

    // Luminance of one A8R8G8B8 pixel (bytes B, G, R, A), 0..255.
    static float Luminance(const std::uint8_t* pixel)
    {
        return 0.298912f * pixel[2] + 0.586611f * pixel[1] + 0.114478f * pixel[0];
    }

private:
    int index_ = 0;
};
