#pragma once
// A HUD request word: written by object updates on the move workers and
// read by the next HUD frame, so relaxed loads and stores (no order is
// needed between words).

#include "hw/thread/HwSharedWord.h"

template <class T>
using cHudWord = Hw::cSharedWord<T>;
