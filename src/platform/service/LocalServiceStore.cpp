#include "platform/service/LocalServiceStore.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace Platform {

namespace {

constexpr const char* kUserTag = "user";
constexpr const char* kNameTag = "name";
constexpr const char* kUnlockTag = "achievement";
constexpr std::size_t kMaxNameLength = 128;
constexpr unsigned kFolderMode = 0700;
constexpr const char* kFolderName = "Zorvanela";
constexpr const char* kLegacyFolderName = "zorvane";

std::uint64_t NewUserId()
{
    std::random_device device;
    std::uint64_t id = 0;
    while (id == 0)
        id = (static_cast<std::uint64_t>(device()) << 32) | device();
    return id;
}

bool ValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Any text without control characters (UTF-8 passes byte by byte).
bool ValidPersonaName(const std::string& name)
{
    if (name.empty() || name.size() > LocalServiceStore::kMaxPersonaName)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7F;
    });
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Describe(const char* what, const std::string& path, int error)
{
    return what + path + ": " + std::strerror(error);
}

std::string Join(const std::string& folder, const char* name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

void* AllocText(std::size_t size)
{
    return std::malloc(size);
}

} // namespace

void LocalServiceStore::Load(const char* text, std::size_t size)
{
    userId_ = 0;
    name_.clear();
    unlocked_.clear();
    const char* end = text + (text != nullptr ? size : 0);
    for (const char* line = text; line != nullptr && line < end;) {
        const char* stop = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        if (stop == nullptr)
            stop = end;
        const char* p = line;
        line = stop + 1;
        while (p < stop && IsBlank(*p))
            ++p;
        const char* tagEnd = p;
        while (tagEnd < stop && !IsBlank(*tagEnd))
            ++tagEnd;
        const std::string tag(p, tagEnd);
        p = tagEnd;
        while (p < stop && IsBlank(*p))
            ++p;
        const char* restEnd = stop;
        while (restEnd > p && IsBlank(restEnd[-1]))
            --restEnd;
        const std::string rest(p, restEnd);
        const std::string value(p, std::find_if(p, restEnd, IsBlank));
        if (tag == kUserTag) {
            char* parsed = nullptr;
            const unsigned long long id = std::strtoull(value.c_str(), &parsed, 16);
            if (!value.empty() && parsed && *parsed == '\0' && id != 0)
                userId_ = id;
        } else if (tag == kNameTag) {
            if (ValidPersonaName(rest))
                name_ = rest;
        } else if (tag == kUnlockTag && ValidName(value) && !IsUnlocked(value)) {
            unlocked_.push_back(value);
        }
    }
}

std::string LocalServiceStore::Text() const
{
    char id[32];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(userId_));
    std::string text = std::string(kUserTag) + ' ' + id + '\n';
    if (!name_.empty())
        text += std::string(kNameTag) + ' ' + name_ + '\n';
    for (const std::string& name : unlocked_)
        text += std::string(kUnlockTag) + ' ' + name + '\n';
    return text;
}

int LocalServiceStore::ReadStore(const std::string& path)
{
    FileReadResult read;
    const int error = ReadFile(path.c_str(), kMaxFileSize, AllocText, std::free, &read);
    if (error != 0)
        return error;
    Load(static_cast<const char*>(read.buffer), read.bytes);
    std::free(read.buffer);
    return 0;
}

bool LocalServiceStore::Open(const std::string& folder, const std::string& legacyFolder)
{
    Close();
    if (const int error = MakeFolders(folder.c_str(), kFolderMode)) {
        lastError_ = Describe("cannot create ", folder, error);
        return false;
    }
    path_ = Join(folder, kFileName);
    int error = ReadStore(path_);
    if (error == ENOENT && !legacyFolder.empty()) {
        const std::string legacy = Join(legacyFolder, kFileName);
        if (ReadStore(legacy) == 0) {
            copiedFrom_ = legacy;
            if (!Save())
                LogPrint("[Service] %s", lastError_.c_str());
        }
    }
    open_ = true;
    leaderboards_.Open(Join(folder, LocalLeaderboards::kFileName));
    if (userId_ == 0) {
        userId_ = NewUserId();
        // A store that could not be read is not written over.
        if (error == 0 || error == ENOENT || !copiedFrom_.empty())
            Save();
        else
            lastError_ = Describe("cannot read ", path_, error);
    }
    return true;
}

void LocalServiceStore::Close()
{
    leaderboards_.Close();
    open_ = false;
    path_.clear();
    userId_ = 0;
    name_.clear();
    unlocked_.clear();
    copiedFrom_.clear();
}

const char* LocalServiceStore::AchievementName(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= names_.size())
        return nullptr;
    return names_[position].c_str();
}

bool LocalServiceStore::IsUnlocked(const std::string& name) const
{
    return std::find(unlocked_.begin(), unlocked_.end(), name) != unlocked_.end();
}

bool LocalServiceStore::Unlock(const std::string& name)
{
    if (!open_ || std::find(names_.begin(), names_.end(), name) == names_.end() || !ValidName(name))
        return false;
    if (IsUnlocked(name))
        return true;
    unlocked_.push_back(name);
    if (Save())
        return true;
    unlocked_.pop_back();
    return false;
}

// A crash leaves either the old or the new file.
bool LocalServiceStore::Save()
{
    const std::string text = Text();
    if (const int error = ReplaceFile(path_.c_str(), text.data(), text.size())) {
        lastError_ = Describe("cannot write ", path_, error);
        return false;
    }
    return true;
}

LocalServiceStore& GetLocalServiceStore()
{
    static LocalServiceStore store;
    return store;
}

std::string DataHomeFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return data;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    return {};
}

std::string DefaultServiceFolder()
{
    const std::string home = DataHomeFolder();
    return home.empty() ? kFolderName : home + "/" + kFolderName;
}

std::string LegacyServiceFolder()
{
    const std::string home = DataHomeFolder();
    return home.empty() ? std::string() : home + "/" + kLegacyFolderName;
}

} // namespace Platform
