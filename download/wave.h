// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// A PCM WAV file read into memory: its format and all of its sample data.
//
// The RIFF chunks are walked as they lie in the file: the "fmt " chunk is
// taken at its stated length (so extended formats with a PCM subformat are
// read too), every "data" chunk is appended in file order, other chunks are
// skipped, and odd-length chunks skip their pad byte. A chunk that runs past
// the end of the file contributes only the bytes the file really holds.
class CWave {
public:
    CWave() = default;
    virtual ~CWave();
    CWave(const CWave&) = delete;
    CWave& operator=(const CWave&) = delete;

    // True when the file was read as a PCM WAV file. Replaces any earlier
    // content; on false the object holds no sample data.
    bool Load(const QString& path);
    // The same from bytes already in memory (a file's whole content).
    bool LoadFromMemory(const uint8_t* bytes, size_t size);

    uint16_t GetChannels() const { return m_channels; }
    uint16_t GetBitsPerSample() const { return m_bitsPerSample; }
    uint32_t GetSampleRate() const { return m_sampleRate; }
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_data.size()); }
    // Null when there is no sample data. Valid until the next Load or Clear.
    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

    // Frees the sample data and forgets the format.
    void Clear();

    // What the chunk walk reads from: a file or a block of memory.
    class Source {
    public:
        virtual ~Source() = default;
        // Reads up to `count` bytes; returns how many were read (0 at the end).
        virtual size_t Read(uint8_t* to, size_t count) = 0;
        // Moves forward; false when the source cannot (it is then at its end).
        virtual bool Skip(uint64_t count) = 0;
        // Bytes left from the current position to the end.
        virtual uint64_t Remaining() const = 0;
    };
    bool LoadFrom(Source& source);

private:
    bool Walk(Source& source);

    uint16_t m_channels = 0;
    uint16_t m_bitsPerSample = 0;
    uint32_t m_sampleRate = 0;
    std::vector<uint8_t> m_data;
};
