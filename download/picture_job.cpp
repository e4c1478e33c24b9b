#include "download/picture_job.h"

#include "convert/ordered_pictures.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "download/job_progress.h"
#include "download/job_steps.h"
#include "download/job_texts.h"
#include "download/picture_table.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"

#include <QThread>
#include <algorithm>
#include <vector>

namespace {

// A few pictures in flight are plenty to keep ahead of the link; more would
// only hold memory.
PictureLimits AheadLimits() { return {std::clamp(QThread::idealThreadCount(), 2, 4), 64ull << 20}; }
// A decoded picture may exist twice while it is converted to straight ARGB.
constexpr uint64_t kDecodedBytesPerPixel = 8;

// Every picture decoded once for its size; (0, 0) when it cannot be read.
std::vector<QSize> ReadSizes(const QStringList& paths)
{
    std::vector<QSize> sizes;
    sizes.reserve(static_cast<size_t>(paths.size()));
    OrderedPictures pictures(
        paths, [](PreparedPicture& p) { p.image = QImage(); },
        [&](int i) { return OrderedPictures::HeaderCost(paths.at(i), kDecodedBytesPerPixel); }, AheadLimits());
    PreparedPicture picture;
    while (pictures.Next(picture))
        sizes.push_back(picture.size);
    return sizes;
}

// After each packet, the share of the table sent before it, as tenths.
bool SendTable(CUsbLink& link, const std::vector<uint8_t>& table, CJobProgress& progress)
{
    const uint64_t total = table.size();
    CUsbStreamWriter stream(link,
                            [&](uint64_t offset, size_t) { progress.Set(static_cast<int>(offset * 10 / total)); });
    return stream.Write(table.data(), table.size()) && stream.Finish();
}

// The pictures encoded again, in list order, straight into the stream. A
// picture that no longer has the size its table entry announced ends the
// download: the module would store data that the table does not describe.
bool SendPixels(CUsbLink& link, const QStringList& paths, const std::vector<QSize>& sizes, ColorDepth depth,
                CJobProgress& progress)
{
    // After each packet, the share of the pixel data sent before it.
    const uint64_t total = PictureDataLength(sizes, depth);
    CUsbStreamWriter stream(link,
                            [&](uint64_t offset, size_t) { progress.Set(static_cast<int>(offset * 100 / total)); });
    const uint64_t bytesPerPixel = kDecodedBytesPerPixel + static_cast<uint64_t>(BytesPerPixel(depth));
    const auto cost = [&](int i) {
        const QSize& s = sizes[static_cast<size_t>(i)];
        return static_cast<uint64_t>(s.width()) * static_cast<uint64_t>(s.height()) * bytesPerPixel;
    };
    const auto encode = [depth](PreparedPicture& p) {
        if (p.image.isNull())
            return;
        p.bytes.resize(ConvertedSize(static_cast<uint64_t>(p.size.width()), static_cast<uint64_t>(p.size.height()),
                                     depth));
        EncodeImage(p.image, depth, reinterpret_cast<uint8_t*>(p.bytes.data()));
        p.image = QImage();
    };
    OrderedPictures pictures(paths, encode, cost, AheadLimits());
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return false;
        if (picture.size != sizes[static_cast<size_t>(picture.index)])
            return false;
        if (!stream.Write(reinterpret_cast<const uint8_t*>(picture.bytes.data()), picture.bytes.size()))
            return false;
        picture = PreparedPicture();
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
    const ExportResult result = WritePictureIndex(input.paths, sizes, input.depth, path);
    if (result.ok)
        return PictureJobOutcome::Downloaded;
    if (result.failure == ExportFailure::File)
        host.FileError(result.path, result.error);
    else
        host.Message(result.error, MsgButtons::Ok, MsgIcon::None);
    return PictureJobOutcome::IndexNotWritten;
}

}  // namespace

PictureJobOutcome DownloadPicturesProc(IJobHost& host, const PictureJobInput& input)
{
    // Everything the table must hold is checked before the module is touched.
    QString problem = PictureCountProblem(static_cast<int>(input.paths.size()));
    std::vector<QSize> sizes;
    if (problem.isEmpty()) {
        sizes = ReadSizes(input.paths);
        problem = PictureLimitProblem(input.paths, sizes, input.depth);
    }
    if (!problem.isEmpty()) {
        host.Message(problem, MsgButtons::Ok, MsgIcon::None);
        return PictureJobOutcome::Refused;
    }

    CUsbLink link;
    if (!OpenModuleOrTell(host, link))
        return PictureJobOutcome::NoModule;
    CJobProgress progress(host);
    progress.Set(0);
    bool ok = link.SendCommand(CMD_PICTURE_TABLE);
    if (ok) {
        const std::vector<uint8_t> table = BuildPictureTable(sizes, input.depth);
        ok = SendTable(link, table, progress);
    }
    ok = ok && link.SendCommand(CMD_PICTURE_DATA) && SendPixels(link, input.paths, sizes, input.depth, progress);
    progress.Set(100);
    link.CloseModule();

    if (!ok) {
        host.Message(JobText::PicturesFailed(), MsgButtons::Ok, MsgIcon::None);
        return PictureJobOutcome::Failed;
    }
    return OfferIndex(host, input, sizes);
}
