// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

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
#include <optional>

// What identifies one version of a file on disk: a rewrite changes the
// modification time or the size, a replacement by rename the inode.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;  // moves on every write, and cannot be set back
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

// What a thumbnail is made from, besides the file's version and the size it
// is made at: the file, and whether it shows the picture itself or what the
// module shows of it with some conversion settings. Thumbnails of one file
// made differently are kept apart, so that switching between them finds
// both ready. A path converts to the key of the picture itself.
struct ThumbnailKey {
    ThumbnailKey(const QString& file = {}, std::optional<Conversion> module = std::nullopt)  // NOLINT: implicit on purpose
        : path(file), moduleView(module)
    {
    }
    QString path;
    // The module's view with these settings (ModuleView); none: the picture.
    std::optional<Conversion> moduleView;
    bool operator==(const ThumbnailKey&) const = default;
};
size_t qHash(const ThumbnailKey& key, size_t seed = 0) noexcept;

// A thumbnail of exactly `size` from the file: decoded at reduced size where
// the format allows, then scaled smoothly. Null when the file cannot be read
// or the size is empty.
QImage MakeThumbnail(const QString& path, QSize size);
// The same for a key: the module's view is made from the thumbnail-sized
// picture, so it shows the module's colours at the size painted.
QImage MakeThumbnail(const ThumbnailKey& key, QSize size);

// Picture sizes and thumbnails of the gallery, kept for as long as the file
// on disk stays the same, so that painting and hit testing read a file only
// when it changed. Every lookup checks the file's stamp (one stat), so a
// thumbnail always shows the file as it is now.
//
// Thumbnails are decoded on a thread pool; Request() names the ones wanted,
// most urgent first, and drops earlier wishes that are not repeated. A
// decoded thumbnail is announced with thumbnailReady(). Thumbnails are held
// in least-recently-used order within a memory bound.
class CThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultBoundBytes = qint64(128) << 20;

    // The thumbnail size for a picture size (empty: no thumbnail).
    using SizeRule = QSize (*)(QSize pictureSize);

    struct Wish {
        ThumbnailKey key;
        QSize size;  // invalid: worked out by the size rule on the worker
    };

    explicit CThumbnailCache(SizeRule rule, qint64 boundBytes = kDefaultBoundBytes, QObject* parent = nullptr);
    ~CThumbnailCache() override;

    // The picture's pixel size from its header, read once per file version;
    // (0, 0) when the file is missing or cannot be read as a picture.
    QSize PictureSize(const QString& path);

    // The ready thumbnail of the file as it is now at `size`, or a null
    // image. `settled` tells whether that answer is final for this version
    // of the file (a thumbnail, or a file that cannot be decoded), so that
    // only unsettled ones need a Request().
    QImage Thumbnail(const ThumbnailKey& key, QSize size, bool* settled = nullptr);

    // What painting needs of a file as it is now, from one look at it: the
    // picture size and the thumbnail at the size rule's size.
    struct Shown {
        QSize pictureSize;
        QSize thumbnailSize;  // empty: the picture has no thumbnail
        QImage thumbnail;     // null while not ready, or when none can be made
        bool settled = false; // as for Thumbnail(); true without a thumbnail size
    };
    Shown Lookup(const ThumbnailKey& key);

    // Replaces the queue of thumbnails to decode with these, in this order.
    // Ones already cached for the file as it is, or being decoded, are
    // skipped.
    void Request(const QList<Wish>& wishes);

    // Blocks until the queue is empty and no decode runs (tests, benchmarks).
    void WaitForIdle();

    qint64 CostBytes() const;
    qint64 BoundBytes() const;
    // Changes the memory bound; thumbnails beyond it go at once.
    void SetBoundBytes(qint64 bytes);
    int CachedThumbnails() const;
    // Header reads and thumbnail decodes done so far.
    int HeaderReads() const;
    int Decodes() const;

signals:
    void thumbnailReady(const QString& path);

private:
    struct Info {
        FileStamp stamp;
        QSize pictureSize;
    };
    struct Thumb {
        FileStamp stamp;
        QImage image;
    };
    struct Job {
        ThumbnailKey key;
        QSize size;
    };

    // The lookups for a stamp already taken.
    QSize PictureSize(const QString& path, const FileStamp& stamp);
    QImage Thumbnail(const ThumbnailKey& key, const FileStamp& stamp, QSize size, bool* settled);
    void RunWorker();
    bool IsWanted(const Job& job) const;  // m_mutex held
    bool IsFresh(const ThumbnailKey& key, const FileStamp& stamp, QSize size) const;  // m_mutex held

    const SizeRule m_sizeRule;
    qint64 m_boundBytes;
    mutable QMutex m_mutex;
    QWaitCondition m_idle;
    QHash<QString, Info> m_info;
    QCache<ThumbnailKey, Thumb> m_thumbs;
    std::deque<Job> m_queue;
    QList<ThumbnailKey> m_inFlight;
    int m_workers = 0;
    int m_maxWorkers = 1;
    bool m_stopping = false;
    int m_headerReads = 0;
    int m_decodes = 0;
    QThreadPool m_pool;
};
