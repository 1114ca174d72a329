/*
 * Keeps the single shared record and returns it by mutable reference.
 */
#include "model/GlobalClothWind.h"

namespace {
GlobalClothWindRecord gRecord;
} // namespace

GlobalClothWindRecord& GlobalClothWind() { return gRecord; }
