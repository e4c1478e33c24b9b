// SPDX-License-Identifier: MIT
#include "download/sound_job.h"

#include "download/job_progress.h"
#include "download/job_steps.h"
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "download/sound_layout.h"
#include "download/transfer_meter.h"
#include "download/usb_link.h"
#include "download/usb_stream.h"
#include "download/wave.h"
#include "convert/atomic_file.h"
#include "platform/gbk_text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The sound image on disk: written while the files are read one by one,
// then read back packet by packet, so only one sound is in memory at a time.
class CSoundImage {
public:
    bool Create(const QString& path)
    {
        const QString folder = QFileInfo(path).path();
        if (!QDir().mkpath(folder))
            return false;
        m_file.reset(std::fopen(QFile::encodeName(path).constData(), "w+be"));
        return m_file != nullptr;
    }
    bool Append(const uint8_t* bytes, size_t count)
    {
        return count == 0 || std::fwrite(bytes, 1, count, m_file.get()) == count;
    }
    bool AppendZeros(size_t count)
    {
        static const uint8_t zeros[kSoundAlignment] = {};
        return count <= sizeof zeros && Append(zeros, count);
    }
    // Write errors that were buffered show up here, before anything is sent.
    bool Rewind() { return std::fflush(m_file.get()) == 0 && std::fseek(m_file.get(), 0, SEEK_SET) == 0; }
    // -1 on a read error.
    long Read(uint8_t* to, size_t count)
    {
        const size_t got = std::fread(to, 1, count, m_file.get());
        return std::ferror(m_file.get()) ? -1 : static_cast<long>(got);
    }
    void Close() { m_file.reset(); }

private:
    std::unique_ptr<std::FILE, FileCloser> m_file;
};

// Loads every selected file in turn and appends its samples, padded to the
// next 2048-byte boundary. A file that is not a PCM WAV file keeps its slot.
bool BuildSoundImage(IJobHost& host, const QStringList& paths, CSoundLayout& layout, CSoundImage& image)
{
    CWave wave;
    for (const QString& path : paths) {
        if (host.CancelRequested())
            return false;
        const bool loaded = wave.Load(path);
        if (!layout.Add(loaded ? &wave : nullptr))
            return false;
        if (loaded && (!image.Append(wave.GetData(), wave.GetDataSize()) || !image.AppendZeros(layout.LastPadding())))
            return false;
    }
    wave.Clear();
    return image.Rewind();
}

// The image, read back 2048 bytes at a time; always ends with a short
// (normally empty) packet because the image length is a multiple of 2048.
// After each full packet, the share of the image sent with it.
bool SendSoundImage(CUsbLink& link, CSoundImage& image, uint64_t total, CJobProgress& progress,
                    CTransferMeter& meter)
{
    CUsbStreamWriter stream(
        link,
        [&](uint64_t offset, size_t count) {
            if (count == kPacketPayload)
                progress.Set(static_cast<int>((offset + count) * 100 / total));
        },
        &meter);
    uint8_t chunk[kPacketPayload];
    uint64_t read = 0;
    for (;;) {
        const long got = image.Read(chunk, sizeof chunk);
        if (got < 0 || read + static_cast<uint64_t>(got) > total)
            return false;
        read += static_cast<uint64_t>(got);
        if (!stream.Write(chunk, static_cast<size_t>(got)))
            return false;
        if (static_cast<size_t>(got) < sizeof chunk)
            return stream.Finish() && read == total;
    }
}

SoundJobOutcome OfferIndex(IJobHost& host, const QStringList& paths, const CSoundLayout& layout)
{
    const QString indexPath = AskIndexPath(host, QStringLiteral("waves.xml"));
    if (indexPath.isEmpty())
        return SoundJobOutcome::Downloaded;
    // Put in place only once complete, so a failure keeps the previous index.
    std::string bytes;
    if (!GbkTextFile::Encode(WaveIndexText(paths, layout.Items()), bytes)) {
        host.FileError(indexPath, QStringLiteral("a file name has no GBK form"));
        return SoundJobOutcome::IndexNotWritten;
    }
    CAtomicFile file;
    if (!file.Open(indexPath) || !file.Write(bytes.data(), static_cast<qint64>(bytes.size())) || !file.Commit()) {
        host.FileError(indexPath, file.Error());
        return SoundJobOutcome::IndexNotWritten;
    }
    return SoundJobOutcome::Downloaded;
}

// What was written, and which files were left out.
QString SoundsDownloadedText(const QStringList& paths, const CSoundLayout& layout)
{
    int files = 0;
    uint64_t bytes = 0;
    QString skipped;
    for (size_t i = 0; i < layout.Items().size(); ++i) {
        const SoundItem& item = layout.Items()[i];
        if (item.loaded) {
            ++files;
            bytes += item.size;
        } else {
            skipped += JobText::NotPcmWave(QFileInfo(paths.at(static_cast<qsizetype>(i))).fileName());
        }
    }
    return JobText::SoundsDownloaded(files, bytes) + skipped;
}

}  // namespace

QString DefaultSoundImagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumiq/wave.bin");
}

SoundJobOutcome DownloadSoundsProc(IJobHost& host, const SoundJobInput& input)
{
    const QStringList& paths = input.paths;
    // The table must fit in one packet.
    if (static_cast<size_t>(paths.size()) > kMaxSounds) {
        host.Message(MediaText::TooManySounds(), MsgButtons::Ok, MsgIcon::None);
        return SoundJobOutcome::Refused;
    }
    CJobProgress progress(host);
    progress.Set(0);

    CUsbLink link;
    if (!OpenModuleOrTell(host, link))
        return SoundJobOutcome::NoModule;
    CSoundLayout layout;
    CSoundImage image;
    const QString imagePath = input.imagePath.isEmpty() ? DefaultSoundImagePath() : input.imagePath;
    const bool built = image.Create(imagePath) && BuildSoundImage(host, paths, layout, image);
    QStringList unreadable;
    for (size_t i = 0; i < layout.Items().size(); ++i)
        if (!layout.Items()[i].loaded)
            unreadable << paths.at(static_cast<qsizetype>(i));
    if (built && !unreadable.isEmpty() && !host.GoOnWithUnreadable(unreadable, static_cast<int>(paths.size()))) {
        image.Close();
        link.CloseModule();
        return SoundJobOutcome::Refused;
    }
    const QByteArray table = BuildSoundTable(layout.Items());
    CTransferMeter meter(host, static_cast<uint64_t>(table.size()) + layout.ImageLength());
    // A cancel while the image is built counts as one before anything was sent.
    const bool ok = meter.MayGoOn() && built && SendWatchedCommand(link, meter, CMD_SOUND_TABLE) &&
                    SendWatchedPacket(link, meter, reinterpret_cast<const uint8_t*>(table.constData()),
                                      static_cast<size_t>(table.size())) &&
                    SendWatchedCommand(link, meter, CMD_SOUND_DATA) &&
                    SendSoundImage(link, image, layout.ImageLength(), progress, meter);
    progress.Set(100);
    meter.Finish();
    image.Close();
    link.CloseModule();

    if (meter.Cancelled()) {
        TellCancelled(host, meter, kSoundArea.kind);
        return SoundJobOutcome::Cancelled;
    }
    if (!ok) {
        host.Message(JobText::SoundsFailed(), MsgButtons::Ok, MsgIcon::None);
        return SoundJobOutcome::Failed;
    }
    host.Message(SoundsDownloadedText(paths, layout), MsgButtons::Ok, MsgIcon::None);
    return OfferIndex(host, paths, layout);
}
