#pragma once
// The textures the model shaders share, registered by the UI's plain calls:
// an object's texture bank from its pack, the core pack's resident
// "pre_texture.wtb", and the keyed entries by key.

#include <cstdint>

class cDatPack;
class cTextureBank;

// The pack's first "wtb" registered under the object id; 0 without one.
int RegisterPackTextures(std::uint32_t objectId, const cDatPack& pack);
// Ids with low four bits 0 only: frees the bank entry of the room.
void ReleaseRoomTextures(std::uint32_t roomId);
// Binds "pre_texture.wtb" of the core pack and registers its textures 0-11
// under 0x80000000 + index; a bank of fewer textures registers what it has.
// The number registered.
int RegisterPreTextures(const cDatPack& corePack);
void ShaderSelectSet(std::uint32_t key);
void ShaderCurrentSet();
void ShaderSetParamA(std::uint32_t key, const cTextureBank& bank, std::uint32_t index);
void ShaderSetParamB(std::uint32_t key, const cTextureBank& bank, std::uint32_t index);
// Keys with bit 31 or 28 become their second byte, or their low byte when
// that is 0: 1 then, else 0 with the key unchanged.
int DecodeShaderKey(std::uint32_t* key);
