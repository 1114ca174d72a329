// Seeds: the tests' grey pictures, baseline and progressive.

#include "SeedWriter.h"
#include "fixtures/JpegWriter.h"

// Writes four small JPEG files; 16x8 and 24x8 fill whole 8x8 blocks, while 1x1 and 17x9 leave
// their last blocks partly outside the picture.
int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    seeds.Write("grey-16x8.jpg", fixtures::EncodeJpeg(16, 8));
    seeds.Write("grey-1x1.jpg", fixtures::EncodeJpeg(1, 1));
    seeds.Write("grey-24x8.jpg", fixtures::EncodeJpeg(24, 8));
    seeds.Write("grey-17x9-progressive.jpg", fixtures::EncodeJpeg(17, 9, true));
    return seeds.Result();
}
