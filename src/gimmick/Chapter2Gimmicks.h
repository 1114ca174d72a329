#pragma once
// The operations of room 0x120's gimmicks named by their role: the train
// gm016a, the train gate gm0191, the barrel bm0033, the bridge gate gm0228,
// the flying boss gm0180 and its link gm015c, the transform wall gm01bb
// and the cottage gate gm01b6 (the wall switch gm0211 reports on its
// class). Least form until their classes exist: the state bits are kept with StationGimmicks' per
// object; the operations raise them and log, the reports read them (the
// classes, and tests, raise the reports' bits). Nothing for a null object.

#include <cstdint>

class cObj;

namespace Chapter2Gimmicks {

enum eState : std::uint32_t {
    kRunaway = 0x1000000,    // gm016a
    kThrownState = 0x2000000, // gm0191
    kWallReady = 0x8000000,  // gm01bb (report)
    kActive = 0x10000000,    // gm01bb, gm01b6 (report)
    kTakeOff = 0x20000000,   // gm0180 (report)
    kEscaped = 0x40000000,   // gm0180 (report)
    kLanded = 0x80000000u,   // gm0180 (report)
    kMeshesShown = 0x400000, // gm015c "_N51"
};

int Has(cObj* object, std::uint32_t bits);
void Raise(cObj* object, std::uint32_t bits);

// gm016a: its meshes (gm016a::SetMeshState) on the class, and the word.
void SetRunaway(cObj* train, int value);
void SetThrownState(cObj* gate);           // gm0191
void Break(cObj* barrel, int a, int b);    // bm0033: its SetBreakStage (a, b)
void Close(cObj* gate);                    // gm0228
void Link(cObj* boss, cObj* link);         // gm0180 to gm015c
void ShowMeshes(cObj* link, int show);     // gm015c: the meshes "_N51"

} // namespace Chapter2Gimmicks
