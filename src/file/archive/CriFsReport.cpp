/*
 * Hands printf-style arguments to the kit's reporter as a va_list.
 */
#include "file/archive/CriFsReport.h"

#include "platform/kit/Kit.h"

#include <cstdarg>

void CriFsReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Kit::ReportV(format, args);
    va_end(args);
}
