#pragma once
// Starting inputs for the fuzz targets and the corpus run in the tests.
#include "tests/common/wave_bytes.h"

#include <QByteArray>
#include <vector>

namespace fuzzseeds {

inline std::vector<QByteArray> Waves()
{
    using namespace wavfix;
    const QByteArray s = Samples(301);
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
    return {
        "<?xml version=\"1.0\"?>\n<fonts><font type=\"1\" width=\"16px\" height=\"300\" file=\"a\\b.bin\"/>"
        "<g><font type=\"-1\" file=\"c.bin\"><font height=\"24\"/></font></g></fonts>",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r><font file=\"\xD7\xD6\xBF\xE2.bin\"/></r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r><font file=\"&e;\" type=\"&#49;\"/></r>",
        "<r><![CDATA[<font/>]]><!-- <font/> --><?pi font?><font file='x&amp;y'/></r>",
        "\xEF\xBB\xBF<r><font width=\" \t 12\"/></r>",
    };
}

}  // namespace fuzzseeds
