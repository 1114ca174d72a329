/*
 * Defines the shared HUD timer word, which starts at 0, not running.
 */
#include "state/HudStatusWord.h"

std::atomic<std::int32_t> HudStatusTimer{0};
