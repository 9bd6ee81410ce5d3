#pragma once
// The byte layout of box frames: encoding one frame, and reading a whole data file into an index.
#include <QtGlobal>
#include <map>
#include <string>

#include "store/BoxKey.h"
#include "store/BoxValue.h"

struct BoxPendingFrame;

// The live frame of a key.
struct BoxEntry
{
    BoxValue value;
    quint64 offset = 0;
    quint32 length = 0;
    // The box's own bookkeeping: the latest write of this key still on its way to the file.
    BoxPendingFrame *pending = nullptr;
};

using BoxIndex = std::map<BoxKey, BoxEntry>;

// What reading a data file yields.
struct BoxContents
{
    BoxIndex index;
    quint64 validEnd = 0;    // end of the last whole frame
    quint64 valueFrames = 0; // value frames applied (dead = valueFrames - live)
    bool damaged = false;    // reading stopped at a damaged frame at validEnd
};

class BoxCodec
{
public:
    static constexpr size_t maxTextKeyBytes = 255;

    // Appends one frame (value nullptr: a deletion frame) to out and returns its length.
    // Throws StoreError for a key or value the format cannot hold.
    static quint32 appendFrame(std::string &out, const BoxKey &key, const BoxValue *value);

    // Checks that a key can be written.
    static void checkKey(const BoxKey &key);

    // Walks the frames of a data file; stops at the first damaged frame. Throws StoreError for
    // damage behind a good CRC (unknown key or value type, invalid UTF-8, a value overrunning
    // its frame).
    static BoxContents read(const char *data, size_t size);

    // zlib's CRC-32.
    static quint32 crc32(const char *data, size_t size);
    // Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
    // above U+10FFFF).
    static bool isValidUtf8(const char *data, size_t size);
};
