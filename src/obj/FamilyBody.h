#pragma once
// The opening of a family body's Init: its model and textures from the
// loaded packs and its motion layers.

class cObjMot;

namespace FamilyBody {

// 1 when `model` (with `textures`, which may be missing) loaded into the
// body and its motion layers were made; else 0, with "[TAG] MODEL does not
// load: no TAG is made" or "[TAG] no motion layers: no TAG is made" on the
// debug sink.
int LoadModelAndLayers(cObjMot& body, const char* tag, const char* model, const char* textures);
// The model alone (the first message on failure).
int LoadModelOnly(cObjMot& body, const char* tag, const char* model, const char* textures);

} // namespace FamilyBody
