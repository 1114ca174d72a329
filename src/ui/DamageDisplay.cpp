/*
 * Adds each reported drop to one function-local static log, built on first use.
 */
#include "ui/DamageDisplay.h"

cDamageDisplayLog& DamageDisplayLog()
{
    static cDamageDisplayLog log;
    return log;
}

void ReportDamageDisplay(std::int32_t amount)
{
    cDamageDisplayLog& log = DamageDisplayLog();
    log.total += amount;
    ++log.reports;
}
