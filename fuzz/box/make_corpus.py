#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_box: valid box files of every value type, and damaged ones."""
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def u32(n):
    return struct.pack("<I", n)


def f64(x):
    return struct.pack("<d", x)


def text(s):
    b = s.encode()
    return u32(len(b)) + b


def frame(key, value=None):
    body = (b"\x00" + u32(key)) if isinstance(key, int) else (b"\x01" + bytes([len(key.encode())]) + key.encode())
    if value is not None:
        body += value
    head = u32(len(body) + 8) + body
    return head + u32(zlib.crc32(head))


NULL = b"\x00"
def INT(n): return b"\x01" + f64(float(n))
def REAL(x): return b"\x02" + f64(x)
def BOOL(b): return b"\x03" + bytes([1 if b else 0])
def TEXT(s): return b"\x04" + text(s)
def LIST(*items): return b"\x0a" + u32(len(items)) + b"".join(items)
def MAP(*pairs): return b"\x0b" + u32(len(pairs)) + b"".join(k + v for k, v in pairs)


session = b"".join([
    frame("TokenPersonalInformation", TEXT("")),
    frame("infoData", MAP((TEXT("name"), TEXT("Zoë")), (TEXT("balance"), INT(1250000)), (TEXT("verified"), BOOL(True)))),
    frame("applicationDate", LIST(MAP((TEXT("id"), INT(7)), (TEXT("status"), TEXT("under review")), (TEXT("icon"), NULL)))),
    frame("admobData", LIST(*[MAP((TEXT("DATE"), TEXT("2026121%d" % d)), (TEXT("CLICKS"), INT(d * 3)),
                                   (TEXT("SHOW_RATE"), REAL(0.5 + d / 10))) for d in range(5)])),
    frame("chartDatas", b"\x06" + u32(6) + b"".join(f64(float(i)) for i in (0, 0, 1, 0, 0, 0))),
    frame("appScreenShots", b"\x09" + u32(2) + text("https://a.localhost/1.png") + text("https://a.localhost/2.png")),
    frame("hourTime", INT(13)),
    frame("isModeDark", BOOL(False)),
    frame("firstTime", BOOL(True)),
    frame("firstTime"),  # deletion
    frame(4294967295, REAL(-0.0)),
])
rare = b"".join([
    frame(1, b"\x05" + u32(3) + b"\x00\x7f\xff"),
    frame(2, b"\x07" + u32(2) + f64(1.5) + f64(float("inf"))),
    frame(3, b"\x08" + u32(3) + b"\x00\x01\x02"),
    frame(4, b"\x10" + f64(1.7e12)),
    frame(5, b"\x11" + bytes([20]) + b"12345678901234567890"),
    frame(6, b"\x12" + f64(1.7e12) + b"\x01"),
    frame(7, MAP((INT(1), TEXT("integer key")), (NULL, LIST(LIST(LIST()))))),
    frame("k" * 255, TEXT("longest key")),
    frame("", NULL),
])

seeds = {
    "empty": b"",
    "session": session,
    "rare-types": rare,
    "torn-tail": session[:-1],
    "bad-crc": session[:40] + bytes([session[40] ^ 0x10]) + session[41:],
    "short-length": u32(7) + session[4:],
    "unknown-key-type": frame(1, INT(1))[:4] + b"\x02" + frame(1, INT(1))[5:],
    "unknown-value-type": frame("k", b"\x0c"),
    "invalid-utf8": frame("k", b"\x04" + u32(2) + b"\xc3\x28"),
    "count-too-large": frame("k", b"\x0a" + u32(0xFFFFFFF0) + NULL),
    "nested-counts": frame("k", b"".join(b"\x0a" + u32(1000) for _ in range(40)) + NULL * 64),
    "deep-nesting": frame("k", (b"\x0a" + u32(1)) * 600 + NULL),
}

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
