#pragma once
// The make steps of the catalogue's prop classes of this folder's types.

void InstallPropClassMakes();
