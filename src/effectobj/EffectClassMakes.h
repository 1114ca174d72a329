#pragma once
// The make steps of the catalogue's effect object classes of this folder's
// types.

void InstallEffectClassMakes();
