/*
 * Reads the pack file into memory once, splits it into a map from member name to bytes, and builds
 * a new archive from that map after edits. Each edited pack starts from a fresh map, so tests
 * cannot affect one another through it.
 */
#pragma once
// The program's generated shader pack loaded for a test, and packs made
// from it with members left out or replaced.

#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace shader_pack_test {

inline fixtures::Bytes ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty result rather than an error, so a wrong path
    // shows up later as missing members.
    std::ifstream in(path, std::ios::binary);
    return fixtures::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline const fixtures::Bytes& GeneratedPack()
{
    static const fixtures::Bytes pack = ReadFile(ZV_SHADER_PACK_PATH);
    return pack;
}

// Member name -> data of the generated pack.
inline std::map<std::string, fixtures::Bytes> GeneratedMembers()
{
    const fixtures::Bytes& bytes = GeneratedPack();
    const cDatPack pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    std::map<std::string, fixtures::Bytes> members;
    for (int i = 0; i < pack.Count(); ++i) {
        char name[128];
        const auto* data = static_cast<const std::uint8_t*>(pack.GetData(i));
        // Entries without data or without a name that can be read are left out of the map.
        if (data != nullptr && pack.NameOf(name, sizeof(name), data)) {
            members[name] = fixtures::Bytes(data, data + pack.GetSize(i));
        }
    }
    return members;
}

// The generated pack without `drop`, with `replace` added or replacing.
inline fixtures::Bytes PackWith(const std::set<std::string>& drop,
                                const std::map<std::string, fixtures::Bytes>& replace = {})
{
    std::map<std::string, fixtures::Bytes> members = GeneratedMembers();
    // Drops come before replacements, so a name in both sets ends up in the pack. Names are
    // matched exactly, including case.
    for (const std::string& name : drop) {
        members.erase(name);
    }
    for (const auto& [name, data] : replace) {
        members[name] = data;
    }
    std::vector<fixtures::DatMember> list;
    for (const auto& [name, data] : members) {
        fixtures::DatMember m;
        m.name = name;
        // For "filter00.vso" the last dot is at 8, so the extension is "vso".
        m.ext = name.substr(name.rfind('.') + 1);
        m.data = data;
        list.push_back(std::move(m));
    }
    return fixtures::BuildDat(list);
}

// The elements must be four bytes wide and contiguous: three words become 12 bytes.
template <class Words>
fixtures::Bytes BytesOf(const Words& words)
{
    fixtures::Bytes out(words.size() * 4);
    std::memcpy(out.data(), words.data(), out.size());
    return out;
}

} // namespace shader_pack_test
