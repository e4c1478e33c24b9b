// SPDX-License-Identifier: MIT
#include "download/wave.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

// Reads a PCM WAV file from a path or from memory through one shared chunk walk. Load and
// LoadFromMemory wrap their input in a Source and pass it to LoadFrom, which clears the object,
// runs Walk and clears again on failure. Walk stores the format and appends samples as it meets
// them, so a failed walk can leave partial content, and that second Clear is what removes it.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kPcmFormatBytes = 16;
constexpr size_t kExtensibleFormatBytes = 40;
// The PCM subformat GUID of an extensible format, as stored in the file.
constexpr uint8_t kPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift: as an int, a top byte of 0x80 or more shifted
// by 24 would reach the sign bit.
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

class FileSource : public CWave::Source {
public:
    bool Open(const QString& path)
    {
        m_file.reset(std::fopen(QFile::encodeName(path).constData(), "rbe"));
        if (!m_file)
            return false;
        struct stat st{};
        // Only a regular file has an st_size that can serve as the end for Remaining, so pipes and
        // directories are refused.
        if (::fstat(fileno(m_file.get()), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        m_size = static_cast<uint64_t>(st.st_size);
        return true;
    }
    size_t Read(uint8_t* to, size_t count) override
    {
        const size_t got = std::fread(to, 1, count, m_file.get());
        m_pos += got;
        return got;
    }
    bool Skip(uint64_t count) override
    {
        // Seeking past the end of a file succeeds, so the bound must be checked here.
        if (count > Remaining()) {
            m_pos = m_size;
            return false;
        }
        if (::fseeko(m_file.get(), static_cast<off_t>(count), SEEK_CUR) != 0)
            return false;
        m_pos += count;
        return true;
    }
    // Read is not bounded by m_size, so a file that grows after Open can push m_pos beyond it; the
    // comparison keeps the subtraction from wrapping.
    uint64_t Remaining() const override { return m_pos < m_size ? m_size - m_pos : 0; }

private:
    std::unique_ptr<std::FILE, FileCloser> m_file;
    uint64_t m_size = 0;
    uint64_t m_pos = 0;
};

class MemorySource : public CWave::Source {
public:
    MemorySource(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    size_t Read(uint8_t* to, size_t count) override
    {
        const size_t got = std::min<size_t>(count, static_cast<size_t>(Remaining()));
        // Keeps a null block of size 0 away from memcpy.
        if (got)
            std::memcpy(to, m_bytes + m_pos, got);
        m_pos += got;
        return got;
    }
    bool Skip(uint64_t count) override
    {
        if (count > Remaining()) {
            m_pos = m_size;
            return false;
        }
        m_pos += static_cast<size_t>(count);
        return true;
    }
    uint64_t Remaining() const override { return m_size - m_pos; }

private:
    // Borrowed: the caller's block must outlive this object.
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace

CWave::~CWave() = default;

void CWave::Clear()
{
    // The swap releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_data);
    m_channels = 0;
    m_bitsPerSample = 0;
    m_sampleRate = 0;
}

bool CWave::Load(const QString& path)
{
    Clear();
    FileSource file;
    if (!file.Open(path))
        return false;
    return LoadFrom(file);
}

bool CWave::LoadFromMemory(const uint8_t* bytes, size_t size)
{
    Clear();
    MemorySource memory(bytes, size);
    return LoadFrom(memory);
}

bool CWave::LoadFrom(Source& source)
{
    Clear();
    bool ok = false;
    // Growing the sample vector in Walk can run out of memory; callers see that as an ordinary
    // false.
    try {
        ok = Walk(source);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok)
        Clear();
    return ok;
}

bool CWave::Walk(Source& source)
{
    uint8_t riff[12];
    if (source.Read(riff, sizeof riff) != sizeof riff || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size counts the bytes after its own field; chunks starting at
    // or past that end are not part of the form.
    const uint64_t riffEnd = 8 + static_cast<uint64_t>(Le32(riff + 4));
    uint64_t position = sizeof riff;
    bool haveFormat = false;

    while (position < riffEnd) {
        uint8_t header[8];
        if (source.Read(header, sizeof header) != sizeof header)
            break;
        position += sizeof header;
        const uint32_t length = Le32(header + 4);
        // The sum is 64-bit: a length of 0xFFFFFFFF pads to 0x100000000 instead of wrapping to 0.
        const uint64_t padded = static_cast<uint64_t>(length) + (length & 1);
        uint64_t consumed = 0;

        // The first format wins: a later "fmt " chunk matches neither branch and is skipped whole.
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            uint8_t format[kExtensibleFormatBytes] = {};
            const size_t want = std::min<size_t>(length, sizeof format);
            const size_t got = source.Read(format, want);
            consumed = got;
            if (got < kPcmFormatBytes)
                return false;
            const uint16_t tag = Le16(format);
            // The subformat fills bytes 24 to 39, so an extensible format needs all 40 bytes.
            const bool pcm = tag == kFormatPcm ||
                             (tag == kFormatExtensible && got >= kExtensibleFormatBytes &&
                              std::memcmp(format + 24, kPcmSubformat, sizeof kPcmSubformat) == 0);
            if (!pcm)
                return false;
            m_channels = Le16(format + 2);
            m_sampleRate = Le32(format + 4);
            m_bitsPerSample = Le16(format + 14);
            haveFormat = true;
            // The file ended inside the chunk, but the 16 bytes needed were there, so the format
            // still counts.
            if (got < want)
                break;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Only what the file really holds is taken, whatever the chunk claims.
            const uint64_t take = std::min<uint64_t>(length, source.Remaining());
            const size_t before = m_data.size();
            // Keeps the total of all data chunks within the 32 bits GetDataSize returns;
            // subtracting avoids an overflowing sum.
            if (take > std::numeric_limits<uint32_t>::max() - before)
                return false;
            m_data.resize(before + static_cast<size_t>(take));
            const size_t got = take ? source.Read(m_data.data() + before, static_cast<size_t>(take)) : 0;
            m_data.resize(before + got);
            consumed = got;
            if (got < length)
                break;
        }
        // For a 7-byte data chunk, consumed is 7 and padded is 8, so one byte is skipped. A pad
        // byte missing at the end of the file just ends the walk.
        if (consumed < padded && !source.Skip(padded - consumed))
            break;
        position += padded;
    }
    // A format without samples loads with size 0; samples without a format fail.
    return haveFormat;
}
