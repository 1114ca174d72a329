#pragma once
// The screen filter on the graphics side: at start-up the screen quad
// streams, the two tone-map textures made from the core pack's colour table
// and the filter manager itself; each transfer enters the renderer into its
// ordering table, and its draw runs the renderer's passes on the frame
// targets.

class cDatPack;
class cFilterDevice;
class cTargetTexture;
class cToneMapDeviceTexture;
namespace Hw {
class cHeap;
}

namespace ScreenFilter {

constexpr int kOrderingTable = 118;
constexpr const char* kColourTableName = "color_table.wtb";

// Creates the quad streams and the tone-map textures (created empty with a
// message when the core pack, which may be null, has no usable colour
// table), then starts the filter manager with them; 1 / 0 (the manager is
// started either way, with no tone map when its textures failed). The
// renderer is entered only once EnableRenderer(true) was called.
int Startup(Hw::cHeap* heap, const cDatPack* corePack);
// Shuts the manager down, then releases the textures and the quad streams.
void Shutdown();

// Installs (or removes) EnterOrderingTable as the manager's renderer entry.
// The renderer draws into the frame targets the pass list's pass device binds,
// so it belongs with that device.
void EnableRenderer(bool on);
// The manager's renderer entry: sets the clear colour to 0 and enters the
// renderer's draw item into ordering table 118, bucket 0.
void EnterOrderingTable();
// The display level setting: the level factor becomes level x 5 + 1.
void SetFilterLevelFactor(float level);
float FilterLevelFactor();
// The shadow manager's mask target.
void SetShadowMask(cTargetTexture* target);

cFilterDevice& Device();
const cToneMapDeviceTexture& ToneMapTexture(int i);

} // namespace ScreenFilter
