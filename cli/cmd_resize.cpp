// resize: the window's resize command for scripts: rewrites each picture in
// place at the given size.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "convert/resize.h"

#include <cstdio>

namespace {

extern const CliCommand kResize;

struct ResizeArgs {
    int width = 0;
    int height = 0;
    ResizeMode mode = ResizeMode::Crop;
    bool keepAspect = false;
    QStringList pictures;
};

bool ParseSide(const QString& text, int& out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < kMinResizeSide || value > kMaxResizeSide)
        return false;
    out = value;
    return true;
}

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const QStringList& args, ResizeArgs& out)
{
    bool crop = false, stretch = false;
    const QStringList valueOptions{QStringLiteral("--width"), QStringLiteral("--height")};
    const QStringList flagOptions{QStringLiteral("--crop"), QStringLiteral("--stretch"), QStringLiteral("--keep-aspect")};
    const CliStep stop = ScanCliArgs(
        kResize, args, valueOptions, [&](const QString& a) { out.pictures << a; },
        [&](const QString& a, const QString& value) -> CliStep {
            if (a == QLatin1String("--crop")) {
                crop = true;
            } else if (a == QLatin1String("--stretch")) {
                stretch = true;
            } else if (a == QLatin1String("--keep-aspect")) {
                out.keepAspect = true;
            } else {
                int& side = a == QLatin1String("--width") ? out.width : out.height;
                if (!ParseSide(value.trimmed(), side))
                    return CliUsageError(kResize, QStringLiteral("%1 must be a whole number from %2 to %3")
                                                      .arg(a).arg(kMinResizeSide).arg(kMaxResizeSide));
            }
            return std::nullopt;
        },
        flagOptions);
    if (stop)
        return *stop;
    if (crop && stretch)
        return CliUsageError(kResize, QStringLiteral("--crop and --stretch exclude each other"));
    if (out.width == 0 || out.height == 0)
        return CliUsageError(kResize, QStringLiteral("--width and --height are required"));
    if (out.pictures.isEmpty())
        return CliUsageError(kResize, QStringLiteral("no picture given"));
    out.mode = stretch ? ResizeMode::Stretch : ResizeMode::Crop;
    return 0;
}

int RunResize(const QStringList& args)
{
    ResizeArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    int failed = 0;
    for (const QString& picture : parsed.pictures) {
        const QString error = ResizePicture(picture, parsed.width, parsed.height, parsed.mode, parsed.keepAspect);
        if (!error.isEmpty()) {
            ++failed;
            std::fprintf(stderr, "lumiq-cli: %s: %s; left unchanged\n", picture.toLocal8Bit().constData(),
                         error.toLocal8Bit().constData());
        }
    }
    if (failed)
        return CliFail(QStringLiteral("%1 of %2 pictures not resized").arg(failed).arg(parsed.pictures.size()));
    return kExitOk;
}

const CliCommand kResize{
    "resize", "rewrite pictures in place at a new size",
    "lumiq-cli resize --width W --height H [--stretch|--crop] [--keep-aspect] PICTURE...\n"
    "  --width W, --height H  the new size in pixels, 1 to 2000 each\n"
    "  --crop                 keep the top-left part unscaled, white where the picture ends (default)\n"
    "  --stretch              scale the picture to fill the new size\n"
    "  --keep-aspect          with --stretch: scale the largest top-left part that has the new\n"
    "                         proportions instead of distorting\n"
    "Each picture keeps its format (BMP, JPEG, PNG, GIF) and is replaced only once the new one is\n"
    "completely written; a picture that fails is left as it was.",
    &RunResize};

const bool registered = RegisterCliCommand(kResize);

}  // namespace
