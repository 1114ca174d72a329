#pragma once
// Messages of the archive library: formatted, sent to the kit's error sink
// (level from the id: "W..." warning, else error) and to the debug sink.

void CriFsReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
