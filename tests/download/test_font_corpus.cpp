// A short run of the font configuration fuzz target's checks: the seeds,
// every truncation of them and every single-byte change to markup bytes.
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_seeds.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCorpus, SeedsTruncationsAndByteChanges)
{
    const QByteArray replacements("<>\"&\\/\x00\xFF", 8);
    const std::vector<QByteArray> seeds = fuzzseeds::FontConfigs();
    for (size_t s = 0; s < seeds.size(); ++s) {
        const QByteArray& seed = seeds[s];
        for (int n = 0; n <= seed.size(); ++n)
            ASSERT_TRUE(fuzzcheck::FontConfigOne(reinterpret_cast<const uint8_t*>(seed.constData()), size_t(n)))
                << "seed " << s << " cut " << n;
        for (int i = 0; i < seed.size(); ++i) {
            for (char r : replacements) {
                QByteArray m = seed;
                m[i] = r;
                ASSERT_TRUE(fuzzcheck::FontConfigOne(reinterpret_cast<const uint8_t*>(m.constData()), size_t(m.size())))
                    << "seed " << s << " byte " << i;
            }
        }
    }
}

}  // namespace
