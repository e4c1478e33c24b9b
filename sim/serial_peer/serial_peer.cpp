// SPDX-License-Identifier: MIT
// lumiq-sim-serial: the display module's end of a serial line, for trying the
// display control without hardware. Opens a pseudo-terminal, prints the path
// to open as the port, then prints every show-picture frame that arrives and,
// given the flash image and picture index of a simulated download, writes the
// picture the module would now show to a PNG file.
#include "sim/serial_peer/flash_pictures.h"
#include "sim/serial_peer/frame_reader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Runs as one loop around the master side of the terminal: poll, report the line settings if they
// changed, read, feed the bytes to the frame reader. The reader's two callbacks do the printing,
// and the frame callback also counts towards the frame limit and saves the picture. Options are
// checked and the picture index is loaded before the terminal is opened, so a bad command line
// leaves no link behind. A signal, the frame limit or an error on the line ends the loop, and then
// the link is removed.
const char kUsage[] =
    "Usage: lumiq-sim-serial [--link PATH] [--count N] [--flash FILE --index FILE [--depth 16|24] --png FILE]\n"
    "  Prints the pseudo-terminal to use as the serial port, then one line per frame received.\n"
    "  --link PATH   also make PATH a symbolic link to the pseudo-terminal\n"
    "  --count N     end after N frames\n"
    "  --flash FILE  flash image of the simulated USB module (LUMIQ_SIM_FLASH)\n"
    "  --index FILE  picture index file saved after that download\n"
    "  --depth D     colour depth of that download (default: from the index)\n"
    "  --png FILE    written with the shown picture after every frame\n";

// The handler does no more than set this flag, because little else may be done inside a signal
// handler; the main loop tests it before each poll.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    QString link, flash, index, png;
    int depth = 0;  // bytes per pixel, 0 = from the index
    // Negative means no limit; 0 ends the program before the first poll.
    long count = -1;
};

// Fills o from option and value pairs; false means that the caller should print the usage and exit
// with 2. --help prints it to stdout and ends the process right here.
bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        // Past this point an option needs a value, so an option standing last on the command line
        // is an error.
        if (i + 1 >= argc)
            return false;
        const QString v = QString::fromLocal8Bit(argv[++i]);
        // Stays true except when the --count value is not a number; the other options are matched
        // as text.
        bool ok = true;
        if (a == QLatin1String("--link"))
            o.link = v;
        else if (a == QLatin1String("--flash"))
            o.flash = v;
        else if (a == QLatin1String("--index"))
            o.index = v;
        else if (a == QLatin1String("--png"))
            o.png = v;
        else if (a == QLatin1String("--count"))
            o.count = v.toLong(&ok);
        else if (a == QLatin1String("--depth") && (v == QLatin1String("16") || v == QLatin1String("24")))
            o.depth = v == QLatin1String("16") ? 2 : 3;
        else
            return false;
        if (!ok)
            return false;
    }
    // A picture needs all three of image, index and output.
    const int given = !o.flash.isEmpty() + !o.index.isEmpty() + !o.png.isEmpty();
    // One or two of the three would leave a picture that can't be decoded or has nowhere to go.
    // --depth is not counted, so it is accepted alone and then has no effect.
    return given == 0 || given == 3;
}

// Upper-case pairs with a space between them: the bytes 0x0A 0xFF become "0A FF".
QString Hex(const uint8_t* b, size_t n)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b), qsizetype(n)).toHex(' ').toUpper());
}

