# An independent reader of native chart files: checks the header, walks the component stream
# to its end, then decodes the series blocks. Writes one line per point:
#   series <flags> <count>
#   point <x or -> <y> <colour or -> <label hex or -> <extras...> | <mark fields or ->
#   nativechart_peer.py <file> <out> <extra lists per series, comma separated>
import struct
import sys

data = open(sys.argv[1], "rb").read()
extras = [int(x) for x in sys.argv[3].split(",")] if sys.argv[3] else []
pos = 0


def take(n):
    global pos
    if pos + n > len(data):
        raise SystemExit("truncated at %d" % pos)
    b = data[pos:pos + n]
    pos += n
    return b


def u8():
    return take(1)[0]


def short_str():
    return take(u8()).decode("latin-1")


def value():
    t = u8()
    if t == 0:  # null: end of a list
        return None
    if t == 1:  # list
        while value_or_end():
            pass
    elif t in (2, 3, 4):
        take({2: 1, 3: 2, 4: 4}[t])
    elif t == 5:
        take(10)
    elif t in (6, 7):
        take(u8())
    elif t in (8, 9, 13):
        pass
    elif t in (10, 12, 20):
        take(struct.unpack("<I", take(4))[0])
    elif t == 11:
        while short_str():
            pass
    elif t == 14:  # collection: items (each optionally with its index) up to a null
        while True:
            k = data[pos]
            if k == 0:
                take(1)
                break
            if k in (2, 3, 4):
                value()
            if u8() != 1:
                raise SystemExit("bad collection item at %d" % pos)
            properties()
    elif t in (15,):
        take(4)
    elif t in (16, 17, 19, 21):
        take(8)
    elif t == 18:
        take(2 * struct.unpack("<I", take(4))[0])
    else:
        raise SystemExit("unknown value type %d at %d" % (t, pos - 1))
    return t


def value_or_end():
    if data[pos] == 0:
        take(1)
        return False
    value()
    return True


def properties():
    while True:
        n = u8()
        if n == 0:
            return
        take(n)
        value()


def component():
    if data[pos] & 0xF0 == 0xF0:
        flags = u8()
        if flags & 2:
            value()
    cls = short_str()
    short_str()
    properties()
    while data[pos] != 0:
        component()
    take(1)
    return cls


if take(4) != b"\x60\x30\x40\x01":
    raise SystemExit("bad header")
if take(4) != b"TPF0":
    raise SystemExit("bad signature")
component()

lines = []
index = 0
while pos < len(data):
    flags = u8()
    (count,) = struct.unpack("<i", take(4))
    lines.append("series %d %d" % (flags, count))
    for _ in range(count):
        cells = []
        cells.append(repr(struct.unpack("<d", take(8))[0]) if flags & 1 else "-")
        cells.append(repr(struct.unpack("<d", take(8))[0]))
        cells.append("%08X" % struct.unpack("<I", take(4))[0] if flags & 2 else "-")
        cells.append(take(u8()).hex() if flags & 4 else "-")
        for _ in range(extras[index] if index < len(extras) else 0):
            cells.append(repr(struct.unpack("<d", take(8))[0]))
        cells.append("|")
        if flags & 8:
            cells += [str(v) for v in struct.unpack("<iibiibiiii", take(34))]
        else:
            cells.append("-")
        lines.append("point " + " ".join(cells))
    index += 1

with open(sys.argv[2], "w") as f:
    f.write("\n".join(lines) + "\n")
