/*
 * Defines the one input mode word, an atomic shared by its users.
 */
#include "scene/InputMode.h"

std::atomic<std::int32_t> gInputModeWord{0};
