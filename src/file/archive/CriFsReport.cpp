#include "file/archive/CriFsReport.h"

#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <cstdarg>
#include <cstdio>

void CriFsReport(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    Kit::ReportError(text[0] == 'W' ? Kit::kLevelWarning : Kit::kLevelError, text);
    HwDebugPrint("%s", text);
}
