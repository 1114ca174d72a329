/*
 * Checks the shader pack from three sides: the contents of the generated pack, the tool that
 * parses a source text and builds a pack, and the lookup of a file by name at run time. The
 * generated pack is compared with a list of program base names, each of which stands for a .vso
 * and a .pso member. The tool tests parse short texts, and one of them builds an archive and reads
 * it back through cDatPack. The lookup tests install a small pack of their own as the global one.
 */
#include <gtest/gtest.h>

#include "TempPattern.h"
#include "file/cDatPack.h"
#include "platform/gpu/GpuShaderBlob.h"
#include "render/shader/ShaderPack.h"
#include "render/shader_pack/ShaderPackFixture.h"
#include "shaderpack/ModelPrograms.h"
#include "ui/layout/IdShaderDesc.h"
#include "shaderpack/ShaderPackBuild.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace shader_pack_test;

namespace {

// Every program the screen, simple and effect shaders load.
std::vector<std::string> ExpectedPrograms()
{
    // Base names in lower case and without an extension, since that is how the members are stored;
    // the tests add ".vso" and ".pso". A program added to the pack by hand must be added here too,
    // or the member count no longer matches.
    std::vector<std::string> names = {"filter00", "filter01", "filter02", "filter03", "filter04", "filter05",
                                      "filter06", "filter07", "smp_video_yuv_rgb_conv_shader_vs",
                                      "filtershadercopytex", "filtershadercopytexnousealpha",
                                      "filtershaderblendcubetex", "modelshaderblur", "filtershaderssao",
                                      "hwshaderpf", "hwshaderpfv", "hwshaderpft", "hwshadercharacter"};
    for (int v = 0; v < 5; ++v) {
        names.push_back("filter08_" + std::to_string(v));
    }
    for (int v = 0; v < 4; ++v) {
        names.push_back("filtershadow_" + std::to_string(v));
    }
    // These suffixes stand for the variants 0 to 4 in this order, so they are not plain numbers
    // like those above.
    for (const char* v : {"4", "8", "e", "x", "y"}) {
        names.push_back(std::string("modelshaderblurcm") + v);
    }
    // The effect shaders.
    for (const char* e : {"base", "mask", "mask2", "bump", "shimmer", "shimmerblur", "shimmer2", "hitcheck", "tile",
                          "line", "pointlight", "pointlight2", "caustics", "psmask", "psmask_edge", "psmask_edge_mul",
                          "almask", "almaskvc", "softpt", "softpt3d", "softpt3dmask", "softpt3dmaskvc", "softpt3d_fog",
                          "mono", "monomask", "wavespd", "wavecomp", "wavedraw", "waterwave", "subfade",
                          "falsevolumeparticle", "multiparticle", "multiparticlewater", "multiparticle3d",
                          "multimoveparticle", "multimoveparticlewater", "multimoveparticlecylinder",
                          "multimoveparticlecb", "multimoveparticlebillbord", "multiparticlebillbord"}) {
        names.push_back(std::string("espshader") + e);
    }
    return names;
}

TEST(GeneratedShaderPack, HoldsBothProgramsOfEveryPairAsCheckedBlobs)
{
    const std::map<std::string, fixtures::Bytes> members = GeneratedMembers();
    const std::vector<std::string> programs = ExpectedPrograms();
    // The listed programs and the generated pairs of the model shader
    // library and of the layout shaders.
    EXPECT_EQ(members.size(), programs.size() * 2 + 2 * static_cast<std::size_t>(ModelShaderProgramPairs()) +
                                  2 * static_cast<std::size_t>(IdShaderDesc::kPrograms));
    // Pins the number of generated model pairs. The size check above uses the same function and
    // would follow a change in it without failing.
    EXPECT_EQ(ModelShaderProgramPairs(), 174);
    for (const std::string& program : programs) {
        for (const auto& [ext, kind] : {std::pair{".vso", eGpuShaderKind::Vertex}, {".pso", eGpuShaderKind::Pixel}}) {
            const auto it = members.find(program + ext);
            ASSERT_NE(it, members.end()) << program + ext;
            std::vector<DWORD> tokens;
            // Reading with the expected kind also catches a vertex blob stored under a .pso name,
            // or the reverse.
            EXPECT_TRUE(GpuReadShaderBlob(it->second.data(), it->second.size(), kind, &tokens)) << program + ext;
        }
    }
}

TEST(GeneratedShaderPack, NoNameIsDeclaredByBothProgramsOfAPair)
{
    // A name found in both tables of a pair makes the creation of its shader class fail, so the
    // generated programs must keep the two sets apart. Only the listed programs are compared, not
    // the model and layout pairs.
    const std::map<std::string, fixtures::Bytes> members = GeneratedMembers();
    for (const std::string& program : ExpectedPrograms()) {
        cGpuShaderTable vs, ps;
        const fixtures::Bytes& v = members.at(program + ".vso");
        const fixtures::Bytes& p = members.at(program + ".pso");
        ASSERT_TRUE(GpuReadShaderTable(v.data(), v.size(), &vs));
        ASSERT_TRUE(GpuReadShaderTable(p.data(), p.size(), &ps));
        for (const cGpuShaderConstant& a : vs.constants) {
            for (const cGpuShaderConstant& b : ps.constants) {
                EXPECT_NE(a.name, b.name) << program;
            }
        }
    }
}

// The text of the first "GLSL" comment of a blob; empty when none.
std::string GlslOf(const fixtures::Bytes& blob)
{
    std::vector<DWORD> words(blob.size() / 4);
    std::memcpy(words.data(), blob.data(), words.size() * 4);
    // Starts at 1 to step over the version token and walks the comments that directly follow it;
    // the first token that is not a comment ends the search.
    for (std::size_t i = 1; i < words.size() && (words[i] & 0xFFFF) == kGpuCommentToken;) {
        // The comment's length in words sits in bits 16 to 30 and does not count the token itself.
        const std::size_t length = (words[i] >> 16) & 0x7FFF;
        // The length must be at least 1 before the tag word is read, and the whole comment must
        // lie inside the blob before its text is used.
        if (length >= 1 && i + 1 + length <= words.size() && words[i + 1] == kShaderBlobGlslFourCC) {
            const char* text = reinterpret_cast<const char*>(&words[i + 2]);
            // The tag takes one word of the length, so the text has at most (length - 1) * 4
            // bytes. strnlen drops zero padding at the end and stays within the comment if there
            // is no terminator.
            return std::string(text, strnlen(text, (length - 1) * 4));
        }
        // A comment of length 3 at index 1 has its tag at 2 and its text at 3 and 4, so the next
        // token is at 1 + 1 + 3 = 5.
        i += 1 + length;
    }
    return {};
}

TEST(ShaderPackTool, EmbedsTheGlslFileOfAProgramAfterItsTable)
{
    std::vector<cPackProgram> programs;
    std::string error;
    ASSERT_TRUE(ParseShaderPackSource("vso Filter00 Filter01\ng_A float4 0 4 matrix\npso Filter00\ng_B float4 0 1 vector\n",
                                      &programs, &error))
        << error;
    std::string made = TempPattern("zv_shaderpack_glsl_");
    // mkdtemp writes the final directory name into the string itself, so the path is taken from it
    // only afterwards.
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    const std::filesystem::path dir = made;
    // The two file names differ in case on purpose: one is spelled like the program in the source,
    // the other in lower case for Filter01, and both must be found. Each temporary stream closes
    // at the end of its statement, so the text is on disk before the build reads it.
    std::ofstream(dir / "Filter00.pso.glsl") << "void main() { gl_FragColor = vec4(1.0); }\n";
    std::ofstream(dir / "filter01.vso.glsl") << "void main() {}";
    fixtures::Bytes bytes;
    const bool built = BuildShaderPack(programs, dir.string(), &bytes, &error);
    // The directory is removed before the result is asserted, so a failed build does not leave it
    // behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(built) << error;

    const cDatPack pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    std::uint32_t psBytes = 0, vsBytes = 0;
    const auto* ps = static_cast<const std::uint8_t*>(pack.FindByName("filter00.pso", &psBytes));
    const auto* vs = static_cast<const std::uint8_t*>(pack.FindByName("filter00.vso", &vsBytes));
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(vs, nullptr);
    const fixtures::Bytes psBlob(ps, ps + psBytes), vsBlob(vs, vs + vsBytes);
    EXPECT_EQ(GlslOf(psBlob), "void main() { gl_FragColor = vec4(1.0); }\n");
    // Filter00 has a GLSL file for its pixel program only, so its vertex blob must carry no text.
    EXPECT_EQ(GlslOf(vsBlob), "");
    std::uint32_t lowerBytes = 0;
    const auto* lower = static_cast<const std::uint8_t*>(pack.FindByName("filter01.vso", &lowerBytes));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(GlslOf(fixtures::Bytes(lower, lower + lowerBytes)), "void main() {}");
    std::vector<DWORD> tokens;
    // The embedded text must not disturb the rest of the blob: it still reads as a pixel shader
    // and its constant table still holds the one declared name.
    EXPECT_TRUE(GpuReadShaderBlob(psBlob.data(), psBlob.size(), eGpuShaderKind::Pixel, &tokens));
    cGpuShaderTable table;
    ASSERT_TRUE(GpuReadShaderTable(psBlob.data(), psBlob.size(), &table));
    ASSERT_EQ(table.constants.size(), 1u);
    EXPECT_EQ(table.constants[0].name, "g_B");
}

TEST(ShaderPackTool, RefusesMalformedSourceLines)
{
    // Each row pairs a source text with a fragment that the error message must contain, so a text
    // refused for the wrong reason fails as well. In the fourth row a matrix has 3 registers,
    // which is not a multiple of four. In the row with two "vso A" blocks both add to one program,
    // which makes the second g_A a duplicate.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"g_A float4 0 1 vector\n", "outside a program block"},
        {"vso A\ng_A float4 0 1\n", "expected"},
        {"vso A\ng_A float8 0 1 vector\n", "unknown register set"},
        {"vso A\ng_A float4 0 3 matrix\n", "multiple of four"},
        {"vso A\ng_A float4 x 1 vector\n", "bad register"},
        {"vso A\ng_A float4 0 0 vector\n", "bad register"},
        {"vso A\ng_A sampler 0 1 vector\n", "class object"},
        {"vso A\ng_A float4 0 1 vector\nvso A\ng_A float4 4 1 vector\n", "declared twice"},
        {"vso A\nvso a\n", "only in case"},
        {"pso\n", "at least one program"},
    };
    for (const auto& c : cases) {
        std::vector<cPackProgram> programs;
        std::string error;
        EXPECT_FALSE(ParseShaderPackSource(c.text, &programs, &error)) << c.text;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ShaderPackTool, ALaterBlockAddsToTheProgramAndArraysKeepTheirCount)
{
    std::vector<cPackProgram> programs;
    std::string error;
    // The first block declares g_C for both A and B and ends its line with a comment; the second
    // adds g_S to B alone. A therefore ends with one constant and B with two, in the order of
    // declaration.
    ASSERT_TRUE(ParseShaderPackSource("pso A B # both\ng_C float4 184 1 vector\npso B\ng_S sampler 0 3 object\n",
                                      &programs, &error))
        << error;
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].constants.size(), 1u);
    ASSERT_EQ(programs[1].constants.size(), 2u);
    EXPECT_EQ(programs[1].constants[0].registerIndex, 184u);
    EXPECT_EQ(programs[1].constants[1].elements, 3u);
    // Member names are in lower case, which is why the parser refuses two programs that differ
    // only in case: A and a would both become the same member.
    EXPECT_EQ(ShaderPackMemberName(programs[1]), "b.pso");
}

