// SPDX-License-Identifier: MIT
#pragma once
// Starting inputs for the fuzz targets and the corpus run in the tests.
#include "tests/common/wave_bytes.h"

#include <QByteArray>
#include <vector>

namespace fuzzseeds {

// Builds one list of small inputs for each reader. The corpus writer and the test suite call the
// same functions, so both start from the same bytes. The tests check every cut and several changes
// of every byte, so short seeds keep that run quick.
inline std::vector<QByteArray> Waves()
{
    using namespace wavfix;
    const QByteArray s = Samples(301);
    // Chunk order and number vary: two data chunks in a row after a LIST chunk of odd length, and
    // samples lying ahead of the format.
    return {
        Canonical(2, 44100, 16, Samples(64)),
        Canonical(1, 8000, 8, "abc"),
        Riff({{"fmt ", Format(1, 8000, 8, 1, Le16(0))}, {"LIST", "INFOabc"}, {"data", s}, {"data", "xy"}}),
        Riff({{"fmt ", Format(2, 96000, 24, 0xFFFE, ExtensibleTail(24, 1))}, {"data", s}}),
        Riff({{"fmt ", Format(2, 96000, 32, 0xFFFE, ExtensibleTail(32, 3))}, {"data", s}}),
        Riff({{"data", s}, {"fmt ", Format(1, 11025, 8)}}),
        Riff({{"fmt ", Format(1, 8000, 8)}, {"data", s, 0xFFFFFFFFu}}),
        Riff({{"fmt ", Format(1, 8000, 8)}, {"junk", "abc", 0x7FFFFFFFu}, {"data", s}}, 0xFFFFFFFFu),
    };
}

inline std::vector<QByteArray> FontConfigs()
{
    // A hex escape takes in every hex digit that follows it; here the dot after \xE2 ends it. A
    // letter from a to f there would need a split literal.
    return {
        "<?xml version=\"1.0\"?>\n<fonts><font type=\"1\" width=\"16px\" height=\"300\" file=\"a\\b.bin\"/>"
        "<g><font type=\"-1\" file=\"c.bin\"><font height=\"24\"/></font></g></fonts>",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r><font file=\"\xD7\xD6\xBF\xE2.bin\"/></r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r><font file=\"&e;\" type=\"&#49;\"/></r>",
        "<r><![CDATA[<font/>]]><!-- <font/> --><?pi font?><font file='x&amp;y'/></r>",
        "\xEF\xBB\xBF<r><font width=\" \t 12\"/></r>",
    };
}

inline std::vector<QByteArray> PictureIndexes()
{
    // The last seed puts both the base address and an ID at the largest 32-bit value, and nests
    // one Image in another.
    return {
        "<Images BaseAddress=\"0X00B00000\">\r\n"
        "<Image ID=\"0\" RelativePath=\"a&amp;b.png\" Width=\"100\" Height=\"50\" OffsetAddress=\"0X00000000\"/>\r\n"
        "<Image ID=\"1\" RelativePath=\"\xCD\xBC.bmp\" Width=\"0\" Height=\"0\" OffsetAddress=\"0X00002710\"/>\r\n"
        "</Images>",
        "<!DOCTYPE Images [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><Images BaseAddress=\"0xb00000\">"
        "<Image ID=\"&e;\" Width=\"1\" Height=\"1\" OffsetAddress=\"0x0\"/></Images>",
        "<Images BaseAddress='0XFFFFFFFF'><!-- <Image/> --><Image ID='4294967295' Width='&#49;' Height='2' "
        "OffsetAddress='0X1'><Image ID='9'/></Image></Images>",
    };
}

}  // namespace fuzzseeds
