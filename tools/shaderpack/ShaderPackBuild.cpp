/*
 * Packs one blob per program into a single image. For each program the GLSL folder is searched for
 * matching text, the blob is written with the constant table and no instructions, and the member
 * is collected. The image is built only after every program has succeeded, so `pack` is untouched
 * on failure.
 */
#include "shaderpack/ShaderPackBuild.h"

#include "fixtures/DatWriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

bool BuildShaderPack(const std::vector<cPackProgram>& programs, const std::string& glslDir, fixtures::Bytes* pack,
                     std::string* error)
{
    std::vector<fixtures::DatMember> members;
    for (const cPackProgram& p : programs) {
        const std::string member = ShaderPackMemberName(p);
        std::string glsl;
        if (!glslDir.empty()) {
            // "<Program>.pso.glsl" as the program is named, else in lower case.
            const std::filesystem::path dir(glslDir);
            // The member name's last four characters are the extension with its dot: pixel program
            // "Foo" tries "Foo.pso.glsl", then "foo.pso.glsl".
            std::filesystem::path path = dir / (p.name + member.substr(member.size() - 4) + ".glsl");
            // With an error code, exists() does not throw on a file system error. A program
            // without a file still gets a blob, just no text.
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) {
                path = dir / (member + ".glsl");
            }
            if (std::filesystem::exists(path, ec)) {
                std::ifstream in(path, std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                if (!in) {
                    *error = "cannot read " + path.string();
                    return false;
                }
                glsl = text.str();
                // The text is stored NUL-terminated, so an embedded NUL would cut it short. At the
                // limit of 131060 bytes the comment is 0x7FFF words long, the most its 15-bit
                // length holds.
                if (glsl.size() > kShaderPackMaxGlsl || glsl.find('\0') != std::string::npos) {
                    *error = path.string() + ": too long or holds a NUL byte";
                    return false;
                }
            }
        }
        AddShaderPackMember(p, WriteShaderBlob(p.kind, p.constants, {}, glsl), &members);
    }
    *pack = fixtures::BuildDat(members);
    return true;
}

void AddShaderPackMember(const cPackProgram& program, const std::vector<DWORD>& blob,
                         std::vector<fixtures::DatMember>* members)
{
    fixtures::DatMember m;
    m.name = ShaderPackMemberName(program);
    // Three characters here, as `ext` carries no dot: "vso" or "pso".
    m.ext = m.name.substr(m.name.size() - 3);
    m.data.resize(blob.size() * sizeof(DWORD));
    std::memcpy(m.data.data(), blob.data(), m.data.size());
    members->push_back(std::move(m));
}
