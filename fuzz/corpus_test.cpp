// SPDX-License-Identifier: MIT
// A short run of the fuzz targets' checks in the test suite: their seeds,
// every truncation of them and every single-byte change of a few kinds.
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_seeds.h"

#include <gtest/gtest.h>

namespace {

// A replacement byte of '\x01' stands for the seed's own byte with its top bit flipped.
template <typename Check>
void RunMutations(const std::vector<QByteArray>& seeds, const QByteArray& replacements, Check check)
{
    for (size_t s = 0; s < seeds.size(); ++s) {
        const QByteArray& seed = seeds[s];
        for (int n = 0; n <= seed.size(); ++n)
            ASSERT_TRUE(check(reinterpret_cast<const uint8_t*>(seed.constData()), size_t(n))) << "seed " << s << " cut " << n;
        for (int i = 0; i < seed.size(); ++i) {
            for (char r : replacements) {
                QByteArray m = seed;
                m[i] = r == '\x01' ? char(m[i] ^ 0x80) : r;
                ASSERT_TRUE(check(reinterpret_cast<const uint8_t*>(m.constData()), size_t(m.size())))
                    << "seed " << s << " byte " << i;
            }
        }
    }
}

TEST(WaveCorpus, SeedsTruncationsAndByteChanges)
{
    RunMutations(fuzzseeds::Waves(), QByteArray("\x00\xFF\x01", 3), fuzzcheck::WaveOne);
}

// Markup bytes matter most to the configuration reader.
TEST(FontCorpus, SeedsTruncationsAndByteChanges)
{
    RunMutations(fuzzseeds::FontConfigs(), QByteArray("<>\"&\\/\x00\xFF", 8), fuzzcheck::FontConfigOne);
}

// Numbers and markup matter most to the index reader.
TEST(PictureIndexCorpus, SeedsTruncationsAndByteChanges)
{
    RunMutations(fuzzseeds::PictureIndexes(), QByteArray("<>\"'&#0X\x00\xFF", 10), fuzzcheck::PictureIndexOne);
}

}  // namespace
