// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/export_result.h"
#include "convert/firmware_header.h"

#include <QString>
#include <QStringList>

// How the C header lays its pictures out.
enum class HeaderStyle {
    Plain,     // image0, image1, ... column by column (WriteCHeader)
    Firmware,  // named arrays row by row, macros and a table (CFirmwareHeaderText)
};

struct HeaderOptions {
    HeaderStyle style = HeaderStyle::Plain;
    FirmwareHeaderOptions firmware;  // for the firmware style only
};

// The files of one export; an empty path is not written.
struct ExportFiles {
    QString binary;  // as WriteRawBinary writes it
    QString header;  // as WriteHeader writes it
    QString index;   // as WritePictureIndex writes it
    HeaderOptions headerOptions;
};

// Writes every file of `files` from one decode of each picture, each with
// exactly the bytes its own export writes. Each file is replaced only once
// complete, and none is put in place before all are complete (the index's
// 4 GiB check among it): a failure leaves every previous file as it was,
// unless putting one in place itself fails. An output that is one of the
// pictures is refused before anything is written. The result names the file
// concerned in `path` (the first one given when all went well).
ExportResult WriteExports(const QStringList& paths, const Conversion& conversion, const ExportFiles& files,
                          const ExportProgress& progress = {});

// The C header in either style: plain is WriteCHeader's, firmware the
// header firmware includes as it stands (see firmware_header.h), with the
// raw export's bytes of each picture. GBK text with CR LF line ends.
ExportResult WriteHeader(const QStringList& paths, const Conversion& conversion, const HeaderOptions& options,
                         const QString& outputPath, const ExportProgress& progress = {});
