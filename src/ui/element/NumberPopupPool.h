#pragma once
// Up to eight numbers shown with one digit element (0x1) per digit at a
// screen position, on layer 64 at priority 15. A popup stays until
// Shutdown (the UI end), so a ninth Show shows nothing and is logged.

#include <cstdint>

class cHudWork;

namespace NumberPopupPool {

constexpr int kRecords = 9;
constexpr int kActive = 8;
constexpr int kDigits = 10;
constexpr std::uint32_t kDigitElement = 0x1;
constexpr int kDigitPart = 201;
constexpr int kPriority = 15;
constexpr int kLayer = 64;

struct cPopup {
    float position[4];
    float horizontalScale;
    std::int16_t priority;
    std::uint32_t colour;
    std::int32_t shown;
    cHudWork* digits[kDigits]; // slot 0 the least significant digit
    std::int32_t highest;
    std::int32_t visible;
    std::int32_t layer;
    std::uint32_t displayMask;
};

int Startup();
void Shutdown();
// Scales below 0 keep 1; colour -1 none (else 0xAARRGGBB). 1 when shown.
int Show(float x, float y, float widthScale, float heightScale, std::uint32_t colour, std::uint32_t value);
int GetActiveCount();
const cPopup* GetActive(int index);

} // namespace NumberPopupPool
