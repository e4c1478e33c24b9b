// SPDX-License-Identifier: MIT
#pragma once
#include "convert/color_depth.h"
#include "convert/conversion_settings.h"
#include "download/module_map.h"
#include "platform/ui_prompts.h"

#include <QStringList>
#include <cstdint>
#include <utility>

// What the picture download works on, copied from the window when the job
// starts: later changes to the list, the depth or the options do not reach
// the job.
struct PictureJobInput {
    PictureJobInput() = default;
    PictureJobInput(QStringList listed, ColorDepth listDepth) : paths(std::move(listed)), settings(PlainConversion(listDepth)) {}
    PictureJobInput(QStringList listed, const ConversionSettings& listSettings)
        : paths(std::move(listed)), settings(listSettings)
    {
    }

    QStringList paths;  // in list order
    // Depth, dithering and background; the byte order is not used.
    ConversionSettings settings;

    // What the pixels are encoded with: the module takes little-endian only.
    ConversionSettings Settings() const { return settings.ForModule(); }
};

enum class PictureJobOutcome {
    Refused,          // a picture or the list does not fit the table or the picture area,
                      // or the host would not go on past unreadable pictures; nothing sent
    NoModule,         // the module was not found or could not be opened
    Failed,           // an exchange failed or a picture changed during the download
    Downloaded,       // success (and the index, if asked for, was written)
    IndexNotWritten,  // success, but the chosen index file could not be written
    Cancelled,        // the host asked to stop; nothing more was sent
};

// Most encoded bytes the table pass keeps for the stream: the picture area,
// so that every download that fits the module is decoded once.
constexpr uint64_t kKeptPictureBytes = kPictureArea.Bytes();

// The picture download, run on the job's worker thread: the table after
// command 0x90, then the pixel data of every picture after command 0x92,
// each as a stream of acknowledged packets. The table pass decodes every
// picture for its size and keeps the encoded bytes of those that fit in
// `keptBytes`; the others are decoded again and sent one after another, so
// memory stays bounded by the kept bytes and a few pictures. Reports
// progress, transfer figures, messages and the index question through
// `host`, and stops at the next packet when the host asks it to cancel.
PictureJobOutcome DownloadPicturesProc(IJobHost& host, const PictureJobInput& input,
                                       uint64_t keptBytes = kKeptPictureBytes);
