// SPDX-License-Identifier: MIT
#include "download/picture_job.h"

#include "convert/ordered_pictures.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "download/job_progress.h"
#include "download/job_steps.h"
#include "download/job_texts.h"
#include "download/picture_table.h"
#include "download/transfer_meter.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

// A few pictures in flight are plenty to keep ahead of the link; more would
// only hold memory.
PictureLimits AheadLimits() { return {std::clamp(QThread::idealThreadCount(), 2, 4), 64ull << 20}; }
// A decoded picture (at most four bytes a pixel) and its encoded bytes.
// With options the picture is also held as straight ARGB while encoded.
uint64_t PreparedBytesPerPixel(const Conversion& settings)
{
    return (settings.IsPlain() ? 4 : 8) + HeldBytesPerPixel(settings.format);
}

void Encode(PreparedPicture& p, const Conversion& settings)
{
    p.bytes.resize(PictureBytes(p.size, settings.format));
    EncodeImage(p.image, settings, reinterpret_cast<uint8_t*>(p.bytes.data()));
}

// What the table pass learnt: every picture's size ((0, 0) when it cannot be
// read) and the encoded bytes of those kept for the stream (empty for the
// others).
struct TablePass {
    std::vector<QSize> sizes;
    std::vector<std::string> kept;
    bool cancelled = false;

    QStringList Unreadable(const QStringList& paths) const
    {
        QStringList unreadable;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i].isEmpty())
                unreadable << paths.at(static_cast<qsizetype>(i));
        return unreadable;
    }
};

TablePass ReadPictures(IJobHost& host, const QStringList& paths, const Conversion& settings,
                       uint64_t keptBytes)
{
    TablePass pass;
    pass.sizes.reserve(static_cast<size_t>(paths.size()));
    pass.kept.reserve(static_cast<size_t>(paths.size()));
    // Claimed by the helper threads as they encode, so that the kept bytes
    // never exceed the budget whichever picture is done first.
    std::atomic<uint64_t> claimed{0};
    const auto keep = [&claimed, keptBytes, &settings](PreparedPicture& p) {
        if (p.image.isNull())
            return;
        const uint64_t bytes = PictureBytes(p.size, settings.format);
        uint64_t before = claimed.load();
        do {
            if (bytes > keptBytes - before)
                return;
        } while (!claimed.compare_exchange_weak(before, before + bytes));
        Encode(p, settings);
    };
    OrderedPictures pictures(
        paths, keep,
        [&](int i) { return OrderedPictures::HeaderCost(paths.at(i), PreparedBytesPerPixel(settings), settings.options); },
        AheadLimits(), settings.options);
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (host.CancelRequested()) {
            pass.cancelled = true;
            break;
        }
        pass.sizes.push_back(picture.size);
        pass.kept.push_back(std::move(picture.bytes));
    }
    return pass;
}

// After each packet, the share of the table sent before it, as tenths.
bool SendTable(CUsbLink& link, const std::vector<uint8_t>& table, CJobProgress& progress, CTransferMeter& meter)
{
    const uint64_t total = table.size();
    CUsbStreamWriter stream(
        link, [&](uint64_t offset, size_t) { progress.Set(static_cast<int>(offset * 10 / total)); }, &meter);
    return stream.Write(table.data(), table.size()) && stream.Finish();
}

// The pictures in list order, straight into the stream: the kept bytes as
// they are (and released once sent), the others encoded again. A picture
// decoded again that no longer has the size its table entry announced ends
// the download: the module would store data that the table does not
// describe.
bool SendPixels(CUsbLink& link, const QStringList& paths, TablePass& pass, const Conversion& settings,
                CJobProgress& progress, CTransferMeter& meter)
{
    // After each packet, the share of the pixel data sent before it.
    const uint64_t total = PictureDataLength(pass.sizes, settings.format);
    CUsbStreamWriter stream(
        link, [&](uint64_t offset, size_t) { progress.Set(static_cast<int>(offset * 100 / total)); }, &meter);
    QStringList again;
    std::vector<size_t> againAt;  // list position of each picture in `again`
    for (size_t i = 0; i < pass.kept.size(); ++i) {
        if (pass.kept[i].empty()) {
            again.push_back(paths.at(static_cast<int>(i)));
            againAt.push_back(i);
        }
    }
    const auto cost = [&](int k) {
        const QSize& s = pass.sizes[againAt[static_cast<size_t>(k)]];
        return static_cast<uint64_t>(s.width()) * static_cast<uint64_t>(s.height()) * PreparedBytesPerPixel(settings);
    };
    OrderedPictures pictures(
        again,
        [&settings](PreparedPicture& p) {
            if (!p.image.isNull())
                Encode(p, settings);
        },
        cost, AheadLimits(), settings.options);
    PreparedPicture picture;
    for (size_t i = 0; i < pass.kept.size(); ++i) {
        const std::string* bytes = &pass.kept[i];
        if (bytes->empty()) {
            if (!pictures.Next(picture) || picture.failure != ExportFailure::None)
                return false;
            if (picture.size != pass.sizes[i])
                return false;
            bytes = &picture.bytes;
        }
        if (!stream.Write(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()))
            return false;
        pass.kept[i] = std::string();
    }
    return stream.Finish();
}