// The flush matters when stdout is a pipe: it would otherwise be buffered in blocks, and a script
// waiting for the port path would not see it.
void Print(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// termios speeds are B constants rather than plain numbers, hence the table. A speed that is not
// in it is shown as 0.
int BaudOf(speed_t s)
{
    const std::pair<speed_t, int> rates[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},    {B9600, 9600},
                                             {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    for (const auto& [speed, baud] : rates)
        if (speed == s)
            return baud;
    return 0;
}

// "9600 8N1 raw": how the other end has set up the line.
QString DescribeLine(const termios& t)
{
    // The size is a field of several bits, so it has to be masked with CSIZE and compared as a
    // whole; CS5 is what remains at the end.
    const int bits = (t.c_cflag & CSIZE) == CS8 ? 8 : (t.c_cflag & CSIZE) == CS7 ? 7 : (t.c_cflag & CSIZE) == CS6 ? 6 : 5;
    // With CMSPAR set, PARODD selects mark or space parity instead of odd or even.
    const char parity = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & CMSPAR) ? ((t.c_cflag & PARODD) ? 'M' : 'S')
                                                                           : ((t.c_cflag & PARODD) ? 'O' : 'E');
    // Judged by output processing, line editing, echo and signal keys; other flags do not change
    // the word.
    const bool raw = !(t.c_oflag & OPOST) && !(t.c_lflag & (ICANON | ECHO | ISIG));
    QString flow;
    if (t.c_cflag & CRTSCTS)
        flow += QStringLiteral(" rts/cts");
    if (t.c_iflag & (IXON | IXOFF))
        flow += QStringLiteral(" xon/xoff");
    // The flow texts bring their own leading space, so nothing trails after "raw" when there is no
    // flow control. With RTS/CTS the line ends in "raw rts/cts".
    return QStringLiteral("line %1 %2%3%4 %5%6")
        .arg(BaudOf(cfgetospeed(&t)))
        .arg(bits)
        .arg(QLatin1Char(parity))
        .arg((t.c_cflag & CSTOPB) ? 2 : 1)
        .arg(raw ? QStringLiteral("raw") : QStringLiteral("cooked"), flow);
}

}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    FlashPictureIndex index;
    if (!opt.index.isEmpty()) {
        QString error;
        if (!ReadFlashPictureIndex(opt.index, index, error)) {
            std::fprintf(stderr, "lumiq-sim-serial: %s: %s\n", opt.index.toLocal8Bit().constData(), error.toLocal8Bit().constData());
            return 1;
        }
        // A depth given on the command line wins; the index is asked only when there is none, and
        // 0 from it means it could not tell.
        if (opt.depth == 0)
            opt.depth = InferBytesPerPixel(index);
        if (opt.depth == 0) {
            std::fprintf(stderr, "lumiq-sim-serial: the index does not tell the colour depth; give --depth\n");
            return 2;
        }
    }

    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "lumiq-sim-serial: openpty: %s\n", std::strerror(errno));
        return 1;
    }
    // Our own hold on the line keeps the master readable while the program
    // under test closes and reopens the port.
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);

    if (!opt.link.isEmpty()) {
        // symlink fails if the name exists, so a link left by an earlier run has to go first.
        const QByteArray link = QFile::encodeName(opt.link);
        ::unlink(link.constData());
        if (::symlink(name, link.constData()) != 0) {
            std::fprintf(stderr, "lumiq-sim-serial: %s: %s\n", link.constData(), std::strerror(errno));
            return 1;
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGHUP, OnSignal);
    // Printed after the link is made and the handlers are set, so whoever waits for this line can
    // use the link at once and stop the program in an orderly way.
    Print(QString::fromLocal8Bit(name));

    long frames = 0;
    CFrameReader reader(
        [&](const uint8_t* f, int number) {
            // Counted before the picture is tried, so a frame whose picture can't be decoded or
            // written still counts towards --count.
            ++frames;
            QString line = QStringLiteral("frame %1: show picture %2").arg(Hex(f, CFrameReader::kFrameBytes)).arg(number);
            if (!opt.png.isEmpty()) {
                QString error;
                const QImage img = DecodeFlashPicture(opt.flash, index, number, opt.depth, error);
                // A picture failure is added to the frame's line and the program carries on.
                if (img.isNull())
                    line += QStringLiteral(" (%1)").arg(error);
                else if (!img.save(opt.png, "PNG"))
                    line += QStringLiteral(" (cannot write %1)").arg(opt.png);
                else
                    line += QStringLiteral(" -> %1 (%2x%3)").arg(opt.png).arg(img.width()).arg(img.height());
            }
            Print(line);
        },
        [](const uint8_t* b, size_t n) { Print(QStringLiteral("noise %1").arg(Hex(b, n))); });

    QString lastLine;
    int rc = 0;
    while (!g_stop && (opt.count < 0 || frames < opt.count)) {
        // The half-second limit lets the loop look at the line settings while no data comes, and
        // notice a signal that arrived just before poll began to wait.
        pollfd p{master, POLLIN, 0};
        const int r = ::poll(&p, 1, 500);
        // A signal interrupts poll; going back to the loop condition is what tests g_stop.
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            rc = 1;
            break;
        }
        termios now{};
        // On Linux the master reports the settings of the slave side, which is how the other
        // program's setup becomes visible here.
        if (::tcgetattr(master, &now) == 0) {
            const QString line = DescribeLine(now);
            // lastLine starts empty, so the first pass prints the settings too.
            if (line != lastLine)
                Print(line);
            lastLine = line;
        }
        // Nothing arrived; a read now would block and hold up the checks above.
        if (r == 0)
            continue;
        uint8_t buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            rc = 1;
            break;
        }
        reader.Feed(buf, size_t(n));
    }
    if (!opt.link.isEmpty())
        ::unlink(QFile::encodeName(opt.link).constData());
    ::close(slave);
    ::close(master);
    return rc;
}
