// SPDX-License-Identifier: MIT
// libFuzzer target: the picture index reader on any bytes.
#include "fuzz/fuzz_checks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!fuzzcheck::PictureIndexOne(data, size))
        std::abort();
    return 0;
}
