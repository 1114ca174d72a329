#pragma once
// The operations of room 0x130's gimmicks and breakables named by their
// role: the catching foe gm0162 (its catch size and its drop report), the
// tower gm018f (its fallen top), the rotary gate gm0025 (its open report),
// bm002e (its broken report) and the em0000 surf-ready word. Least form
// until their classes exist: the bits are kept with StationGimmicks' per
// object, the reports read them (the classes, and tests, raise them); each
// operation logs. Nothing for a null object.

#include <cstdint>

class cObj;

namespace CityGimmicks {

enum eState : std::uint32_t {
    kDropped = 0x1000000,   // gm0162 (report)
    kTopHidden = 0x2000000, // gm018f: meshes "B001" hidden
    kOpen = 0x4000000,      // gm0025 (report)
    kBroken = 0x8000000,    // bm002e (report)
    kSurfReady = 0x10000000, // em0000 of the surf battle
};

void Raise(cObj* object, std::uint32_t bits);
int Has(cObj* object, std::uint32_t bits);
int IsDropped(cObj* catcher);
int IsOpen(cObj* gate);
int IsBroken(cObj* breakable);
void HideTowerTop(cObj* tower);
void SetSurfReady(cObj* enemy);
// gm0162: both its start-speed words (gm0162::SetStartSpeed with the
// room's value); a catcher of another class keeps the size here.
void SetCatchSize(cObj* catcher, float size);
float CatchSize(cObj* catcher);
void ResetCatchSize();

} // namespace CityGimmicks
