// Seeds: tables of every column type and storage from the tests' writer.

#include "SeedWriter.h"
#include "fixtures/UtfWriter.h"

using namespace fixtures;

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    UtfWriter all("all");
    // Has a constant, 99, as well as a value in each row, 7 and 8, so a reader has to choose
    // between them.
    all.AddColumn("both", 4, eUtfStorage::kConstantAndPerRow, UtfCell::Int(99));
    all.AddColumn("str", 10, eUtfStorage::kPerRow);
    all.AddColumn("f", 8, eUtfStorage::kPerRow);
    all.AddColumn("big", 6, eUtfStorage::kPerRow);
    all.AddColumn("blob", 11, eUtfStorage::kPerRow);
    all.AddColumn("dup", 2, eUtfStorage::kConstant, UtfCell::Int(1));
    all.AddColumn("cstr", 10, eUtfStorage::kConstant, UtfCell::Str("const"));
    all.AddColumn("b", 0, eUtfStorage::kPerRow);
    all.AddColumn("pair", 12, eUtfStorage::kPerRow);
    // An empty name and no stored value at all.
    all.AddColumn("", 5, eUtfStorage::kNone);
    all.AddColumn("d", 9, eUtfStorage::kPerRow);
    // Cells follow the order of the AddColumn calls, one for each of the eleven columns; {} fills
    // the places of columns without per-row storage. 0x3F800000 is the bit pattern of 1.0f.
    all.AddRow({UtfCell::Int(7), UtfCell::Str("hello"), UtfCell::Int(0x3F800000), UtfCell::Int(0x0102030405060708ull),
                UtfCell::Blob({1, 2, 3}), {}, {}, UtfCell::Int(0xAB), UtfCell::Pair(1, 2), {}, UtfCell::Int(3)});
    // The second row holds the empty cases: no string and a blob of zero bytes.
    all.AddRow({UtfCell::Int(8), UtfCell::NoStr(), UtfCell::Int(0), UtfCell::Int(5), UtfCell::Blob({}), {}, {},
                UtfCell::Int(1), UtfCell::Pair(3, 4), {}, UtfCell::Int(0)});
    seeds.Write("all-types", all.Build());

    UtfWriter toc("CpkTocInfo");
    toc.AddPerRowColumns({{"DirName", 10}, {"FileName", 10}, {"FileSize", 4}, {"ExtractSize", 4},
                          {"FileOffset", 6}, {"ID", 4}, {"UserString", 10}, {"CRC", 4}});
    // Row 3, for example, is "f3" with both sizes 30 and offset 6144; row 0 has size and offset 0.
    for (std::uint64_t i = 0; i < 4; ++i)
        toc.AddRow({UtfCell::Str("data"), UtfCell::Str("f" + std::to_string(i)), UtfCell::Int(10 * i),
                    UtfCell::Int(10 * i), UtfCell::Int(2048 * i), UtfCell::Int(i), UtfCell::NoStr(), UtfCell::Int(0)});
    seeds.Write("toc", toc.Build());

    UtfWriter nested("outer");
    nested.AddColumn("TOC", 11, eUtfStorage::kPerRow);
    // A whole table image becomes one cell, so toc must have its rows by now.
    nested.AddRow({UtfCell::Blob(toc.Build())});
    seeds.Write("nested", nested.Build());
    return seeds.Result();
}
