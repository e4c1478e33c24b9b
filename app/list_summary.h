// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"
#include "convert/conversion.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cstdint>

class ThumbnailProvider;

// The status bar's word on the list: how many pictures and their total
// converted size at a colour depth, worked out on a worker thread so that a
// list of thousands never holds up the window. The sizes come first from the
// pictures' headers, read through the thumbnail provider (once per version of
// a file); then the provider finds out whether each picture decodes at all,
// and one that does not counts as unreadable (0 × 0), as every export writes
// it. A newer request replaces one still being worked out.
class ListSummary : public QObject {
    Q_OBJECT
public:
    // How long a summary may take before the status bar says it is counting.
    static constexpr int kPatienceMs = 300;

    explicit ListSummary(ThumbnailProvider& provider, QObject* parent = nullptr);
    ~ListSummary() override;

    void Update(const QStringList& paths, PixelFormat depth);
    // The same, naming the options that are not their defaults.
    void Update(const QStringList& paths, const Conversion& settings);
    const QString& Text() const { return m_text; }
    // Blocks until the worker is done (tests); the result arrives with the
    // next turn of the event loop.
    void WaitForIdle();

    // "共 3 张图片，16位转换后 153600 字节", with the unreadable ones counted.
    static QString SummaryText(int count, int unreadable, uint64_t bytes, PixelFormat depth);
    // "共 3 张图片，16位转换后 153600 字节，扩散抖动": the options that are not
    // their defaults follow (see OptionWords).
    static QString SummaryText(int count, int unreadable, uint64_t bytes, const Conversion& settings);

signals:
    void textChanged(const QString& text);
    // The list's converted size, with each new summary.
    void bytesChanged(quint64 bytes);

private:
    void SetText(const QString& text);
    // The text for the list as the provider knows it now; empty when a
    // newer request came meanwhile.
    QString Count(const QStringList& paths, const Conversion& settings, int generation, uint64_t& bytes);
    // Shows `text` if no newer request came; `last`: the count is complete.
    void Post(int generation, const QString& text, uint64_t bytes, bool last);

    ThumbnailProvider& m_provider;
    QStringList m_paths;
    Conversion m_settings;
    bool m_counting = false;  // a count is under way
    bool m_recount = false;   // a picture turned out unreadable meanwhile
    std::atomic<int> m_generation{0};
    QThreadPool m_pool;       // counts from the headers
    QThreadPool m_checkPool;  // finds out which pictures decode
    QTimer m_patience;
    int m_pendingCount = 0;
    QString m_text;
};
