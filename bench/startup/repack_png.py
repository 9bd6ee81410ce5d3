#!/usr/bin/env python3
"""Writes a PNG again with the same pixels and chunks, filtered so that decoding it is cheap.

    repack_png.py IN.png OUT.png [none|adaptive]

The pictures of a start's first frame are decoded on every start. Most encoders pick the Paeth
or Average filter for photographs, which libpng undoes byte by byte; "none" (every row
unfiltered) decodes fastest and, for the blurred onboarding pictures, even compresses best.
"adaptive" picks per row the smallest of none / sub / up, which suits the small splash pictures.
Only 8-bit, non-interlaced RGB and RGBA files are handled: the start's pictures are all of
that kind. Check the result with the same decoder before committing it (QImage equality).
"""
import struct
import sys
import zlib


def chunks_of(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit('not a PNG file')
    at, found = 8, []
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        found.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    return found


def paeth(a, b, c):
    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfiltered_rows(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                line[x] = (line[x] + paeth(a, b, c)) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def filtered(kind, line, prev, bpp):
    out = bytearray(len(line))
    for x in range(len(line)):
        a = line[x - bpp] if x >= bpp else 0
        out[x] = (line[x] - (a if kind == 1 else prev[x] if kind == 2 else 0)) & 255
    return bytes(out)


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    mode = sys.argv[3] if len(sys.argv) == 4 else 'none'
    found = chunks_of(open(sys.argv[1], 'rb').read())
    header = found[0][1]
    width, height, depth, colour = struct.unpack('>IIBB', header[:10])
    if depth != 8 or colour not in (2, 6) or header[12] != 0:
        raise SystemExit('only 8-bit non-interlaced RGB or RGBA')
    bpp = 3 if colour == 2 else 4
    rows = unfiltered_rows(zlib.decompress(b''.join(body for kind, body in found if kind == b'IDAT')),
                           width, height, bpp)
    out, prev = bytearray(), bytes(width * bpp)
    for line in rows:
        if mode == 'none':
            best = 0
        else:
            def weight(kind):
                return sum(v if v < 128 else 256 - v for v in filtered(kind, line, prev, bpp))
            best = min((0, 1, 2), key=weight)
        out += bytes([best]) + filtered(best, line, prev, bpp)
        prev = line
    result = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
    for kind, body in found[1:]:
        if kind not in (b'IDAT', b'IEND'):
            result += chunk(kind, body)
    result += chunk(b'IDAT', zlib.compress(bytes(out), 9)) + chunk(b'IEND', b'')
    open(sys.argv[2], 'wb').write(result)


if __name__ == '__main__':
    main()
