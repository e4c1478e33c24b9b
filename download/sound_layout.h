// SPDX-License-Identifier: MIT
#pragma once
#include "download/module_map.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class CWave;

// Where the sounds go in the module: one 16-byte entry per selected file
// (index, channels, bits per sample, sample rate, size, address,
// little-endian), each sound's samples starting on a 2048-byte boundary
// from SOUND_BASE_ADDRESS.

constexpr uint32_t SOUND_BASE_ADDRESS = kSoundArea.begin;
constexpr uint32_t kSoundAlignment = 2048;
constexpr size_t kSoundEntryBytes = 16;
constexpr size_t kMaxSounds = 128;  // the table goes in one 2048-byte packet

// One selected file. A file that did not load keeps its slot (an all-zero
// table entry) but takes no room and has no index line.
struct SoundItem {
    bool loaded = false;
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;
    uint32_t sampleRate = 0;
    uint32_t size = 0;
    uint32_t offset = 0;  // from SOUND_BASE_ADDRESS
};

class CSoundLayout {
public:
    // Places the next file; `wave` is null when it did not load. False when
    // the sound would not fit below the end of the module's address space.
    bool Add(const CWave* wave);
    // Zero bytes that follow the last placed sound's samples in the image.
    uint32_t LastPadding() const { return m_lastPadding; }
    // The image length so far, a multiple of 2048.
    uint32_t ImageLength() const { return m_next; }
    const std::vector<SoundItem>& Items() const { return m_items; }

private:
    std::vector<SoundItem> m_items;
    uint32_t m_next = 0;
    uint32_t m_lastPadding = 0;
};

QByteArray BuildSoundTable(const std::vector<SoundItem>& items);

// The waves index file's text ("\n" line ends; the writer makes them CR LF).
// `paths` and `items` are in selection order.
QString WaveIndexText(const QStringList& paths, const std::vector<SoundItem>& items);
