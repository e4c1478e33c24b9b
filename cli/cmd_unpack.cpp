// SPDX-License-Identifier: MIT
// unpack: the pictures of an exported raw file or of a flash image read
// back as the module shows them, one PNG each, to look at what was written.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "convert/bounded_read.h"
#include "convert/export_target.h"
#include "convert/file_path.h"
#include "convert/picture_index_reader.h"
#include "convert/picture_unpack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

struct UnpackArgs {
    Conversion settings;
    QString indexPath;
    bool flash = false;
    QString outputDir;
    QStringList files;
};

QString PngPath(const UnpackArgs& parsed, const IndexedPicture& picture)
{
    return QDir(parsed.outputDir).filePath(picture.id + QStringLiteral(".png"));
}

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const CliArgs& args, UnpackArgs& out)
{
    const CliCommand& command = args.Command();
    const CliStep stop = args.Walk(
        [&](const QString& a) {
            out.files << a;
            return CliStep();
        },
        [&](const QString& option, const QString& value) -> CliStep {
            if (IsCliConversionOption(option))
                return ParseCliConversionOption(command, option, value, out.settings);
            if (option == QLatin1String("index"))
                out.indexPath = value;
            else if (option == QLatin1String("flash"))
                out.flash = true;
            else
                out.outputDir = value;
            return std::nullopt;
        });
    if (stop)
        return *stop;
    if (!args.IsSet(QStringLiteral("depth")) && !args.IsSet(QStringLiteral("format")))
        return CliUsageError(command, QStringLiteral("--depth is required, or --format"));
    if (const CliStep conflict = CheckCliConversionOptions(args, out.settings))
        return *conflict;
    if (out.indexPath.isEmpty())
        return CliUsageError(command, QStringLiteral("no picture index given (--index INDEX.xml)"));
    if (out.outputDir.isEmpty())
        return CliUsageError(command, QStringLiteral("no output folder given (-o DIR)"));
    if (out.files.size() != 1)
        return CliUsageError(command, QStringLiteral("takes one FILE, not %1").arg(out.files.size()));
    return 0;
}

// The exit code of a refusal found before anything is written: a picture ID
// listed twice (the second PNG would replace the first), or a PNG that would
// replace the index or FILE. 0 when there is none.
int RefuseBeforeWriting(const UnpackArgs& parsed, const PictureIndex& index)
{
    QSet<QString> seen;
    const QStringList inputs = {parsed.indexPath, parsed.files.first()};
    const QStringList roles = {QStringLiteral("the picture index"), QStringLiteral("the FILE to unpack")};
    for (const IndexedPicture& picture : index.pictures) {
        if (seen.contains(picture.id))
            return CliFail(QStringLiteral("the picture index %1 lists the ID %2 more than once: each picture needs "
                                          "its own %2.png; no PNG was written")
                               .arg(parsed.indexPath, picture.id));
        seen.insert(picture.id);
        const QString png = PngPath(parsed, picture);
        if (const int input = InputAtName(inputs, png); input >= 0)
            return CliFail(QStringLiteral("will not write %1: it is %2 %3; no PNG was written")
                               .arg(png, roles.at(input), inputs.at(input)));
    }
    return 0;
}

int Run(const CliArgs& args)
{
    UnpackArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    PictureIndex index;
    QString error;
    if (!ReadPictureIndex(parsed.indexPath, index, error))
        return CliFail(QStringLiteral("cannot read the picture index %1: %2").arg(parsed.indexPath, error));
    const QString& path = parsed.files.first();
    // Pictures are read where the index puts them: a FIFO or a device, which
    // cannot seek, is read to its end first, under the bound lists have.
    QFile file(FileNameForQt(path));
    QByteArray streamed;
    QBuffer buffer(&streamed);
    QIODevice* input = &file;
    if (!QFileInfo(file.fileName()).isFile() && QFileInfo::exists(file.fileName())) {
        if (!ReadBoundedFile(path, kMaxListFileBytes, streamed, error))
            return CliFail(QStringLiteral("cannot read %1: %2").arg(path, error));
        input = &buffer;
    }
    if (!input->open(QIODevice::ReadOnly))
        return CliFail(QStringLiteral("cannot read %1: %2").arg(path, input->errorString()));
    if (const int code = RefuseBeforeWriting(parsed, index))
        return code;
    if (!QDir().mkpath(parsed.outputDir))
        return CliFail(QStringLiteral("cannot make the folder %1").arg(parsed.outputDir));

    // A flash image is indexed by module address, an export from its start.
    const uint64_t base = parsed.flash ? index.baseAddress : 0;
    for (const IndexedPicture& picture : index.pictures) {
        const UnpackOutcome outcome =
            UnpackModulePicture(*input, base + picture.offset, picture.width, picture.height, parsed.settings.format,
                                parsed.settings.options.byteOrder, PngPath(parsed, picture), error);
        if (outcome == UnpackOutcome::Failed)
            return CliFail(QStringLiteral("picture %1 (%2 x %3) in %4: %5")
                               .arg(picture.id, QString::number(picture.width), QString::number(picture.height), path,
                                    error));
        if (outcome == UnpackOutcome::Empty)
            args.Warn(QStringLiteral("picture %1 is 0 x 0 pixels; no PNG written").arg(picture.id));
    }
    return kExitOk;
}

std::vector<CliOption> Options()
{
    // The format and byte order FILE was written with: --depth (shown as
    // required, the usual way) or --format.
    std::vector<CliOption> options = {CliDepthOption(true), CliFormatOption()};
    for (CliOption& option : CliConversionOptions(true))
        if (option.names.first() == QLatin1String("byte-order"))
            options.push_back(std::move(option));
    for (CliOption& option : std::vector<CliOption>{
        {{QStringLiteral("index")},
         QStringLiteral("INDEX.xml"),
         QStringLiteral("the picture index that lists the pictures of FILE"),
         true},
        {{QStringLiteral("flash")},
         QString(),
         QStringLiteral("FILE is a flash image indexed by module address, as the simulated module\n"
                        "keeps it: pictures lie at BaseAddress + OffsetAddress, not at OffsetAddress")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("DIR"),
         QStringLiteral("the folder to write DIR/<ID>.png into (made when missing)"),
         true},
         })
        options.push_back(std::move(option));
    return options;
}

const bool registered = RegisterCliCommand(
    {"unpack",
     "write the pictures of an exported file or a flash image as PNG files, as the module shows them",
     Options(),
     QStringLiteral("FILE"),
     QStringLiteral("Writes one PNG per Image line of the index, each pixel expanded to 8 bits per channel\n"
                    "by bit replication. Each PNG is put in place once complete (a link at DIR/<ID>.png is\n"
                    "replaced, not followed); an index listing an ID twice is refused. Exit code 0 only\n"
                    "when every picture was written; a failure keeps the pictures written before it."),
     &Run});

}  // namespace
