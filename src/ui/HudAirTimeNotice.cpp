/*
 * Counts calls in a plain int that nothing here resets.
 */
#include "ui/HudAirTimeNotice.h"

namespace {
int gNotices = 0;
} // namespace

void HudAirTimeNotice() { ++gNotices; }
int HudAirTimeNoticeCount() { return gNotices; }
