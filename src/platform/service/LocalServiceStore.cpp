#include "platform/service/LocalServiceStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <filesystem>

namespace Platform {

namespace {

constexpr const char* kUserTag = "user";
constexpr const char* kUnlockTag = "achievement";
constexpr std::size_t kMaxNameLength = 128;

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

std::string Describe(const char* what, const std::string& path, const std::string& reason = {})
{
    return reason.empty() ? what + path : what + path + ": " + reason;
}

} // namespace

bool LocalServiceStore::Open(const std::string& folder)
{
    Close();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        lastError_ = Describe("cannot create ", folder, error.message());
        return false;
    }
    path_ = (std::filesystem::path(folder) / kFileName).string();
    std::ifstream in(path_);
    std::string line;
    while (in && std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, value;
        if (!(fields >> tag >> value))
            continue;
        if (tag == kUserTag) {
            char* end = nullptr;
            const unsigned long long id = std::strtoull(value.c_str(), &end, 16);
            if (end && *end == '\0' && id != 0)
                userId_ = id;
        } else if (tag == kUnlockTag && ValidName(value) &&
                   std::find(unlocked_.begin(), unlocked_.end(), value) == unlocked_.end()) {
            unlocked_.push_back(value);
        }
    }
    open_ = true;
    if (userId_ == 0) {
        userId_ = NewUserId();
        Save();
    }
    return true;
}

void LocalServiceStore::Close()
{
    open_ = false;
    path_.clear();
    userId_ = 0;
    unlocked_.clear();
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

// Writes a temporary file beside the store and renames it over the store, so
// a crash leaves either the old or the new file.
bool LocalServiceStore::Save()
{
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        char id[32];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(userId_));
        out << kUserTag << ' ' << id << '\n';
        for (const std::string& name : unlocked_)
            out << kUnlockTag << ' ' << name << '\n';
        out.flush();
        if (!out) {
            lastError_ = Describe("cannot write ", temp);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path_, error);
    if (error) {
        lastError_ = Describe("cannot replace ", path_, error.message());
        std::filesystem::remove(temp, error);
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
    return home.empty() ? "zorvane" : home + "/zorvane";
}

} // namespace Platform
