// Private profile files of any content. Properties: every value and name list read into a
// buffer of exactly the size asked for is terminated inside it, its result is its length,
// and a buffer one byte larger than a value gives it whole; a write followed by a re-read
// from disk agrees with what the cache answered, and leaves every other value as it was.
#include "fuzz_check.h"
#include "scratch_drive.h"

#include "win16/kernel/dos.h"
#include "win16/kernel/profile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kFile[] = "FUZZ.INI";

std::string Read(LPCSTR section, LPCSTR key, int size) {
    std::vector<char> buffer(std::size_t(size) + 16, '#');
    int n = GetPrivateProfileString(section, key, "", buffer.data(), size, kFile);
    FUZZ_CHECK(n >= 0 && n < size);
    FUZZ_CHECK(buffer[std::size_t(n)] == '\0');
    FUZZ_CHECK(buffer[std::size_t(size)] == '#');  // nothing beyond the size asked for
    return std::string(buffer.data(), std::size_t(n));
}

// The names of a list (sections or keys), read whole.
std::vector<std::string> Names(LPCSTR section) {
    std::vector<char> buffer(32767);
    int n = GetPrivateProfileString(section, nullptr, "", buffer.data(), int(buffer.size()), kFile);
    FUZZ_CHECK(n >= 0 && n <= int(buffer.size()) - 2);  // a list that does not fit is cut
    std::vector<std::string> names;
    for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

struct Value {
    std::string section, key, value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScratchDrive();
    win16::profile::FlushCache();
    fuzz::PutFile("WINDOWS\\FUZZ.INI", data, size);

    std::vector<Value> values;
    std::vector<std::string> sections = Names(nullptr);
    for (std::size_t s = 0; s < sections.size() && s < 8; ++s) {
        std::vector<std::string> keys = Names(sections[s].c_str());
        for (std::size_t k = 0; k < keys.size() && k < 8; ++k) {
            std::string whole = Read(sections[s].c_str(), keys[k].c_str(), 32767);
            // Every size up to one past the value: a prefix, never longer than size - 1.
            for (int n = 1; n <= int(whole.size()) + 1 && n <= 300; ++n) {
                std::string cut = Read(sections[s].c_str(), keys[k].c_str(), n);
                FUZZ_CHECK(cut.size() <= std::size_t(n - 1));
                FUZZ_CHECK(whole.compare(0, cut.size(), cut) == 0);
                if (n == int(whole.size()) + 1)
                    FUZZ_CHECK(cut == whole);
            }
            if (win16::dos::UpperCase(sections[s]) != "FUZZ")
                values.push_back({sections[s], keys[k], whole});
        }
    }

    // A write: the cache's answer, then the disk's, agree; nothing else changed.
    std::string value(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 40));
    value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }),
                value.end());
    if (WritePrivateProfileString("Fuzz", "Key", value.c_str(), kFile)) {
        std::string cached = Read("Fuzz", "Key", 32767);
        win16::profile::FlushCache();
        FUZZ_CHECK(Read("Fuzz", "Key", 32767) == cached);
        for (const Value& v : values) {
            std::string after = Read(v.section.c_str(), v.key.c_str(), 32767);
            FUZZ_CHECK(after == v.value);
        }
    }
    return 0;
}
