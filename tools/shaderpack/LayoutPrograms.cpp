/*
 * Generates a vertex and a pixel program for each row of the layout program table. The two GLSL
 * templates are read once, and a row's #define header goes in front of both, so the halves of a
 * pair are built from the same switches. The constant tables come from the row and the registers
 * in IdShaderDesc.
 */
#include "shaderpack/LayoutPrograms.h"

#include "ui/layout/IdShaderDesc.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using IdShaderDesc::cProgram;

bool ReadTemplate(const std::filesystem::path& path, std::string* text, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    // Tests the input stream, not `out`: inserting an empty file sets the fail bit on `out` only,
    // so an empty template reads as empty text.
    if (!in) {
        *error = "cannot read " + path.string();
        return false;
    }
    *text = out.str();
    return true;
}

std::string Header(const cProgram& p)
{
    std::ostringstream out;
    out << "// " << p.name << '\n';
    out << "#define ZV_ID_VS " << static_cast<int>(p.vertexBody) << '\n';
    out << "#define ZV_ID_PS " << static_cast<int>(p.pixelBody) << '\n';
    out << "#define ZV_ID_EDGE " << static_cast<int>(p.edge) << '\n';
    return out.str();
}

// A zero field in the row leaves its constant out of the table. Samplers take registers in name
// order from s0, so a count of 2 declares the first two names at s0 and s1.
std::vector<cShaderBlobConstant> PixelConstants(const cProgram& p)
{
    std::vector<cShaderBlobConstant> c;
    if (p.rate != 0)
        c.push_back(ShaderBlobVector(IdShaderDesc::kRateName, IdShaderDesc::kRateRegister));
    if (p.color2 != 0)
        c.push_back(ShaderBlobVector(IdShaderDesc::kColor2Name, IdShaderDesc::kColor2Register));
    if (p.outline != 0)
        c.push_back(ShaderBlobVector(IdShaderDesc::kOutLineColorName, IdShaderDesc::kOutLineColorRegister));
    for (UINT s = 0; s < p.samplers; ++s)
        c.push_back(ShaderBlobSampler(IdShaderDesc::kSamplerNames[s], s));
    return c;
}

} // namespace

bool AddLayoutShaderPrograms(const std::string& templateDir, std::vector<cPackProgram>* programs, std::string* error)
{
    const std::filesystem::path dir(templateDir);
    std::string vs, ps;
    // Both templates load before the first append, so a failure leaves `programs` untouched.
    if (!ReadTemplate(dir / "IdShader.vso.glsl", &vs, error) || !ReadTemplate(dir / "IdShader.pso.glsl", &ps, error))
        return false;
    for (const cProgram& p : IdShaderDesc::kProgramTable) {
        const std::string header = Header(p);
        cPackProgram v;
        v.name = p.name;
        v.kind = eGpuShaderKind::Vertex;
        v.constants = {ShaderBlobMatrix(IdShaderDesc::kWorldMatrixName, IdShaderDesc::kWorldMatrixRegister)};
        v.glsl = header + vs;
        cPackProgram f;
        f.name = p.name;
        f.kind = eGpuShaderKind::Pixel;
        f.constants = PixelConstants(p);
        f.glsl = header + ps;
        programs->push_back(std::move(v));
        programs->push_back(std::move(f));
    }
    return true;
}
