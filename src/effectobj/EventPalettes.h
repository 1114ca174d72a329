#pragma once
// The bone palettes a skinned prop's meshes hold while one cut-scene event
// plays: the begin hook builds them for that event only (never for argument
// 1), the end hook of any event gives them back.

class cGameObj;

namespace EventPalettes {

// Meshes first .. first + count - 1 (those the model has) get their
// palettes when `event` is `wanted` and `argument` is not 1; the number
// built.
int Build(cGameObj& object, int argument, int event, int wanted, int first, int count);
// Their palettes given back (none held is no fault).
void Release(cGameObj& object, int first, int count);
// The same for a list of meshes (those the model has), for any event: the
// number built, and the palettes given back.
int BuildMeshes(cGameObj& object, const int* meshes, int count);
void ReleaseMeshes(cGameObj& object, const int* meshes, int count);

} // namespace EventPalettes
