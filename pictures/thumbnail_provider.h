// SPDX-License-Identifier: MIT
#pragma once
#include "pictures/file_stamp.h"
#include "pictures/shared_thumbnails.h"
#include "pictures/thumbnail_key.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>
#include <deque>

// Picture sizes and thumbnails for everything that shows pictures (the
// gallery, its tool tips, the list summary, the preview), kept for as long as
// the file on disk stays the same. Every lookup checks the file's stamp (one
// stat), so a thumbnail always shows the file as it is now.
//
// Thumbnails of the picture itself come from memory, else from the desktop's
// shared thumbnail cache, else from the picture (decoded at the shared
// cache's size, then stored there for the next start and for other
// programs). A JPEG's embedded EXIF thumbnail is shown meanwhile. Module
// views are made from the picture's thumbnail and kept in memory only.
//
// Thumbnails are made on a thread pool; Request() names the ones wanted, most
// urgent first, and drops earlier wishes that are not repeated. A thumbnail
// made (or a stand-in shown first) is announced with thumbnailReady().
// Thumbnails are held in least-recently-used order within a memory bound.
//
// Whether a picture decodes at all is learnt on the way and shared: a
// picture whose header reads but whose pixels do not counts as (0, 0), as
// every export writes it.
class ThumbnailProvider : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultBoundBytes = qint64(128) << 20;
    // Shared-cache files wait for a moment with nothing on screen to make,
    // but no more than this many (each holds a picture of up to a flavour's
    // size): beyond them a worker writes its file at once.
    static constexpr int kMaxPendingWrites = 16;

    // The thumbnail size for a picture size (empty: no thumbnail).
    using SizeRule = QSize (*)(QSize pictureSize);

    struct Wish {
        ThumbnailKey key;
        QSize size;  // invalid: worked out by the size rule on the worker
    };

    enum class Readability { Unknown, Readable, Unreadable };

    explicit ThumbnailProvider(SizeRule rule, const SharedThumbnails& shared = SharedThumbnails(),
                               qint64 boundBytes = kDefaultBoundBytes, QObject* parent = nullptr);
    ~ThumbnailProvider() override;

    const SharedThumbnails& Shared() const { return m_shared; }

    // The picture's pixel size from its header, read once per file version;
    // (0, 0) when the file is missing, cannot be read as a picture, or is
    // known not to decode.
    QSize PictureSize(const QString& path);
    // The same size as the key shows the picture (turned by its EXIF
    // orientation or the geometry stage, see ShownOrientation).
    QSize ShownSize(const ThumbnailKey& key);
    // The size the picture is stored at with `options` (see StoredSize),
    // from the same header read.
    QSize StoredSize(const QString& path, const ConversionOptions& options);
    // What is known now of whether the file as it is decodes.
    Readability KnownReadability(const QString& path);
    // Whether the file as it is decodes, finding out now if that is not
    // known yet (from the shared cache, or by making its thumbnail). Blocks;
    // for worker threads.
    bool Decodes(const QString& path);
    // Someone decoded the whole picture (or failed to): shared with the rest.
    void NoteDecoded(const QString& path, bool decoded);

    // The thumbnail of the file as it is now at `size`, or a null image.
    // `settled` tells whether that answer is final for this version of the
    // file (a thumbnail, or a file that cannot be decoded), so that only
    // unsettled ones need a Request(). An unsettled answer may still carry
    // an image: a stand-in shown until the thumbnail is made.
    QImage Thumbnail(const ThumbnailKey& key, QSize size, bool* settled = nullptr);

    // What painting needs of a file as it is now, from one look at it: the
    // picture size and the thumbnail at the size rule's size.
    struct Shown {
        QSize pictureSize;    // as the key shows it (ShownSize)
        QSize thumbnailSize;  // empty: the picture has no thumbnail
        QImage thumbnail;     // null while nothing is ready, or when none can be made
        bool settled = false; // as for Thumbnail(); true without a thumbnail size
    };
    Shown Lookup(const ThumbnailKey& key);

    // Replaces the queue of thumbnails to make with these, in this order.
    // Ones already made for the file as it is, or being made, are skipped.
    void Request(const QList<Wish>& wishes);

    // Blocks until the queue is empty, no thumbnail is being made and every
    // shared-cache file is written (tests, benchmarks).
    void WaitForIdle();

    qint64 CostBytes() const;
    qint64 BoundBytes() const;
    // Changes the memory bound; thumbnails beyond it go at once.
    void SetBoundBytes(qint64 bytes);
    int CachedThumbnails() const;
    // Header reads, thumbnails made, pictures decoded for them, thumbnails
    // taken from the shared cache and EXIF stand-ins shown, so far.
    int HeaderReads() const;
    int Decodes() const;
    int PictureDecodes() const;
    int SharedReads() const;
    int ExifPreviews() const;
    // Shared-cache files made but not written yet.
    int PendingWrites() const;

