// Little-endian reads from a byte block that never go outside it.
#pragma once

#include <cstdint>
#include <span>

namespace win16::shell {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    // Whether [offset, offset + length) lies inside, without overflow.
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }
    // 0 for a read outside; callers check Has() where a missing value matters.
    std::uint8_t U8(std::uint64_t at) const { return Has(at, 1) ? m_bytes[at] : 0; }
    std::uint16_t U16(std::uint64_t at) const {
        return Has(at, 2) ? std::uint16_t(m_bytes[at] | (m_bytes[at + 1] << 8)) : 0;
    }
    std::uint32_t U32(std::uint64_t at) const {
        return Has(at, 4) ? std::uint32_t(m_bytes[at]) | (std::uint32_t(m_bytes[at + 1]) << 8) |
                                (std::uint32_t(m_bytes[at + 2]) << 16) |
                                (std::uint32_t(m_bytes[at + 3]) << 24)
                          : 0;
    }
    std::int32_t I32(std::uint64_t at) const { return std::int32_t(U32(at)); }
    std::span<const std::uint8_t> Sub(std::uint64_t offset, std::uint64_t length) const {
        return Has(offset, length) ? m_bytes.subspan(offset, length) : std::span<const std::uint8_t>();
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace win16::shell
