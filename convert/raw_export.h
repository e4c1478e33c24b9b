// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"

#include <QString>
#include <QStringList>
#include <cstdint>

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
