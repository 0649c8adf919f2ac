// Host files read by ranges: bounds, chunks that stay valid, and files that shrink while open.
#include "shell_fixtures.h"

#include "win16/shell/file_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

using namespace shell_test;
using namespace win16::shell;

namespace {

constexpr std::uint64_t kSize = 200000;  // a few windows, not a multiple of one

// Every byte tells its offset, so a range read from the wrong place shows.
BYTE Pattern(std::uint64_t at) { return BYTE((at * 7) ^ (at >> 9)); }

std::vector<BYTE> PatternFile(std::uint64_t size) {
    std::vector<BYTE> bytes(size);
    for (std::uint64_t i = 0; i < size; ++i)
        bytes[i] = Pattern(i);
    return bytes;
}

bool HoldsPattern(Bytes got, std::uint64_t offset) {
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != Pattern(offset + i))
            return false;
    return true;
}

class FileRanges : public ::testing::Test {
protected:
    HostFile Open(const std::string& name) {
        struct stat st {};
        return HostFile::Open(m_dir.path() / name, st);
    }
    TempDir m_dir;
};

}  // namespace

TEST_F(FileRanges, ReadsInsideTheFileOnly) {
    m_dir.Write("F.BIN", PatternFile(kSize));
    HostFile file = Open("F.BIN");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.size(), kSize);
    constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();
    const struct {
        std::uint64_t offset, length;
        bool inside;
    } cases[] = {
        {0, 16, true},
        {kSize - 16, 16, true},
        {0, kSize, true},
        {FileSource::kWindow - 3, 10, true},  // across the first window's end
        {kSize - 15, 16, false},              // one byte past the end
        {kSize, 1, false},
        {kSize + 100, 4, false},
        {kHuge - 1, 4, false},  // offset + length overflows
        {8, kHuge, false},
    };
    FileSource source(file);
    std::vector<BYTE> buffer;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        EXPECT_EQ(file.Has(c.offset, c.length), c.inside);
        Bytes got = source.Fetch(c.offset, c.length);
        EXPECT_EQ(got.size(), c.inside ? c.length : 0);
        EXPECT_TRUE(HoldsPattern(got, c.offset));
        if (c.length <= kSize) {
            buffer.assign(c.length, 0);
            EXPECT_EQ(file.ReadAt(c.offset, buffer), c.inside);
            if (c.inside) {
                EXPECT_TRUE(HoldsPattern(buffer, c.offset));
            }
        }
    }
    EXPECT_TRUE(source.Fetch(10, 0).empty());
    for (const char* name : {"NOPE.BIN", "."})
        EXPECT_FALSE(Open(name).IsOpen()) << name;
}

// Ranges asked for in any order come from the right place, and what was handed out stays
// valid while the source lives, even where a later, longer chunk took a chunk's place.
TEST_F(FileRanges, FetchedRangesStayValid) {
    m_dir.Write("F.BIN", PatternFile(kSize));
    HostFile file = Open("F.BIN");
    FileSource source(file);
    std::mt19937 random(20261220);
    std::vector<std::pair<std::uint64_t, Bytes>> got;
    // A chunk at 4096, then a range from the same start running past its end.
    got.push_back({4096, source.Fetch(4096, 16)});
    got.push_back({4096, source.Fetch(4096, FileSource::kWindow + 100)});
    for (int i = 0; i < 300; ++i) {
        std::uint64_t offset = random() % kSize;
        std::uint64_t length = 1 + random() % std::min<std::uint64_t>(kSize - offset, 3000);
        got.push_back({offset, source.Fetch(offset, length)});
    }
    for (const auto& [offset, bytes] : got) {
        ASSERT_FALSE(bytes.empty()) << offset;
        EXPECT_TRUE(HoldsPattern(bytes, offset)) << offset;
    }
    // Nothing is read twice over without end.
    EXPECT_LE(source.BytesRead(), 2 * (kSize + FileSource::kWindow));
}

// A walk backwards in small steps (as a damaged directory can make a parser do) reads at
// most about twice the file, then nothing more.
TEST_F(FileRanges, ReadingIsHeldToTheFilesSize) {
    m_dir.Write("F.BIN", PatternFile(kSize));
    HostFile file = Open("F.BIN");
    FileSource source(file);
    for (int round = 0; round < 3; ++round)
        for (std::uint64_t offset = kSize - 64; offset >= 1024; offset -= 1024) {
            Bytes bytes = source.Fetch(offset, 64);
            EXPECT_TRUE(HoldsPattern(bytes, offset));
        }
    EXPECT_LE(source.BytesRead(), 2 * (kSize + FileSource::kWindow));
}

// The file is cut while open: what lies past the new end is not read, what was read
// before stays as it was, and a range inside the new end still reads.
TEST_F(FileRanges, FileThatShrankIsNotReadPastItsEnd) {
    const auto path = m_dir.Write("F.BIN", PatternFile(kSize));
    HostFile file = Open("F.BIN");
    FileSource source(file);
    Bytes head = source.Fetch(0, 100);
    ASSERT_EQ(head.size(), 100u);
    std::filesystem::resize_file(path, kSize / 2);

    std::vector<BYTE> buffer(64);
    EXPECT_TRUE(file.ReadAt(kSize / 2 - 64, buffer));
    EXPECT_TRUE(HoldsPattern(buffer, kSize / 2 - 64));
    EXPECT_FALSE(file.ReadAt(kSize / 2 - 32, buffer));  // across the new end
    EXPECT_FALSE(file.ReadAt(kSize - 64, buffer));
    EXPECT_TRUE(source.Fetch(kSize - 64, 64).empty());
    EXPECT_TRUE(source.Fetch(kSize / 2 - 32, 64).empty());
    EXPECT_EQ(source.Fetch(kSize / 2 - 4096, 64).size(), 64u);
    EXPECT_TRUE(HoldsPattern(head, 0));
    EXPECT_EQ(file.size(), kSize);  // the size it was opened with bounds every read
}
