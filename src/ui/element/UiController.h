#pragma once
// Small static UI objects of the UI hooks and the room scripts: the
// controller base of the menu controller, the HUD hide flags, the chapter
// intro overlay and the chapter intro's state they read.

#include <cstdint>

class cHudWork;

class UiController {
public:
    virtual ~UiController() = default;
    virtual void Init(int owner) { ownerId = owner; }
    virtual void Term() {}
    virtual void Update() {}
    int GetOwnerId() const { return ownerId; }

private:
    std::int32_t ownerId = 0;
};

// Switches GameFlags word 15 bits 31, 30, 29, 28, 27, 25, 24 and 23 and
// word 14 bit 28 on and off while title or menu screens own the screen.
namespace HudHideFlags {
constexpr std::uint32_t kWord15Bits = 0xFB800000u;
constexpr std::uint32_t kWord14Bits = 0x10000000u;
void Init();
void Term();
void Set(int value);
int IsEnabled();
int GetValue();
} // namespace HudHideFlags

// Whether the chapter-intro screens run. Least form until they exist: a
// word the tests and the screens set.
namespace ChapterIntroSequence {
int IsActive();
void SetActive(int active);
} // namespace ChapterIntroSequence

// Element 0x51 kept up while the chapter intro runs and someone asks.
namespace IntroOverlay {
constexpr std::uint32_t kElement = 0x51;
void Init();
void Request(std::uint32_t bits);
void Clear(std::uint32_t bits);
void Close();
void Update();
cHudWork* GetElement();
} // namespace IntroOverlay
