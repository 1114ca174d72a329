/*
 * Defines the shared flag word, which starts with no bits set.
 */
#include "scene/SetPieceWords.h"

std::atomic<std::uint32_t> flightScriptFlags{0};
