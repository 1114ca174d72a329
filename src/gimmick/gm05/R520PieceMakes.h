#pragma once
// The make steps of room r520's falling cars, block ring and blocks, lift,
// tile floor, float and breakable switches, called from
// InstallGimmickClassMakes.

void InstallR520PieceMakes();
