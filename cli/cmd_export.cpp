// SPDX-License-Identifier: MIT
// export-index, export-bin, export-header: the window's three export
// commands for scripts and firmware builds, writing the same bytes; and
// export, which writes any of the three from one decode of each picture.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_progress.h"
#include "convert/export_target.h"
#include "cli/cli_strict.h"
#include "convert/export_all.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"

#include <cstdio>
#include <functional>

namespace {

// Turns the arguments of four export subcommands into one ExportArgs and hands it to a writer
// function that produces the files. Parse fills it in a single walk and only then checks the
// options against each other, since they may come in any order. RunExport, for the single exports,
// and RunAll, for several files at once, add the checks on the outputs. Both end in RunParsed,
// which handles --strict, shows the progress and leaves the warnings and the exit code to Report.
struct ExportArgs {
    CliPictures given;
    QString output;
    bool strict = false;
    HeaderOptions header;
    // The header options given (by their names), checked once all are taken.
    QStringList headerOptions;
    ExportFiles files;  // export's --bin, --header, --index
};

// The declarations, the parser and the checks share these names. Objects in a file are initialized
// in the order they are defined, so these must stay above `registered`, whose initializer builds
// options from them.
const QString kStyle = QStringLiteral("style");
const QString kType = QStringLiteral("type");
const QString kSection = QStringLiteral("section");
const QString kAlign = QStringLiteral("align");

bool IsHeaderOption(const QString& option)
{
    return option == kStyle || option == kType || option == kSection || option == kAlign;
}

// Takes one header option's value; a bad value is a usage error.
CliStep ParseHeaderOption(const CliCommand& command, const QString& option, const QString& value, ExportArgs& out)
{
    // Records that the option was given, which its value cannot tell: --type uint8_t names the
    // default and still counts as a firmware option in the later checks.
    out.headerOptions << option;
    FirmwareHeaderOptions& firmware = out.header.firmware;
    if (option == kStyle) {
        if (value == QLatin1String("plain"))
            out.header.style = HeaderStyle::Plain;
        else if (value == QLatin1String("firmware"))
            out.header.style = HeaderStyle::Firmware;
        else
            return CliUsageError(command, QStringLiteral("--style takes plain or firmware, not %1").arg(value));
    } else if (option == kType) {
        const std::optional<HeaderWord> word = ParseHeaderWord(value);
        if (!word)
            return CliUsageError(command, QStringLiteral("--type takes %1, not %2")
                                              .arg(HeaderWordNames().join(QLatin1Char('|')), value));
        firmware.word = *word;
    } else if (option == kSection) {
        if (!IsHeaderSectionName(value))
            return CliUsageError(command, QStringLiteral("--section takes 1 to 128 letters, digits and . _ $ -, not %1")
                                              .arg(value));
        firmware.section = value;
    } else {
        bool ok = false;
        // A text that is no plain number, such as "16k", clears `ok`, and the test below refuses
        // it before the value is looked at.
        const qulonglong bytes = value.toULongLong(&ok);
        if (!ok || !IsHeaderAlignment(bytes))
            return CliUsageError(command, QStringLiteral("--align takes a power of two from 1 to %1, not %2")
                                              .arg(QString::number(kMaxHeaderAlign), value));
        // Narrowed only after the range check on the full 64-bit value: cut to 32 bits first,
        // 4294967297 would turn into 1 and pass as an alignment.
        firmware.align = static_cast<uint32_t>(bytes);
    }
    return std::nullopt;
}

// The header options that do not go together, once all are taken.
CliStep CheckHeaderOptions(const CliArgs& args, const ExportArgs& parsed)
{
    const CliCommand& command = args.Command();
    // Looks at which options were given, not at their values, and waits for the end of the walk:
    // --align 16 --style firmware is as good as the reverse order.
    const bool firmwareOnly = parsed.headerOptions.contains(kType) || parsed.headerOptions.contains(kSection) ||
                              parsed.headerOptions.contains(kAlign);
    if (firmwareOnly && parsed.header.style != HeaderStyle::Firmware)
        return CliUsageError(command, QStringLiteral("--type, --section and --align are for --style firmware only"));
    const HeaderWord word = parsed.header.firmware.word;
    const PixelFormat format = parsed.given.conversion.format;
    // Single bytes can hold a pixel of any format and keep the byte order a matter of choice, so
    // neither check below applies.
    if (word == HeaderWord::Uint8)
        return std::nullopt;
    if (!HeaderWordHolds(word, format)) {
        QStringList fit;
        // The formats for the message come from the same test that refused this one, so the text
        // follows the table when a format is added.
        for (const PixelFormatInfo& info : PixelFormats())
            if (HeaderWordHolds(word, info.format))
                fit << QString::fromLatin1(info.name);
        return CliUsageError(command, QStringLiteral("--type %1 is for formats of one %2-byte word a pixel (%3), not %4")
                                          .arg(HeaderWordName(word), QString::number(HeaderWordBytes(word)),
                                               fit.join(QStringLiteral(", ")), PixelFormatName(format)));
    }
    // Each pixel is one word value: the target's compiler sets its byte order.
    if (args.IsSet(QStringLiteral("byte-order")))
        return CliUsageError(command, QStringLiteral("--byte-order does not go with --type %1: each pixel is one "
                                                     "word value, in the target's own byte order")
                                          .arg(HeaderWordName(word)));
    return std::nullopt;
}

// 0 when the arguments are complete; otherwise the exit code already reported.
int Parse(const CliArgs& args, ExportArgs& out)
{
    const CliCommand& command = args.Command();
    // WalkCliPictures keeps the pictures, --list and the conversion options to itself; the rest
    // arrive here by their first name. The last branch is for -o, the one option not tested by
    // name, so a new option needs a branch above it.
    const CliStep stop = WalkCliPictures(args, out.given, [&](const QString& option, const QString& value) -> CliStep {
        if (IsCliStrictOption(option))
            out.strict = true;
        else if (IsHeaderOption(option))
            return ParseHeaderOption(command, option, value, out);
        else if (option == QLatin1String("bin"))
            out.files.binary = CliOutputPath(value);
        else if (option == QLatin1String("header"))
            out.files.header = CliOutputPath(value);
        else if (option == QLatin1String("index"))
            out.files.index = CliOutputPath(value);
        else
            out.output = CliOutputPath(value);
        return std::nullopt;
    });
    if (stop)
        return *stop;
    // Both checks need the final conversion and so follow the walk: --type uint32_t may stand
    // before the --format argb8888 that makes it valid.
    if (const CliStep conflict = CheckCliConversionOptions(args, out.given.conversion))
        return *conflict;
    if (const CliStep conflict = CheckHeaderOptions(args, out))
        return *conflict;
    return 0;
}

// What an export reports once it has run: the unreadable pictures as
// warnings, a failure in words; the exit code.
int Report(const ExportResult& result, const ExportArgs& parsed, const CliArgs& args)
{
    QStringList unreadable;
    // The result names pictures by their position in the list the writer was given, so `paths`
    // must not be changed between the export and this report.
    for (int index : result.unreadable)
        unreadable << parsed.given.paths.at(index);
    // Comes before the test for failure, so the unreadable pictures are named even when the export
    // then failed for another reason.
    CliWarnUnreadable(unreadable, static_cast<int>(parsed.given.paths.size()),
                      QStringLiteral("cannot read %1; exported as 0 x 0"), QStringLiteral("pictures"), args.Quiet());
    // A file that cannot be written and an output that is also an input come with a path to name;
    // other failures are told by their error text alone.
    if (!result.ok) {
        if (result.failure == ExportFailure::File)
            return CliFail(QStringLiteral("cannot write %1: %2").arg(result.path, result.error));
        if (result.failure == ExportFailure::OutputIsInput)
            return CliFail(QStringLiteral("will not write %1: it is one of the pictures to export; nothing was written")
                               .arg(result.path));
        return CliFail(result.error);
    }
    return kExitOk;
}

// A refusal of an output that is one of the --list files; 0 when none is.
int RefuseListAsOutput(const ExportArgs& parsed, const QString& output)
{
    // The result is a position in the list, so 0 is a match: with --list a.txt -o a.txt the first
    // list file is hit at 0. Only a negative value means that none is.
    if (const int list = InputNamedByOutput(parsed.given.lists, output); list >= 0)
        return CliFail(QStringLiteral("will not write %1: it is the list file %2; nothing was written")
                           .arg(output, parsed.given.lists.at(list)));
    return 0;
}

using Writer = std::function<ExportResult(const ExportArgs& parsed, const ExportProgress& progress)>;

// Runs a parsed export with progress on stderr; the exit code.
int RunParsed(const ExportArgs& parsed, const CliArgs& args, const Writer& writer)
{
    // Adds a decoding pass over all pictures before the writer is called, which is how an
    // unreadable one can be refused with no output begun. Without --strict this pass is skipped
    // and the writer reports such pictures itself.
    if (parsed.strict)
        if (const int code = CliRefuseUnreadablePictures(parsed.given.paths, args.Quiet()))
            return code;
    CCliProgress progress(QString::fromLatin1(args.Command().name), args.Quiet());
    const ExportResult result = writer(parsed, [&progress](int done, int total) {
        // With 3 of 8 done this gives 37. An empty total counts as complete, which also avoids a
        // division by zero.
        progress.Set(total > 0 ? done * 100 / total : 100);
    });
    // Ends the bar's line first, because Report prints straight to stderr and its first warning
    // would otherwise run on behind the bar.
    progress.Finish();
    return Report(result, parsed, args);
}

// One of the single exports, writing -o OUT.
int RunExport(const Writer& writer, const CliArgs& args)
{
    ExportArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    // The required mark on -o only takes its brackets off in the usage line; that it was left out
    // is noticed here.
    if (parsed.output.isEmpty())
        return CliUsageError(args.Command(), QStringLiteral("no output file given (-o OUT)"));
    // Must come before RunParsed: once the writer runs, a list file given as the output could be
    // replaced.
    if (const int code = RefuseListAsOutput(parsed, parsed.output))
        return code;
    return RunParsed(parsed, args, writer);
}

// export: each of --bin, --header, --index that is given.
int RunAll(const CliArgs& args)
{
    ExportArgs parsed;
    if (const int code = Parse(args, parsed))
        return code;
    // WriteExports gets its header options through `files`, while Parse collects them in `header`.
    // Without this copy --style, --type, --section and --align would be accepted and have no
    // effect.
    parsed.files.headerOptions = parsed.header;
    const CliCommand& command = args.Command();
    const ExportFiles& files = parsed.files;
    const std::pair<const char*, QString> outputs[] = {
        {"--bin", files.binary}, {"--header", files.header}, {"--index", files.index}};
    if (files.binary.isEmpty() && files.header.isEmpty() && files.index.isEmpty())
        return CliUsageError(command, QStringLiteral("no file to write given (--bin, --header or --index)"));
    // Refused instead of ignored: without a C header to write, these options would change nothing
    // in the output.
    if (!parsed.headerOptions.isEmpty() && files.header.isEmpty())
        return CliUsageError(command, QStringLiteral("--style, --type, --section and --align need --header"));
    // Starting k after i compares each pair once: --bin with --header, --bin with --index,
    // --header with --index.
    for (size_t i = 0; i < std::size(outputs); ++i)
        for (size_t k = i + 1; k < std::size(outputs); ++k) {
            const QString& a = outputs[i].second;
            const QString& b = outputs[k].second;
            // Equal full paths catch two spellings of one file, such as out.bin and /w/out.bin
            // when run in /w. The second test treats `a` as a list of one input, so a match is
            // position 0.
            if (!a.isEmpty() && !b.isEmpty() && (CliFullPath(a) == CliFullPath(b) || InputNamedByOutput({a}, b) == 0))
                return CliUsageError(command, QStringLiteral("%1 and %2 name the same file %3")
                                                  .arg(QLatin1String(outputs[i].first), QLatin1String(outputs[k].first), b));
        }
    // All outputs are checked before anything is written, so a clash on the last one leaves no
    // earlier file behind.
    for (const auto& output : outputs)
        if (!output.second.isEmpty())
            if (const int code = RefuseListAsOutput(parsed, output.second))
                return code;
    return RunParsed(parsed, args, [](const ExportArgs& p, const ExportProgress& progress) {
        return WriteExports(p.given.paths, p.given.conversion, p.files, progress);
    });
}

// --style, --type, --section, --align.
std::vector<CliOption> HeaderOptionsDeclared()
{
    return {
        {{kStyle},
         QStringLiteral("plain|firmware"),
         QStringLiteral("plain (the default): arrays image0, image1, ... column by column;\n"
                        "firmware: for firmware as it stands: each picture an array named after its file,\n"
                        "row by row from the top, with macros NAME_WIDTH, NAME_HEIGHT, NAME_FORMAT,\n"
                        "and a table of all pictures in list order")},
        {{kType},
         QStringLiteral("uint8_t|uint16_t|uint32_t"),
         QStringLiteral("firmware style: the arrays' element type (default uint8_t); uint16_t for the\n"
                        "formats of one 2-byte word a pixel, uint32_t for argb8888, each pixel one value\n"
                        "in the target's own byte order (so not with --byte-order)")},
        {{kSection}, QStringLiteral("NAME"), QStringLiteral("firmware style: put the arrays in the linker section NAME")},
        {{kAlign},
         QStringLiteral("N"),
         QStringLiteral("firmware style: align the arrays to N bytes (a power of two up to %1)")
             .arg(QString::number(kMaxHeaderAlign))},
    };
}

// The options of an export: the files it writes (`outputs`) among those
// every export takes; the pixel exports also take the conversion options,
// the index (which lists sizes only) those that turn the pictures.
std::vector<CliOption> ExportOptions(std::vector<CliOption> outputs, bool pixels, bool header)
{
    // The order of this list is the order in the usage line and in the help. The depth is not
    // marked as required, since exports have a default one.
    std::vector<CliOption> options = {CliDepthOption(false), CliFormatOption()};
    for (CliOption& option : outputs)
        options.push_back(std::move(option));
    options.push_back(CliListOption());
    // The chosen list is a temporary that lives until the loop ends, so its options can be moved
    // out instead of copied.
    for (CliOption& option : pixels ? CliConversionOptions(true) : CliGeometryOptions())
        options.push_back(std::move(option));
    if (header)
        for (CliOption& option : HeaderOptionsDeclared())
            options.push_back(std::move(option));
    options.push_back(CliStrictOption());
    return options;
}

// -o OUT, of each single export.
std::vector<CliOption> SingleOutput()
{
    // "o" stands first because the usage line shows the first name. The closing `true` marks the
    // option as required, so it appears there as -o OUT without brackets.
    return {{{QStringLiteral("o"), QStringLiteral("output")},
             QStringLiteral("OUT"),
             QStringLiteral("the file to write (an existing one is replaced once the new one is complete);\n"
                            "- or a descriptor's name (/dev/stdout, /dev/fd/N) writes there, from where it stands"),
             true}};
}

// export's three files instead of -o.
std::vector<CliOption> AllOutputs()
{
    // The leading line break puts this on a help line of its own, which CliUsage indents to the
    // column of the descriptions.
    const QString replaced = QStringLiteral("\n(an existing one is replaced once all files are complete)");
    // None is marked as required, because any one of them is enough; RunAll refuses a command line
    // that has none.
    return {
        {{QStringLiteral("bin")}, QStringLiteral("FILE"), QStringLiteral("write the pictures as export-bin does") + replaced},
        {{QStringLiteral("header")}, QStringLiteral("FILE"), QStringLiteral("write the C header as export-header does") + replaced},
        {{QStringLiteral("index")}, QStringLiteral("FILE"), QStringLiteral("write the picture index as export-index does") + replaced},
    };
}

// A single export writing `writer`'s file.
Writer Single(ExportWriter writer)
{
    // Captured by value, since the returned function is called after Single has returned and its
    // parameter is gone.
    return [writer](const ExportArgs& p, const ExportProgress& progress) {
        return writer(p.given.paths, p.given.conversion, p.output, progress);
    };
}

// CliCommand::run is a plain function pointer and cannot hold a writer, so each command needs a
// named function that picks its own.
int RunIndex(const CliArgs& args) { return RunExport(Single(&WritePictureIndex), args); }
int RunBin(const CliArgs& args) { return RunExport(Single(&WriteRawBinary), args); }
int RunHeader(const CliArgs& args)
{
    // Single does not fit here: WriteHeader also takes the header options, which the other two
    // writers have no use for.
    return RunExport(
        [](const ExportArgs& p, const ExportProgress& progress) {
            return WriteHeader(p.given.paths, p.given.conversion, p.header, p.output, progress);
        },
        args);
}

// In brackets because the pictures may all come from --list. Like the option names, it has to be
// defined before `registered`, which uses it.
const QString kPictures = QStringLiteral("[PICTURE...]");

// The two flags of ExportOptions stand for pixel options and header options. The && chain
// registers the commands from left to right, and one that returns false would keep those after it
// from being registered.
const bool registered =
    RegisterCliCommand({"export-index", "write the picture index (XML) of a list of pictures",
                        ExportOptions(SingleOutput(), false, false), kPictures, {}, &RunIndex}) &&
    RegisterCliCommand({"export-bin", "write a list of pictures converted for the module, back to back",
                        ExportOptions(SingleOutput(), true, false), kPictures, {}, &RunBin}) &&
    RegisterCliCommand({"export-header", "write a list of pictures as C arrays, column by column or for firmware",
                        ExportOptions(SingleOutput(), true, true), kPictures, {}, &RunHeader}) &&
    RegisterCliCommand({"export", "write the raw pictures, the C header and the index in one go",
                        ExportOptions(AllOutputs(), true, true), kPictures,
                        QStringLiteral("Writes any of --bin, --header and --index (at least one) from one decode of "
                                       "each picture,\nwith the bytes export-bin, export-header and export-index write."),
                        &RunAll});

}  // namespace
