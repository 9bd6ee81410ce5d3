// Feeds arbitrary bytes to the box reader as a whole data file (the frame CRC check is off in
// the fuzzing build, so the fuzzer gets past it). Every value that reads must encode again, and
// its frame must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "store/BoxCodec.h"
#include "store/StoreError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    BoxContents contents;
    try {
        contents = BoxCodec::read(reinterpret_cast<const char *>(data), size);
    } catch (const StoreError &) {
        return 0; // damage behind a good CRC: the opening fails with a message
    }
    if (contents.validEnd > size || contents.valueFrames < contents.index.size())
        __builtin_trap();
    for (const auto &[key, entry] : contents.index) {
        if (entry.offset + entry.length > contents.validEnd)
            __builtin_trap();
        std::string once;
        BoxCodec::appendFrame(once, key, &entry.value);
        const BoxContents again = BoxCodec::read(once.data(), once.size());
        if (again.damaged || again.index.size() != 1)
            __builtin_trap();
        std::string twice;
        BoxCodec::appendFrame(twice, again.index.begin()->first, &again.index.begin()->second.value);
        if (once != twice)
            __builtin_trap();
        (void)entry.value.toJson();
    }
    return 0;
}
