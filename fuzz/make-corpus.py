#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/TARGET/.

    fuzz/make-corpus.py BUILD_DIR

BUILD_DIR is a build tree with the example cards (BUILD_DIR/examples). The
seeds are the example cards, their card and magazine files, small WAV, path,
INI, picture and archive files, and the damaged inputs of earlier faults,
kept as regression inputs (names starting with "fault-").
"""
import os
import struct
import sys
import zlib

HEADER = b"Ver970609"
ENTRY_HEADER = 525


def read_archive(data):
    entries, at = [], len(HEADER)
    while at + ENTRY_HEADER <= len(data):
        name, size, _ = data[at:at + ENTRY_HEADER].split(b";", 2)
        at += ENTRY_HEADER
        entries.append((name.decode("latin-1"), data[at:at + int(size)]))
        at += int(size)
    return entries


def archive(entries):
    out = bytearray(HEADER)
    for name, body in entries:
        head = (name + ";" + str(len(body)) + ";").encode("latin-1")
        out += head + b" " * (ENTRY_HEADER - len(head)) + body
    return bytes(out)


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def text_item(index, text, x=100, y=30, events=()):
    """The lines of a text item record with the given timed events."""
    lines = ["TItemBase", str(index), "1", str(x), str(y), str(len(events))]
    for event in events:
        lines += event
    lines += ["-1", "0", "3", "0", "1", "TItemText", "0", "deflib/cursors/00", "1", "'" + text + "'",
              "16777215", "Arial", "12", "2", "0", "0", "0", "0", "0", "1", "0", "1", "2"]
    return lines


def card(width, height, items):
    lines = ["Ver970609", str(width), str(height), "1", "TScene", "Scene 1", "TStage", "65280", "16777215", "",
             "0", "0", "1", "0", str(len(items))]
    for item in items:
        lines += item
    return lines


def huge_line_count():
    """A text item that says it has 2147483647 lines, in a file that ends after the first."""
    lines = card(468, 60, [text_item(0, "x")])
    at = lines.index("'x'")
    lines[at - 1] = "2147483647"
    return lines[: at + 1]


def nested(levels):
    """An item whose timed event adds an item whose event adds one ... levels deep."""
    item = text_item(0, "inner")
    for _ in range(levels):
        event = ["TTimeActions", "65536", "1", "TActionAddItem", "0"] + item
        item = text_item(0, "outer", events=[event])
    return card(468, 60, [item])


def wav(channels, rate, bits, frames):
    data = bytes((i * 7) % 256 for i in range(frames * channels * bits // 8))
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def png(width, height):
    raw = b"".join(b"\0" + bytes((x * 40 + y * 20) % 256 for x in range(width * 3)) for y in range(height))
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp(width, height):
    row = bytes((x * 50) % 256 for x in range(width * 3))
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def main():
    build = sys.argv[1]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    seeds = {}

    def put(target, name, data):
        seeds.setdefault(target, {})[name] = data

    for name in sorted(os.listdir(os.path.join(build, "examples"))):
        if not name.endswith(".orv"):
            continue
        data = open(os.path.join(build, "examples", name), "rb").read()
        base = name[:-4]
        for target in ("project", "unpack"):
            put(target, base + ".orv", data)
        put("project", "fault-cut-" + base + ".orv", data[: len(data) * 2 // 3])
        for entry, body in read_archive(data):
            lower = entry.lower()
            if lower == "card.dat":
                put("cardfile", base + ".dat", body)
                put("play", base + ".dat", body)
            elif lower.endswith("magazine.ini"):
                put("magazine", base + "-" + entry.split("\\")[-1], body)
            elif lower.endswith(".wav") and len(body) < 20000:
                put("wav", base + "-" + entry.split("\\")[-1], body)
            elif lower.endswith(".bmp") and len(body) < 8000:
                put("imageimport", base + "-" + entry.split("\\")[-1], body)

    # Damaged cards of earlier faults.
    deep = crlf(nested(100))
    for target in ("cardfile", "play"):
        put(target, "fault-nested-100.dat", deep)
        put(target, "fault-text-lines.dat", crlf(huge_line_count()))
        put(target, "fault-size-negative.dat", crlf(card(-468, -2147483648, [text_item(0, "x")])))
        put(target, "fault-size-huge.dat", crlf(card(2147483647, 2147483647, [text_item(0, "x")])))
        put(target, "fault-events.dat", crlf(card(468, 60, [text_item(0, "x", events=[
            ["TTimeActions", str(t), "1", "TActionChangeColor", "0", "255"] for t in (5, 3, 3, 1)])])))
    put("project", "fault-nested.orv", archive([("Card.Dat", deep)]))
    put("unpack", "fault-names.orv", archive([("..\\evil.txt", b"x"), ("/abs.txt", b"x"), ("C:\\x.txt", b"x"),
                                              ("Image\\..\\..\\up.txt", b"x"), ("Sound\\ok.wav", b"ok"),
                                              ("NoFolder\\a.txt", b"x"), ("Card.Dat", b"card")]))
    put("unpack", "fault-cut-entry.orv", archive([("Card.Dat", b"0123456789")])[:-4])

    put("wav", "mono8.wav", wav(1, 8000, 8, 64))
    put("wav", "stereo16.wav", wav(2, 22050, 16, 64))
    put("wav", "fault-no-data.wav", wav(1, 8000, 8, 0)[:36])

    put("pathfile", "short.pth", crlf(["0", "3", "10", "20", "30", "40", "50", "60"]))
    put("pathfile", "extended.pth", crlf(["911111", "2", "-1", "2", "0", "0", "467", "59"]))
    put("pathfile", "fault-count.pth", crlf(["0", "2147483647", "1", "2"]))

    put("magazine", "image.ini", crlf(["ItemDB 0", "C:\\pics\\logo.png", "BMP", "logo.bmp", "logo", "TImageDB", "100",
                                       "20", "10", "8", "", "FALSE", "LAST_DIR", "C:\\pics"]))
    put("magazine", "fault-number.ini", crlf(["ItemDB 0", "x", "BMP", "a.bmp", "a", "TImageDB", "big", "2", "3", "8",
                                              "", "FALSE"]))

    put("resarchive", "two-entries", b"logo;0;4\r\nsky;4;3\r\n\0ABCDxyz")
    put("resarchive", "fault-past-end", b"logo;2;99\r\nneg;-5;3\r\nbig;9223372036854775807;1\r\n\0AB")
    put("resarchive", "picture", b"dot;0;%d\r\n\0" % len(bmp(2, 2)) + bmp(2, 2))

    ini = open(os.path.join(build, "bin", "Sitelarks.ini"), "rb").read()
    put("ini", "Sitelarks.ini", ini)
    put("ini", "user.ini", b"[EDITOR]\r\nStageWidth=468\r\nStageHeight=60\r\nFontName=Arial\r\n[a\\b]\r\nk=v\r\n")
    put("ini", "fault-values.ini", b"[EDITOR]\r\nStageWidth=-2147483648\r\nPlayTimer=0\r\nUndoMaxCount=99999999999\r\n")

    put("bmpgif", "small", bytes(range(64)))
    put("bmpgif", "one-colour", b"\x05\x05\x00\xff\x00\x00")
    put("bmpgif", "full-palette", bytes([47, 47, 255]) + bytes(range(256)) * 12)

    put("imageimport", "dot.png", png(3, 2))
    put("imageimport", "dot.bmp", bmp(3, 2))
    put("imageimport", "fault-cut.png", png(16, 16)[:60])

    for target, files in seeds.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
