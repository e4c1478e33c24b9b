// SPDX-License-Identifier: MIT
#include "app/list_summary.h"

#include "app/conversion_texts.h"
#include "convert/pixel_encoding.h"
#include "gallery/thumbnail_cache.h"

ListSummary::ListSummary(CThumbnailCache& cache, QObject* parent) : QObject(parent), m_cache(cache)
{
    m_pool.setMaxThreadCount(1);
    m_patience.setSingleShot(true);
    m_patience.setInterval(kPatienceMs);
    connect(&m_patience, &QTimer::timeout, this,
            [this] { SetText(QStringLiteral("共 %1 张图片，正在计算转换后的大小…").arg(m_pendingCount)); });
    m_text = SummaryText(0, 0, 0, ColorDepth::Rgb565);
}

ListSummary::~ListSummary()
{
    ++m_generation;  // the worker stops at its next picture
    m_pool.waitForDone();
}

QString ListSummary::SummaryText(int count, int unreadable, uint64_t bytes, ColorDepth depth)
{
    return SummaryText(count, unreadable, bytes, PlainConversion(depth));
}

QString ListSummary::SummaryText(int count, int unreadable, uint64_t bytes, const ConversionSettings& settings)
{
    const ColorDepth depth = settings.depth;
    QString text = QStringLiteral("共 %1 张图片，%2位转换后 %3 字节").arg(count).arg(BitsPerPixel(depth)).arg(bytes);
    if (unreadable > 0)
        text += QStringLiteral("（%1 张无法读取）").arg(unreadable);
    return text + OptionWords(settings);
}

void ListSummary::Update(const QStringList& paths, ColorDepth depth)
{
    Update(paths, PlainConversion(depth));
}

void ListSummary::Update(const QStringList& paths, const ConversionSettings& settings)
{
    const int generation = ++m_generation;
    m_pendingCount = static_cast<int>(paths.size());
    m_patience.start();
    m_pool.start([this, generation, paths, settings] {
        uint64_t bytes = 0;
        int unreadable = 0;
        for (const QString& path : paths) {
            if (m_generation != generation)
                return;  // a newer list is being counted
            const QSize size = m_cache.PictureSize(path);
            if (size.isEmpty())
                ++unreadable;
            else
                bytes += ConvertedSize(size.width(), size.height(), settings.depth);
        }
        const QString text = SummaryText(static_cast<int>(paths.size()), unreadable, bytes, settings);
        QMetaObject::invokeMethod(
            this,
            [this, generation, text] {
                if (m_generation != generation)
                    return;
                m_patience.stop();
                SetText(text);
            },
            Qt::QueuedConnection);
    });
}

void ListSummary::WaitForIdle() { m_pool.waitForDone(); }

void ListSummary::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}
