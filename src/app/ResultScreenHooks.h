#pragma once
// The battle grading's result tally goes to the result screen (result301,
// or result302 in its short form) through the hooks installed here.

void InstallResultScreenHooks();