// Installs a pack of three members whose sizes 4, 6 and 1 are all different, so that a size alone
// tells which member a lookup found. Two of them have names that differ only in case.
class FindShaderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<fixtures::DatMember> members(3);
        members[0] = {"filter00.vso", "vso", {1, 2, 3, 4}};
        members[1] = {"HwShaderPF.fx", "fx", {5, 6, 7, 8, 9, 10}};
        members[2] = {"hwshaderpf.fx", "fx", {11}};
        bytes = fixtures::BuildDat(members);
        pack.Set(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        ShaderPack::Set(&pack);
    }
    // The global pointer is cleared while the pack member still exists.
    void TearDown() override { ShaderPack::Set(nullptr); }

    fixtures::Bytes bytes;
    cDatPack pack;
};

TEST_F(FindShaderFileTest, LowerCasesNamesWithoutFxAndKeepsFxNames)
{
    // A size of 0 stands for a name that must not be found. "Filter00.VSO" finds the lower case
    // member, while the .fx names are compared as written, so "HWSHADERPF.fx" matches neither of
    // the two.
    const struct {
        const char* name;
        std::size_t size;
    } cases[] = {
        {"Filter00.VSO", 4},  {"filter00.vso", 4}, {"HwShaderPF.fx", 6}, {"hwshaderpf.fx", 1},
        {"HWSHADERPF.fx", 0}, {"filter00.pso", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no member has, so the check also shows that a failed lookup writes 0
        // to the size. The local hides the fixture's member of the same name.
        std::size_t bytes = 99;
        const void* data = FindShaderFile(c.name, &bytes);
        EXPECT_EQ(data != nullptr, c.size != 0) << c.name;
        EXPECT_EQ(bytes, c.size) << c.name;
        EXPECT_EQ(ShaderFileSize(c.name), c.size) << c.name;
    }
}

TEST_F(FindShaderFileTest, RefusesNamesTooLongForTheBufferAndWorksWithoutAPack)
{
    EXPECT_EQ(FindShaderFile(std::string(127, 'a').c_str()), nullptr);
    EXPECT_EQ(FindShaderFile(std::string(400, 'A').c_str()), nullptr);
    EXPECT_EQ(FindShaderFile(nullptr), nullptr);
    // The lookups after this use a name the installed pack does contain, so their empty results
    // come from the absence of a pack.
    ShaderPack::Set(nullptr);
    EXPECT_EQ(ShaderPack::Get(), nullptr);
    EXPECT_EQ(FindShaderFile("filter00.vso"), nullptr);
    EXPECT_EQ(ShaderFileSize("filter00.vso"), 0u);
}

} // namespace
