#pragma once
// Two one-element holders the room scripts use: the icon notice holder
// (element 0x1100) and the pair notice (element 0x53, layer 63, hidden
// while GameFlags word 2 bit 3 (8) is set), each closed once it has played.
//
// Until the icon holder and pair notice classes exist, "played" is the
// element's group having finished, and the kind and index are kept here.

#include <cstdint>

class cHudWork;

namespace IconHolderSlot {
constexpr std::uint32_t kElement = 0x1100;
void Init();
void Show(int kind);
void Update();
void Close();
int IsEmpty();
int GetKind();
} // namespace IconHolderSlot

namespace PairNoticeSlot {
constexpr std::uint32_t kElement = 0x53;
constexpr int kLayer = 63;
constexpr std::uint32_t kHideBit = 0x8;
void Init();
void Show(int index);
void Update();
void Close();
int IsEmpty();
int GetIndex();
} // namespace PairNoticeSlot
