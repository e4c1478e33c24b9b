// SPDX-License-Identifier: MIT
// resize: the window's resize command for scripts: rewrites each picture in
// place at the given size.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "convert/file_path.h"
#include "cli/cli_strict.h"
#include "convert/resize.h"

#include <QFileInfo>
#include <cstdio>

namespace {

// Rewrites a list of pictures in place at one width and height, one after another. RunResize has
// Parse fill a ResizeArgs, then hands each picture to ResizeOne, which answers with an error text,
// empty on success. Nothing is touched until the arguments have passed Parse and, with the strict
// option, the check of the whole list. After that a failing picture does not stop the others;
// failures are counted and decide the exit code.
struct ResizeArgs {
    int width = 0;
    int height = 0;
    ResizeMode mode = ResizeMode::Crop;
    bool keepAspect = false;
    bool noTrash = false;
    bool strict = false;
    QStringList pictures;
};

// Writes out only on success, so a rejected text leaves the side as it was. With the limits the
// help gives, "800" yields 800, while "0", "2001" and "12.5" are refused.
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
int Parse(const CliArgs& args, ResizeArgs& out)
{
    const CliCommand& command = args.Command();
    // Kept as two flags rather than written straight to out.mode, so that giving both is noticed
    // in whichever order they come.
    bool crop = false, stretch = false;
    const CliStep stop = args.Walk(
        [&](const QString& a) {
            out.pictures << FileNameForQt(a);
            return CliStep();
        },
        [&](const QString& option, const QString& value) -> CliStep {
            if (option == QLatin1String("crop")) {
                crop = true;
            } else if (option == QLatin1String("stretch")) {
                stretch = true;
            } else if (option == QLatin1String("keep-aspect")) {
                out.keepAspect = true;
            } else if (option == QLatin1String("no-trash")) {
                out.noTrash = true;
            } else if (IsCliStrictOption(option)) {
                out.strict = true;
            } else {
                // Reached by elimination: whatever is not width counts as height. A new option
                // needs its own branch above, or its value would be parsed as the height.
                int& side = option == QLatin1String("width") ? out.width : out.height;
                if (!ParseSide(value.trimmed(), side))
                    return CliUsageError(command, QStringLiteral("%1 must be a whole number from %2 to %3")
                                                      .arg(CliOptionSpelling(option))
                                                      .arg(kMinResizeSide)
                                                      .arg(kMaxResizeSide));
            }
            return std::nullopt;
        });
    if (stop)
        return *stop;
    if (crop && stretch)
        return CliUsageError(command, QStringLiteral("--crop and --stretch exclude each other"));
    // 0 is the initial value and lies below the smallest side the help allows, so here it means
    // the option was not given.
    if (out.width == 0 || out.height == 0)
        return CliUsageError(command, QStringLiteral("--width and --height are required"));
    if (out.pictures.isEmpty())
        return CliUsageError(command, QStringLiteral("no picture given"));
    // With neither flag the mode is Crop, the default the help names.
    out.mode = stretch ? ResizeMode::Stretch : ResizeMode::Crop;
    return 0;
}

// Resizes one picture; the reason it was not, or empty.
QString ResizeOne(const ResizeArgs& parsed, const QString& picture)
{
    // Named by the user: it was never there (the window's "no longer").
    if (!QFileInfo::exists(picture) && !QFileInfo(picture).isSymLink())
        return QStringLiteral("no such file");
    if (parsed.noTrash) {
        const QString error = ResizePicture(picture, parsed.width, parsed.height, parsed.mode, parsed.keepAspect);
        if (error.isEmpty())
            std::printf("%s: resized; the original was not kept (--no-trash)\n", picture.toLocal8Bit().constData());
        return error;
    }
    const TrashedResize done = ResizePictureToTrash(picture, parsed.width, parsed.height, parsed.mode, parsed.keepAspect);
    // Tested before done.error: the added text makes the result non-empty, so the picture counts
    // as failed even if done.error is empty.
    if (done.noTrash)
        return done.error + QStringLiteral(" (no trash can keep the original here; --no-trash replaces it anyway)");
    if (done.error.isEmpty())
        std::printf("%s: resized; the original is in the trash as %s\n", picture.toLocal8Bit().constData(),
                    done.trashed.toLocal8Bit().constData());
    return done.error;
}

int RunResize(const CliArgs& args)
{
    ResizeArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    // Has to come before the loop: a nonzero code ends the command while every picture is still as
    // it was.
    if (parsed.strict)
        if (const int code = CliRefuseUnreadablePictures(parsed.pictures, args.Quiet()))
            return code;
    int failed = 0;
    // The list is taken as given, so a picture named twice is resized and counted twice. With
    // three pictures and the second missing, the first and third are still processed, and the run
    // ends with "1 of 3 pictures not resized".
    for (const QString& picture : parsed.pictures) {
        const QString error = ResizeOne(parsed, picture);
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

// Runs during static initialization, before main looks the command up. The limits in the help
// texts are typed out, so they must be changed together with kMinResizeSide and kMaxResizeSide.
// The operand text PICTURE... must stay non-empty, because main rejects operands for a command
// without one.
const bool registered = RegisterCliCommand(
    {"resize",
     "rewrite pictures in place at a new size",
     {
         {{QStringLiteral("width")}, QStringLiteral("W"), QStringLiteral("the new width in pixels, 1 to 2000"), true},
         {{QStringLiteral("height")}, QStringLiteral("H"), QStringLiteral("the new height in pixels, 1 to 2000"), true},
         {{QStringLiteral("crop")},
          {},
          QStringLiteral("keep the top-left part unscaled, white where the picture ends (default)")},
         {{QStringLiteral("stretch")}, {}, QStringLiteral("scale the picture to fill the new size")},
         {{QStringLiteral("keep-aspect")},
          {},
          QStringLiteral("with --stretch: scale the largest top-left part that has the new\n"
                         "proportions instead of distorting")},
         {{QStringLiteral("no-trash")},
          {},
          QStringLiteral("replace each picture without keeping its original; by default the original\n"
                         "goes to the desktop's trash first, and a picture where no trash can keep\n"
                         "it is left unchanged")},
         CliStrictOption(),
     },
     QStringLiteral("PICTURE..."),
     QStringLiteral("Each picture keeps its format (BMP, JPEG, PNG, GIF) and is replaced only once the new one is\n"
                    "completely written; a picture that fails is left as it was. Its original goes to the\n"
                    "trash ($XDG_DATA_HOME/Trash, or the trash of its own file system), where the file manager\n"
                    "can restore it; one line on stdout tells where each went."),
     &RunResize});

}  // namespace
