// SPDX-License-Identifier: MIT
#pragma once
// A pseudo-terminal standing in for a serial line: the code under test opens
// SlavePath() like a port, the test reads what arrives at the master side.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

class PtyPair {
public:
    PtyPair()
    {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        // Nobody holds the line open but the code under test.
        ::close(slave);
        m_slavePath = QString::fromLocal8Bit(name);
    }
    ~PtyPair() { CloseMaster(); }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    QString SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }

    // Hangs the line up: later writes at the slave side fail.
    void CloseMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    // Stalls the line as an adapter that sends nothing would: writes at the
    // slave side until the kernel takes no more, while nobody reads the
    // master. Later writes there find the buffer full. Returns the bytes
    // taken.
    qsizetype FillLine() const
    {
        const int fd = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open the slave side");
        termios raw{};
        ::tcgetattr(fd, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
        const QByteArray chunk(4096, 'x');
        qsizetype size = chunk.size();
        qsizetype taken = 0;
        while (taken < (qsizetype(1) << 24)) {
            const ssize_t n = ::write(fd, chunk.constData(), size);
            if (n > 0) {
                taken += n;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                break;
            // A large block may not fit where a small one still does.
            if (size > 1) {
                size /= 2;
                continue;
            }
            // The bytes pass through a work queue: room may come back briefly,
            // later on a loaded machine, so the line counts as full only once
            // no room came for a generous while.
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 300) <= 0)
                break;
            size = chunk.size();
        }
        ::close(fd);
        return taken;
    }

    // Reads whatever has arrived until nothing more comes for a moment: a
    // stalled line moves again. Returns the byte count.
    qsizetype Drain() const
    {
        qsizetype got = 0;
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 300) <= 0)
                return got;
            char buf[4096];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                return got;
            got += n;
        }
    }

    // The line settings as the opener left them.
    termios LineSettings() const
    {
        termios t{};
        if (::tcgetattr(m_master, &t) != 0)
            throw std::runtime_error("tcgetattr on the master failed");
        return t;
    }

    // Reads until `count` bytes have arrived or nothing more comes for a
    // generous while (the bytes pass through a kernel work queue).
    QByteArray Read(qsizetype count) const
    {
        QByteArray got;
        while (got.size() < count) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(m_master, buf, std::min<qsizetype>(sizeof buf, count - got.size()));
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }

    // Everything that arrives up to and including `marker`, which the test
    // sends last: shows exactly what went out before it.
    QByteArray ReadThrough(const QByteArray& marker) const
    {
        QByteArray got;
        while (!got.endsWith(marker)) {
            const QByteArray more = Read(1);
            if (more.isEmpty())
                break;
            got += more;
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_slavePath;
};
