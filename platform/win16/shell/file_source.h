// Byte ranges of a host file, read on demand.
//
// A library of many megabytes needs only a few of its bytes for its icons: the headers,
// the resource tables, the group directories and the images. Reading the whole file would
// cost most of an extraction, so the parser and the image decoder read only the ranges they
// use. The file stays open meanwhile and may change or shrink under us: every read is
// bounded by the size the file had when it was opened, and a range that cannot be read
// whole (the file shrank, an I/O error) is not read at all, so a changed file gives fewer
// icons or none, never bytes from outside it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace win16::shell {

using Bytes = std::span<const std::uint8_t>;

// An open regular file (RAII), read by offset.
class HostFile {
public:
    HostFile() = default;
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    // The file at that path, with what fstat says of it; nothing for a file that cannot be
    // opened or is not a regular file (a folder, a FIFO: opening one does not wait).
    static HostFile Open(const std::filesystem::path& path, struct stat& st);

    bool IsOpen() const { return m_fd >= 0; }
    std::uint64_t size() const { return m_size; }
    // Whether [offset, offset + length) lies inside the size at opening, without overflow.
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= m_size && length <= m_size - offset;
    }
    // Fills `out` from the file at `offset`; false, with `out` unspecified, when any of it
    // lies past the size at opening or cannot be read now.
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// Bytes by absolute offset, for the parsers.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // [offset, offset + length) whole, valid while the source lives; empty when length is 0
    // or any of the range lies outside or cannot be read.
    virtual Bytes Fetch(std::uint64_t offset, std::uint64_t length) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(Bytes bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    Bytes Fetch(std::uint64_t offset, std::uint64_t length) override;

private:
    Bytes m_bytes;
};

// A host file read in windows of kWindow bytes around what is asked for, kept until the
// source is destroyed: the tables a parser walks lie together, so a walk costs a few reads.
// A damaged file could have the parser ask for ranges all over it; what is read in all is
// held to twice the file's size (and two windows), past which nothing more is read.
class FileSource : public ByteSource {
public:
    static constexpr std::uint64_t kWindow = 64u << 10;

    explicit FileSource(const HostFile& file) : m_file(file) {}
    std::uint64_t size() const override { return m_file.size(); }
    Bytes Fetch(std::uint64_t offset, std::uint64_t length) override;
    std::uint64_t BytesRead() const { return m_read; }

private:
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> data;
        std::uint64_t length = 0;
    };
    // [start, stop) of the file, or no data when it cannot be read or the reading is over.
    Chunk Read(std::uint64_t start, std::uint64_t stop);

    const HostFile& m_file;
    std::map<std::uint64_t, Chunk> m_chunks;  // by the offset of their first byte
    std::vector<std::unique_ptr<std::uint8_t[]>> m_retired;  // chunks replaced by longer ones
    std::uint64_t m_read = 0;
    const Chunk* m_last = nullptr;  // the chunk that held the last range
    std::uint64_t m_lastStart = 0;
};

// Little-endian reads from a source, as ByteReader's from a block: a value that cannot be
// fetched reads as 0, so callers check Has() where a missing value matters. Has() compares
// with the source's size alone; a fetch can still fail when the file shrank meanwhile.
class SourceReader {
public:
    explicit SourceReader(ByteSource& source) : m_source(&source) {}

    std::uint64_t size() const { return m_source->size(); }
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size() && length <= size() - offset;
    }
    std::uint8_t U8(std::uint64_t at) const {
        Bytes b = m_source->Fetch(at, 1);
        return b.empty() ? 0 : b[0];
    }
    std::uint16_t U16(std::uint64_t at) const {
        Bytes b = m_source->Fetch(at, 2);
        return b.empty() ? 0 : std::uint16_t(b[0] | (b[1] << 8));
    }
    std::uint32_t U32(std::uint64_t at) const {
        Bytes b = m_source->Fetch(at, 4);
        return b.empty() ? 0
                         : std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                               (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
    }
    Bytes Sub(std::uint64_t offset, std::uint64_t length) const {
        return m_source->Fetch(offset, length);
    }

private:
    ByteSource* m_source;
};

}  // namespace win16::shell
