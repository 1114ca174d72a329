#pragma once
// The make steps of the catalogue's gimmick classes of this folder's types.

void InstallGimmickClassMakes();
