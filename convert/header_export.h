// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"
#include "convert/ordered_pictures.h"
#include "platform/gbk_text_file.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

// Writes the pictures of `paths`, converted with `conversion`, as C byte
// arrays image0, image1, ... in list order, each picture column by column
// (one line per column, top pixel first; each pixel's bytes in the byte
// order chosen). The formats of bits (mono, mono-pages, the indexed ones)
// have no column of whole pixels: their arrays hold the raw export's bytes
// as they lie, an indexed picture's palette on a line of its own, then a
// line for each stored row (each page for mono-pages). GBK text with CR LF line
// ends, nothing around the arrays. A picture that cannot be read gets its
// heading with size 0 × 0 and an array of one byte 0x00, so that the header
// compiles as ISO C and C++. The file is replaced only once complete
// (CAtomicFile): on any failure a previous file stays as it was. An output
// that is one of the pictures is refused before anything is written.
ExportResult WriteCHeader(const QStringList& paths, const Conversion& conversion, const QString& outputPath,
                          const ExportProgress& progress = {});

// One picture of that header, decoded (through the geometry stage) by the
// caller: its heading, its columns and the closing, written to `file` as
// WriteCHeader writes them. For the one-step export, which decodes each
// picture once for all its files. On failure `error` says why.
ExportFailure WritePlainHeaderPicture(const PreparedPicture& picture, const Conversion& conversion, GbkTextFile& file,
                                      QString& error);

// The path as the "//image path(...)" comment shows it: control characters
// (a line end would end the comment) and a trailing backslash (a line splice
// would swallow the next line) become "_", so the header always compiles.
QString HeaderCommentPath(const QString& path);

// Appends the array lines of columns [firstColumn, lastColumn) of a decoded
// picture in a format of whole bytes (IsWholeBytePixels): each byte as "0x" two lower-case hex digits and ",", CR LF after
// each column.
void AppendHeaderColumns(const QImage& image, PixelFormat depth, int firstColumn, int lastColumn, std::string& out);

// The same lines from a picture already encoded (`width` × `height` pixels
// of `bytesPerPixel` bytes, row by row from the top): each pixel's bytes as
// they lie.
void AppendEncodedColumns(const uint8_t* encoded, int width, int height, int bytesPerPixel, int firstColumn,
                          int lastColumn, std::string& out);