signals:
    void thumbnailReady(const QString& path);
    // The file as it is now turned out not to decode.
    void pictureUnreadable(const QString& path);

private:
    struct Info {
        FileStamp stamp;
        QSize pictureSize;
        Orientation exif;  // what the EXIF orientation asks for
        Readability readability = Readability::Unknown;
    };
    struct Thumb {
        FileStamp stamp;
        QImage image;
        bool standIn = false;  // the EXIF thumbnail, until the real one is made
    };
    struct Job {
        ThumbnailKey key;
        QSize size;
        bool standInTried = false;
    };
    // A shared-cache file waiting to be written once no thumbnail is wanted.
    struct SharedWrite {
        QString path;
        FileStamp stamp;
        SharedThumbnails::Flavour flavour;
        QImage picture;  // null: the file is noted as unreadable
        QSize pictureSize;
    };
    enum class Outcome { Made, StandIn };

    // The lookups for a stamp already taken.
    QSize PictureSize(const QString& path, const FileStamp& stamp, Orientation* exif = nullptr);
    QImage Thumbnail(const ThumbnailKey& key, const FileStamp& stamp, QSize size, bool* settled);
    void Learn(const QString& path, const FileStamp& stamp, bool decodes);
    // The picture at a flavour's size (or a larger one's) from the shared
    // cache; null when it holds none for this version of the file.
    QImage ReadShared(const QString& path, const FileStamp& stamp, SharedThumbnails::Flavour flavour);
    // The picture decoded at a flavour's size, and queued for the shared
    // cache when `deferWrite` (written now otherwise); null, and noted as
    // unreadable there, when it does not decode.
    QImage DecodeFlavour(const QString& path, const FileStamp& stamp, SharedThumbnails::Flavour flavour,
                         bool deferWrite);
    void Store(const SharedWrite& write);
    Outcome Make(Job& job, const FileStamp& stamp, QSize size, QImage& image);
    void RunWorker();
    bool IsWanted(const Job& job) const;  // m_mutex held
    bool IsFresh(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const;  // m_mutex held
    bool HasStandIn(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const;  // m_mutex held
    void Requeue(const Job& job);  // m_mutex held

    const SizeRule m_sizeRule;
    const SharedThumbnails m_shared;
    qint64 m_boundBytes;
    mutable QMutex m_mutex;
    QWaitCondition m_idle;
    QHash<QString, Info> m_info;
    QCache<ThumbnailKey, Thumb> m_thumbs;
    std::deque<Job> m_queue;
    std::deque<SharedWrite> m_writes;
    QList<ThumbnailKey> m_inFlight;
    int m_workers = 0;
    int m_maxWorkers = 1;
    bool m_stopping = false;
    int m_headerReads = 0;
    int m_decodes = 0;
    int m_pictureDecodes = 0;
    int m_sharedReads = 0;
    int m_exifPreviews = 0;
    QThreadPool m_pool;
};
