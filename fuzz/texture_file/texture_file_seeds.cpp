// Seeds: the device tests' DDS files (plain, mip chain, cube map, DXT1,
// 24-bit) and TGA files (24- and 32-bit, both origins).

#include "SeedWriter.h"
#include "platform/gpu/GpuFixtures.h"

using gpu_test::cDdsSpec;
using gpu_test::WriteDds;
using gpu_test::WriteTga;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    cDdsSpec plain;
    seeds.Write("plain.dds", WriteDds(plain));
    // Three levels are 8x4, 4x2 and 2x1, so the chain stops one short of 1x1.
    cDdsSpec mips;
    mips.width = 8;
    mips.height = 4;
    mips.levels = 3;
    seeds.Write("mips.dds", WriteDds(mips));
    cDdsSpec cube;
    cube.cube = true;
    cube.levels = 2;
    seeds.Write("cube.dds", WriteDds(cube));
    // DXT1 packs 4x4 texels into 8 bytes, so 8x8 takes 2 * 2 * 8 = 32 bytes; no whole byte count
    // per texel exists, hence the 0.
    cDdsSpec dxt1;
    dxt1.width = dxt1.height = 8;
    dxt1.fourCC = MakeFourCC('D', 'X', 'T', '1');
    dxt1.bytesPerTexel = 0;
    dxt1.blockBytes = 8;
    seeds.Write("dxt1.dds", WriteDds(dxt1));
    cDdsSpec rgb;
    rgb.bits = 24;
    rgb.a = 0;
    rgb.bytesPerTexel = 3;
    seeds.Write("rgb24.dds", WriteDds(rgb));
    // Five texels of 3 bytes make 15-byte rows, which catches a reader that assumes rows padded to
    // four.
    seeds.Write("bgr24.tga", WriteTga(5, 3, 24));
    seeds.Write("bgra32-top.tga", WriteTga(4, 4, 32, true));
    return seeds.Result();
}
