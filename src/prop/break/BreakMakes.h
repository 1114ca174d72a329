#pragma once
// The make steps of the breakable bases (one to forty parts) and of the
// one-part breakable classes.

void InstallBreakMakes();
