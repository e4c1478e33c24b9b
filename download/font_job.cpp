// SPDX-License-Identifier: MIT
#include "download/font_job.h"

#include "download/font_config.h"
#include "download/font_table.h"
#include "download/job_progress.h"
#include "download/job_steps.h"
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "download/transfer_meter.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"

#include <QFile>
#include <algorithm>

namespace {

// The font files back to back, read straight into packets; a packet may
// hold the end of one file and the start of the next. A file that is gone
// or has changed length since the table was built fails the download:
// the data would no longer lie where the table says.
bool StreamFontFiles(CUsbLink& link, const std::vector<FontFile>& files, CJobProgress& progress,
                     CTransferMeter& meter)
{
    CUsbStreamWriter stream(link, {}, &meter);
    uint8_t buffer[kPacketPayload];
    for (size_t j = 0; j < files.size(); ++j) {
        QFile file(files[j].path);
        if (!file.open(QIODevice::ReadOnly) || static_cast<uint64_t>(file.size()) != files[j].length)
            return false;
        uint64_t left = files[j].length;
        while (left) {
            const qint64 got = file.read(reinterpret_cast<char*>(buffer), static_cast<qint64>(std::min<uint64_t>(left, sizeof buffer)));
            if (got <= 0 || !stream.Write(buffer, static_cast<size_t>(got)))
                return false;
            left -= static_cast<uint64_t>(got);
        }
        file.close();
        // The share of the files finished before this one.
        progress.Set(static_cast<int>(j * 100 / files.size()));
    }
    return stream.Finish();
}

}  // namespace

FontJobOutcome DownloadFontProc(IJobHost& host, const FontJobInput& input)
{
    std::vector<FontSpec> fonts;
    if (!ReadFontConfig(input.configPath, fonts)) {
        host.Message(JobText::FontConfigOpenFailed(), MsgButtons::Ok, MsgIcon::None);
        return FontJobOutcome::NotLoaded;
    }
    if (fonts.empty())
        return FontJobOutcome::NoFonts;
    // The table must fit in one packet.
    if (fonts.size() > kMaxFonts) {
        host.Message(MediaText::TooManyFonts(), MsgButtons::Ok, MsgIcon::None);
        return FontJobOutcome::Refused;
    }
    const FontLayout layout = BuildFontLayout(fonts);
    const uint64_t dataBytes = layout.DataBytes();
    if (const QString problem = CapacityProblem(kFontArea, dataBytes); !problem.isEmpty()) {
        host.Message(problem, MsgButtons::Ok, MsgIcon::None);
        return FontJobOutcome::Refused;
    }

    CUsbLink link;
    if (!OpenModuleOrTell(host, link))
        return FontJobOutcome::NoModule;
    CTransferMeter meter(host, static_cast<uint64_t>(layout.table.size()) + dataBytes);
    CJobProgress progress(host);
    const bool ok = SendWatchedCommand(link, meter, CMD_FONT_TABLE) &&
                    SendWatchedPacket(link, meter, reinterpret_cast<const uint8_t*>(layout.table.constData()),
                                      static_cast<size_t>(layout.table.size())) &&
                    SendWatchedCommand(link, meter, CMD_FONT_DATA) &&
                    StreamFontFiles(link, layout.files, progress, meter);
    meter.Finish();
    if (meter.Cancelled()) {
        progress.Set(100);
        link.CloseModule();
        TellCancelled(host, meter, kFontArea.kind);
        return FontJobOutcome::Cancelled;
    }
    if (!ok)
        host.Message(JobText::FontFailed(), MsgButtons::Ok, MsgIcon::None);
    progress.Set(100);
    link.CloseModule();
    if (!ok)
        return FontJobOutcome::Failed;
    host.Message(JobText::FontsDownloaded(layout.files.size(), dataBytes), MsgButtons::Ok, MsgIcon::None);
    return FontJobOutcome::Downloaded;
}
