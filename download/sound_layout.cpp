// SPDX-License-Identifier: MIT
#include "download/sound_layout.h"

#include "convert/picture_index.h"
#include "download/little_endian.h"
#include "download/wave.h"

#include <QFileInfo>

namespace {

// Pads to eight digits, and toUpper raises the prefix too: 2048 gives "0X00000800".
QString Hex8(uint32_t value) { return QStringLiteral("0X%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// A sound that does not fit returns before m_next and m_items change, so the layout still
// describes the sounds placed earlier.
bool CSoundLayout::Add(const CWave* wave)
{
    SoundItem item;
    m_lastPadding = 0;
    if (wave) {
        const uint64_t end = static_cast<uint64_t>(m_next) + wave->GetDataSize();
        // Rounds up to the next boundary: 5000 bytes at offset 0 end at 5000, are padded by 1144
        // to 6144, and the next sound starts there. The sum is 64-bit so that it cannot wrap
        // before the range check.
        const uint64_t aligned = (end + kSoundAlignment - 1) / kSoundAlignment * kSoundAlignment;
        if (SOUND_BASE_ADDRESS + aligned > kSoundArea.end - 1)
            return false;
        item.loaded = true;
        item.channels = wave->GetChannels();
        item.bitsPerSample = wave->GetBitsPerSample();
        item.sampleRate = wave->GetSampleRate();
        item.size = wave->GetDataSize();
        item.offset = m_next;
        m_lastPadding = static_cast<uint32_t>(aligned - end);
        m_next = static_cast<uint32_t>(aligned);
    }
    // Files that did not load are pushed as well, which keeps item i matched to path i for the
    // table, the index and the caller's messages.
    m_items.push_back(item);
    return true;
}

QByteArray BuildSoundTable(const std::vector<SoundItem>& items)
{
    QByteArray table(static_cast<qsizetype>(items.size() * kSoundEntryBytes), '\0');
    auto* entry = reinterpret_cast<uint8_t*>(table.data());
    for (size_t i = 0; i < items.size(); ++i, entry += kSoundEntryBytes) {
        const SoundItem& item = items[i];
        // The entry keeps the zeros the table was filled with; the loop header still steps to the
        // next slot.
        if (!item.loaded)
            continue;
        // One byte is enough because DownloadSoundsProc refuses more than kMaxSounds (128) files.
        entry[0] = static_cast<uint8_t>(i);
        entry[1] = static_cast<uint8_t>(item.channels);
        PutLe(entry + 2, item.bitsPerSample, 2);
        PutLe(entry + 4, item.sampleRate, 4);
        PutLe(entry + 8, item.size, 4);
        // The module gets an absolute address, while the index file gives the offset next to a
        // separate BaseAddress.
        PutLe(entry + 12, SOUND_BASE_ADDRESS + item.offset, 4);
    }
    return table;
}

QString WaveIndexText(const QStringList& paths, const std::vector<SoundItem>& items)
{
    QString text = QStringLiteral("<Waves BaseAddress=\"%1\">\n").arg(Hex8(SOUND_BASE_ADDRESS));
    for (size_t i = 0; i < items.size() && i < static_cast<size_t>(paths.size()); ++i) {
        const SoundItem& item = items[i];
        // Skipped files leave a gap in the IDs: if the second of three did not load, the lines
        // carry 0 and 2, the same numbers as in the table.
        if (!item.loaded)
            continue;
        // The name is escaped so that any file name leaves the index
        // well-formed, and filled in one pass so that a "%1" in it stays.
        text += QStringLiteral("<Wave ID=\"%1\" RelativePath=\"%2\" Channels=\"%3\" BitsPerSample=\"%4\" "
                               "SampleRate= \"%5\" Size=\"%6\" OffsetAddress=\"%7\"/>\n")
                    .arg(QString::number(i), XmlAttributeEscaped(QFileInfo(paths[static_cast<qsizetype>(i)]).fileName()),
                         QString::number(static_cast<int16_t>(item.channels)),
                         QString::number(static_cast<int16_t>(item.bitsPerSample)), QString::number(item.sampleRate),
                         QString::number(item.size), Hex8(item.offset));
    }
    text += QStringLiteral("</Waves>");
    return text;
}
