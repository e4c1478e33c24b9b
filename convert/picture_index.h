// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// First flash address of the picture data in the module; pictures lie from
// here back to back in list order, with no alignment.
constexpr uint32_t PICTURE_BASE_ADDRESS = 0xB00000;

// Writes the picture index: for each picture of `paths` (in list order) its
// number, file name, size and offset from PICTURE_BASE_ADDRESS, sizes after
// the geometry stage and offsets at the format of `conversion`. GBK text
// with CR LF line ends, no declaration, the last line without a line end. A picture that cannot be read is listed as 0 × 0
// and takes no space.
//
// A plain function with no user interface: the picture download calls it
// from its worker thread and reports a failure through its host. Refuses,
// before creating the file, a list whose converted pictures reach 4 GiB (the
// offsets are 32-bit) and an output that is one of the pictures. The file
// is replaced only once complete (CAtomicFile): on any failure a previous
// file stays as it was.
ExportResult WritePictureIndex(const QStringList& paths, const Conversion& conversion, const QString& outputPath,
                               const ExportProgress& progress = {});

// The same index from sizes already known (`sizes[i]` for `paths[i]`,
// (0, 0) for a picture that cannot be read), without decoding anything:
// for a caller that has just decoded the pictures, such as the download,
// whose index then lists exactly the sizes it sent.
ExportResult WritePictureIndex(const QStringList& paths, const std::vector<QSize>& sizes, PixelFormat depth,
                               const QString& outputPath);

// Whether pictures taking `totalBytes` in all can be listed: every offset
// and the end of the last picture must fit the index's 32 bits.
constexpr bool FitsIndexOffsets(uint64_t totalBytes) { return totalBytes < (uint64_t{1} << 32); }

// An address or offset as the index writes it: "0X" and eight upper-case hex
// digits (more when the value needs them).
QString IndexAddress(uint64_t value);

// The file name as the index lists it: the part after the last "/".
QString IndexFileName(const QString& path);

// `text` made safe inside a double-quoted XML attribute: & < " become
// entity references, tab and line ends character references (so a reader
// gets them back), and other control characters, which XML cannot carry at
// all, become "_". Everything else, ' and > among it, is unchanged. The
// picture and waves indexes both name their files through it.
QString XmlAttributeEscaped(const QString& text);