// The index lists the sizes the table sent, without decoding the pictures a
// third time.
PictureJobOutcome OfferIndex(IJobHost& host, const PictureJobInput& input, const std::vector<QSize>& sizes)
{
    const QString path = AskIndexPath(host, QStringLiteral("images.xml"));
    if (path.isEmpty())
        return PictureJobOutcome::Downloaded;
    const ExportResult result = WritePictureIndex(input.paths, sizes, input.settings.format, path);
    if (result.ok)
        return PictureJobOutcome::Downloaded;
    if (result.failure == ExportFailure::File)
        host.FileError(result.path, result.error);
    else
        host.Message(result.error, MsgButtons::Ok, MsgIcon::None);
    return PictureJobOutcome::IndexNotWritten;
}

}  // namespace

PictureJobOutcome DownloadPicturesProc(IJobHost& host, const PictureJobInput& input, uint64_t keptBytes)
{
    const Conversion settings = input.Settings();
    const PixelFormat depth = input.settings.format;
    // Everything the table and the module's picture area must hold is
    // checked before the module is touched.
    QString problem = PictureCountProblem(static_cast<int>(input.paths.size()));
    TablePass pass;
    if (problem.isEmpty()) {
        pass = ReadPictures(host, input.paths, settings, keptBytes);
        if (pass.cancelled) {
            host.Message(JobText::Cancelled(kPictureArea.Kind(), 0, 0), MsgButtons::Ok,
                         MsgIcon::None);
            return PictureJobOutcome::Cancelled;
        }
        problem = PictureLimitProblem(input.paths, pass.sizes, depth);
    }
    const uint64_t dataBytes = problem.isEmpty() ? PictureDataLength(pass.sizes, depth) : 0;
    if (problem.isEmpty())
        problem = CapacityProblem(kPictureArea, dataBytes);
    if (!problem.isEmpty()) {
        host.Message(problem, MsgButtons::Ok, MsgIcon::None);
        return PictureJobOutcome::Refused;
    }
    const QStringList unreadable = pass.Unreadable(input.paths);
    if (!unreadable.isEmpty() && !host.GoOnWithUnreadable(unreadable, static_cast<int>(input.paths.size())))
        return PictureJobOutcome::Refused;

    CUsbLink link;
    if (!OpenModuleOrTell(host, link))
        return PictureJobOutcome::NoModule;
    const std::vector<uint8_t> table = BuildPictureTable(pass.sizes, depth);
    CTransferMeter meter(host, table.size() + dataBytes);
    CJobProgress progress(host);
    progress.Set(0);
    const bool ok = SendWatchedCommand(link, meter, CMD_PICTURE_TABLE) && SendTable(link, table, progress, meter) &&
                    SendWatchedCommand(link, meter, CMD_PICTURE_DATA) &&
                    SendPixels(link, input.paths, pass, settings, progress, meter);
    progress.Set(100);
    meter.Finish();
    link.CloseModule();

    if (meter.Cancelled()) {
        TellCancelled(host, meter, kPictureArea.kind);
        return PictureJobOutcome::Cancelled;
    }
    if (!ok) {
        host.Message(JobText::PicturesFailed(), MsgButtons::Ok, MsgIcon::None);
        return PictureJobOutcome::Failed;
    }
    if (!unreadable.isEmpty())
        host.Message(JobText::PicturesSkipped(static_cast<int>(unreadable.size())), MsgButtons::Ok, MsgIcon::None);
    return OfferIndex(host, input, pass.sizes);
}
