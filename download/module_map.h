// SPDX-License-Identifier: MIT
#pragma once
#include "convert/picture_index.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>

// The module's flash as the downloads share it: each kind of data starts at
// its base address and must end before the next kind begins, or it would
// overwrite that kind's data.

struct ModuleArea {
    // As the messages name it ("图片", "字库", "声音"), untranslated: Kind()
    // gives it in the interface's language.
    const char* kind;
    uint32_t begin;    // the first byte
    uint64_t end;      // one past the last byte

    constexpr uint64_t Bytes() const { return end - begin; }
    QString Kind() const { return QCoreApplication::translate("download", kind); }
};

inline constexpr ModuleArea kFontArea{QT_TRANSLATE_NOOP("download", "字库"), 0x120000, 0xB00000};
inline constexpr ModuleArea kPictureArea{QT_TRANSLATE_NOOP("download", "图片"), PICTURE_BASE_ADDRESS, 0x7000000};
// Sounds run to the end of the module's 32-bit address space.
inline constexpr ModuleArea kSoundArea{QT_TRANSLATE_NOOP("download", "声音"), 0x7000000, 0x100000000ull};

static_assert(kFontArea.end <= kPictureArea.begin && kPictureArea.end <= kSoundArea.begin);

// Empty when `bytes` of data fit `area`; otherwise the message that says by
// how much they do not, before anything is sent.
QString CapacityProblem(const ModuleArea& area, uint64_t bytes);

// "占模块图片区 37%": the share of the picture area `bytes` take, marked
// when over.
QString PictureAreaShareText(uint64_t bytes);
