// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How an export ended, for the caller to report in its own way (message box,
// stderr, a job's host): the writers themselves never show anything, so they
// can run on any thread.
enum class ExportFailure {
    None,
    File,      // the output file could not be created or written
    Memory,    // a buffer could not be obtained
    TooLarge,  // the pictures do not fit the module's 32-bit offsets
    OutputIsInput,  // the output file is one of the pictures; nothing was written
};

struct ExportResult {
    bool ok = true;
    ExportFailure failure = ExportFailure::None;
    QString error;  // why, in words for the user
    QString path;   // the file concerned (the output file)
    std::vector<int> unreadable;  // list positions of pictures that could not be read (exported as 0 × 0)
};

// `result` as it stands (the output path, the unreadable pictures found so
// far) marked as ended by `failure`, for the reason `error`.
inline ExportResult ExportFailed(ExportResult result, ExportFailure failure, const QString& error)
{
    result.ok = false;
    result.failure = failure;
    result.error = error;
    return result;
}

// Why an export stops when its conversion buffer cannot be had.
inline QString ConversionBufferError() { return QCoreApplication::translate("convert", "内存不足，无法分配转换缓冲区！"); }

// Called on the writer's thread after each picture: (pictures done, total).
using ExportProgress = std::function<void(int done, int total)>;

// The three exports (index, raw binary, C header) have this one form.
using ExportWriter = ExportResult (*)(const QStringList& paths, const Conversion& conversion,
                                      const QString& outputPath, const ExportProgress& progress);
