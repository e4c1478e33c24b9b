// SPDX-License-Identifier: MIT
#pragma once
// One fuzz input through the WAV reader, the font configuration reader or
// the picture index reader,
// with the properties every input must keep. Shared by the libFuzzer targets
// and the corpus run in the tests. Returns false when a property breaks.
#include "convert/picture_index_reader.h"
#include "download/font_config.h"
#include "download/wave.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzcheck {

// Loads the bytes from memory and, through a memory file, from a path: both
// ways must agree, and never hold more samples than the input has bytes.
inline bool WaveOne(const uint8_t* data, size_t size)
{
    CWave fromMemory;
    const bool ok = fromMemory.LoadFromMemory(data, size);
    if (fromMemory.GetDataSize() > size || (!ok && fromMemory.GetDataSize() != 0))
        return false;
    if (fromMemory.GetDataSize() && (fromMemory.GetData() == nullptr))
        return false;
    // Touch every sample byte so that a sanitizer sees a bad buffer.
    unsigned sum = 0;
    for (uint32_t i = 0; i < fromMemory.GetDataSize(); ++i)
        sum += fromMemory.GetData()[i];
    (void)sum;

    const int fd = ::memfd_create("wave", MFD_CLOEXEC);
    if (fd < 0)
        return true;  // no memory files here: the memory load was checked
    bool same = true;
    if (size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size)) {
        CWave fromFile;
        const bool fileOk = fromFile.Load(QStringLiteral("/proc/self/fd/%1").arg(fd));
        same = fileOk == ok && fromFile.GetDataSize() == fromMemory.GetDataSize() &&
               fromFile.GetChannels() == fromMemory.GetChannels() &&
               fromFile.GetSampleRate() == fromMemory.GetSampleRate() &&
               fromFile.GetBitsPerSample() == fromMemory.GetBitsPerSample() &&
               (fromFile.GetDataSize() == 0 ||
                std::memcmp(fromFile.GetData(), fromMemory.GetData(), fromFile.GetDataSize()) == 0);
    }
    ::close(fd);
    return same;
}

// Every font file path stays below the configuration's folder as given.
inline bool FontConfigOne(const uint8_t* data, size_t size)
{
    std::vector<FontSpec> fonts;
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool ok = ParseFontConfig(xml, QStringLiteral("/base"), fonts);
    if (!ok && !fonts.empty())
        return false;
    for (const FontSpec& f : fonts)
        if (f.hasFile != f.path.startsWith(QStringLiteral("/base/")))
            return false;
    return true;
}

// A refused index says why and lists nothing; an accepted one names its
// pictures by digits only (they become file names).
inline bool PictureIndexOne(const uint8_t* data, size_t size)
{
    PictureIndex index;
    QString error;
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!ParsePictureIndex(xml, index, error))
        return index.pictures.empty() && !error.isEmpty();
    for (const IndexedPicture& p : index.pictures) {
        if (p.id.isEmpty())
            return false;
        for (const QChar c : p.id)
            if (c < u'0' || c > u'9')
                return false;
    }
    return true;
}

}  // namespace fuzzcheck
