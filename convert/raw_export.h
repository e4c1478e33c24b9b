// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"
#include "convert/orientation.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Most bytes of one converted picture held at once; a larger picture is
// converted and written in bands of rows, with the same bytes.
constexpr uint64_t kRawScratchBytes = 10485760;

// Writes the pictures of `paths`, converted with `conversion`, back to back in
// list order with no header or padding: with the module's byte order,
// exactly the bytes the picture download sends to flash. A picture that cannot be read adds
// nothing. The file is replaced only once complete (CAtomicFile): on any
// failure a previous file stays as it was. An output that is one of the
// pictures is refused before anything is written.
ExportResult WriteRawBinary(const QStringList& paths, const Conversion& conversion, const QString& outputPath,
                            const ExportProgress& progress = {});

// The raw export's bytes of one decoded picture (after the geometry stage)
// into `out`, made at once: for pictures up to kRawScratchBytes, on a helper
// thread. False, with `out` untouched, for a larger picture, which
// CRawPictureWriter writes in bands; also for a picture that cannot be read.
// Every writer of a picture's raw bytes (the raw export, the firmware
// header, the one-step export) goes through these two, so their bytes agree.
bool EncodeRawPicture(const QImage& image, const Conversion& conversion, std::string& out);
// The same for Oriented(`image`, `turn`), encoded turned without a turned
// copy of the whole picture (see PictureEncoder).
bool EncodeRawPicture(const QImage& image, Orientation turn, const Conversion& conversion, std::string& out);

// The raw export's bytes of a decoded picture handed to a sink in bands of
// rows, through one scratch buffer kept from picture to picture.
class CRawPictureWriter {
public:
    // Takes all of the bytes or fails.
    using Sink = std::function<bool(const char* data, uint64_t size)>;
    enum class Outcome { Done, NoMemory, SinkFailed };

    Outcome Write(const QImage& image, const Conversion& conversion, const Sink& sink);

private:
    std::unique_ptr<uint8_t[]> m_scratch;
    uint64_t m_scratchSize = 0;
};
