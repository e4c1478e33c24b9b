// SPDX-License-Identifier: MIT
#include "platform/gbk_text_file.h"

#include "platform/error_text.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <unistd.h>

namespace {

// Writes text as GBK with CRLF line ends, to a file it creates or to a sink callback. Write
// encodes the text and hands the bytes to WriteEncoded, which gathers them in a buffer; Flush and
// large blocks go out through WriteAll. Create or Attach must come first, and both close the
// previous output. Text still in the buffer reaches the output at Close, which the destructor also
// calls, so only an explicit Close reports a late failure.
constexpr size_t kFlushAt = 1 << 16;

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

QString SystemText(int code) { return UserErrorText(code); }

}  // namespace

bool GbkTextFile::Encode(QStringView text, std::string& out)
{
    QString withCrLf;
    withCrLf.reserve(text.size() + text.size() / 16);
    for (QChar c : text) {
        // Each newline gets a carriage return, even after an existing one: "a\r\n" becomes
        // "a\r\r\n".
        if (c == u'\n')
            withCrLf += u'\r';
        withCrLf += c;
    }
    // An unpaired surrogate would reach iconv as "?": refuse it here.
    for (qsizetype i = 0; i < withCrLf.size(); ++i) {
        const QChar c = withCrLf.at(i);
        if (c.isHighSurrogate() && i + 1 < withCrLf.size() && withCrLf.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    QByteArray utf8 = withCrLf.toUtf8();
    iconv_t raw = iconv_open("GBK", "UTF-8");
    if (raw == reinterpret_cast<iconv_t>(-1))
        return false;
    std::unique_ptr<void, IconvCloser> cd(raw);

    // GBK needs at most two bytes a character and UTF-8 at least one, so twice the UTF-8 size is
    // enough; the unused tail is cut off below.
    std::string result(static_cast<size_t>(utf8.size()) * 2 + 4, '\0');
    char* in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* outp = result.data();
    size_t outLeft = result.size();
    if (iconv(raw, &in, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1))
        return false;
    result.resize(result.size() - outLeft);
    // Appended only after the whole text converted, so a failure leaves out as it was.
    out += result;
    return true;
}

GbkTextFile::GbkTextFile() = default;

GbkTextFile::~GbkTextFile() { Close(); }

bool GbkTextFile::Create(const QString& path)
{
    Close();
    m_error.clear();
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_error = SystemText(errno);
        return false;
    }
    return true;
}

bool GbkTextFile::Attach(Sink sink)
{
    Close();
    m_error.clear();
    m_sink = std::move(sink);
    return true;
}

bool GbkTextFile::Write(QStringView text)
{
    if (!IsOpen()) {
        m_error = SystemText(EBADF);
        return false;
    }
    std::string bytes;
    if (!Encode(text, bytes)) {
        m_error = QCoreApplication::translate("platform", "GBK 编码无法表示这段文字中的字符：%1").arg(text.toString().left(80));
        return false;
    }
    return WriteEncoded(bytes);
}

bool GbkTextFile::WriteEncoded(std::string_view bytes)
{
    if (!IsOpen()) {
        m_error = SystemText(EBADF);
        return false;
    }
    // Keeps the buffer below 65536 bytes. With 65000 held, 600 more would make 65600, so the 65000
    // are flushed and the 600 start the next buffer.
    if (m_buffer.size() + bytes.size() < kFlushAt) {
        m_buffer += bytes;
        return true;
    }
    if (!Flush())
        return false;
    if (bytes.size() < kFlushAt) {
        m_buffer.assign(bytes);
        return true;
    }
    // A block this large skips the buffer; the flush above has already sent the earlier bytes,
    // which keeps the order.
    return WriteAll(bytes);
}

// Advances bytes past what was written, so after a failure the caller sees the unwritten rest. A
// sink takes the block whole: if it fails, nothing counts as written.
bool GbkTextFile::WriteAll(std::string_view& bytes)
{
    if (m_sink) {
        if (!m_sink(bytes, m_error))
            return false;
        bytes = {};
        return true;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = SystemText(n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool GbkTextFile::Flush()
{
    // A view into m_buffer, so the buffer must not change until WriteAll returns.
    std::string_view rest(m_buffer);
    const bool ok = WriteAll(rest);
    // Drop what reached the file; what did not stays for a later try.
    m_buffer.erase(0, m_buffer.size() - rest.size());
    return ok;
}

bool GbkTextFile::Close()
{
    if (!IsOpen())
        return true;
    bool ok = Flush();
    // The buffer is emptied even when the flush failed, so nothing carries over into the next
    // output.
    m_buffer.clear();
    if (m_sink) {
        m_sink = nullptr;
        return ok;
    }
    // An earlier flush error is kept rather than overwritten by one from close.
    if (::close(m_fd) != 0 && ok) {
        m_error = SystemText(errno);
        ok = false;
    }
    m_fd = -1;
    return ok;
}
