// Host files read by ranges for the icon readers.
#include "win16/shell/file_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

namespace win16::shell {

HostFile::HostFile(HostFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_size(std::exchange(other.m_size, 0)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

HostFile::~HostFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

HostFile HostFile::Open(const std::filesystem::path& path, struct stat& st) {
    HostFile file;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return file;
    }
    file.m_fd = fd;
    file.m_size = std::uint64_t(st.st_size);
    return file;
}

bool HostFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (m_fd < 0 || !Has(offset, out.size()))
        return false;
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;  // an error, or the file now ends before the range does
        done += std::size_t(n);
    }
    return true;
}

Bytes MemorySource::Fetch(std::uint64_t offset, std::uint64_t length) {
    if (length == 0 || offset > m_bytes.size() || length > m_bytes.size() - offset)
        return {};
    return m_bytes.subspan(std::size_t(offset), std::size_t(length));
}

FileSource::Chunk FileSource::Read(std::uint64_t start, std::uint64_t stop) {
    const std::uint64_t length = stop - start;
    if (m_read + length > 2 * (m_file.size() + kWindow))
        return {};
    m_read += length;
    Chunk chunk{std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(length)), length};
    if (!m_file.ReadAt(start, std::span<std::uint8_t>(chunk.data.get(), std::size_t(length))))
        return {};
    return chunk;
}

Bytes FileSource::Fetch(std::uint64_t offset, std::uint64_t length) {
    if (length == 0 || !m_file.Has(offset, length))
        return {};
    const std::uint64_t end = offset + length;
    // Parsers read along a table: most reads fall in the chunk of the read before.
    if (m_last && offset >= m_lastStart && end <= m_lastStart + m_last->length)
        return Bytes(m_last->data.get() + (offset - m_lastStart), std::size_t(length));
    // The chunk starting last at or before `offset` holds the range if any does: a new
    // chunk starts no earlier than where the one before it ends, unless the range it was
    // read for begins inside that one, and then it starts at the range itself.
    auto next = m_chunks.upper_bound(offset);
    std::uint64_t start = offset & ~std::uint64_t(4095);
    if (next != m_chunks.begin()) {
        auto before = std::prev(next);
        const std::uint64_t beforeEnd = before->first + before->second.length;
        if (end <= beforeEnd) {
            m_last = &before->second;
            m_lastStart = before->first;
            return Bytes(before->second.data.get() + (offset - before->first), std::size_t(length));
        }
        start = offset < beforeEnd ? offset : std::max(start, beforeEnd);
    }
    std::uint64_t stop = std::min(std::max(end, start + kWindow), m_file.size());
    if (next != m_chunks.end() && end <= next->first)
        stop = std::min(stop, next->first);  // what follows is held already
    Chunk chunk = Read(start, stop);
    // A file that shrank may still hold the range, though not the window around it.
    if (!chunk.data && (start != offset || stop != end))
        chunk = Read(start = offset, end);
    if (!chunk.data)
        return {};
    const std::uint8_t* data = chunk.data.get();
    auto [at, added] = m_chunks.try_emplace(start);
    if (!added)
        m_retired.push_back(std::move(at->second.data));  // spans into it stay valid
    at->second = std::move(chunk);
    m_last = &at->second;
    m_lastStart = start;
    return Bytes(data + (offset - start), std::size_t(length));
}

}  // namespace win16::shell
