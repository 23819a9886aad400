#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target from the fixtures of tests/fixtures.

  make_seeds.py FIXTURES_DIR OUT_DIR

OUT_DIR/<target>/ gets one file per seed. The element-record targets take a
selector byte in front of their input (see element_records.cpp and
exchange_records.cpp); their seeds are cut from the board file fixtures.
"""
import glob
import os
import struct
import sys

fixtures, out = sys.argv[1], sys.argv[2]
# Inputs that once broke a reader, by the target that found them.
findings = sorted(glob.glob(os.path.join(fixtures, "fuzz", "*")))


def found(*extensions):
    return [read(p) for p in findings if p.endswith(extensions)]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(target, seeds):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    for number, seed in enumerate(seeds):
        with open(os.path.join(folder, "seed%03d" % number), "wb") as f:
            f.write(seed)


def i32(buffer, at):
    return struct.unpack_from("<i", buffer, at)[0]


def section(board, entry):
    """The bytes of a section of a version 2.0 or 3.0 file through its directory entry."""
    at = i32(board, entry) + 32
    length = i32(board, at)
    return board[at + 4:at + 4 + length]


def records(block):
    """The (type, whole record) pairs of a block of current element records."""
    at = 0
    while at + 5 <= len(block):
        length = i32(block, at + 1)
        yield block[at], block[at:at + 5 + length]
        at += 5 + length


boards = {os.path.basename(p): read(p) for p in sorted(glob.glob(os.path.join(fixtures, "board_files", "*.drelk")))}
write("board_file", list(boards.values()) + found(".drelk"))

pictures = [read(p) for p in sorted(glob.glob(os.path.join(fixtures, "pictures", "*")))
            if p.endswith((".bmp", ".jpg", ".png"))]
write("picture", pictures + found(".bmp", ".jpg", ".png"))

tools_ini = read(os.path.join(fixtures, "tools_ini", "first_run.ini"))
last_opened = "[最近打开文件]\r\n文件路径=/tmp/板/板.diziz\r\nPCB文件=板.drelk\r\n[窗口]\r\n位置=2\r\n".encode("gbk")
recent = "/tmp/板/板.diziz\r\n/tmp/other.diziz\r\n".encode("gbk")
write("settings_ini", [tools_ini, tools_ini + b"\x1e" + last_opened + b"\x1e" + recent])

project = ('<?xml version="1.0" encoding="gb18030"?><DRELK 2.0V>\r\n\t<板.diziz>/tmp/板</板.diziz>\r\n'
           '\t<PCB文件>\r\n\t\t<板.drelk/>\r\n\t</PCB文件>\r\n\t<图片 &amp; &lt;&#9;>\r\n\t\t<top.bmp>1</top.bmp>\r\n'
           '\t</图片 &amp; &lt;&#9;>\r\n\t<封装库/>\r\n</DRELK 2.0V>').encode("gb18030")
write("project_file", [project] + found(".diziz"))

element_seeds = []
v3 = boards.get("board_v3.drelk")
if v3:
    primitives = b""
    for kind, whole in records(section(v3, 32)):
        element_seeds.append(b"\x00" + whole)
        element_seeds.append(b"\x01" + bytes([kind]) + whole[5:])
        if kind == 7:
            element_seeds.append(b"\x04" + whole)
        elif kind != 8:
            primitives += whole
    element_seeds.append(b"\x07" + primitives)
    element_seeds.append(b"\x03" + section(v3, 40))
for name, layout in (("board_v2.drelk", 2), ("board_v1.drelk", 1)):
    old = boards.get(name)
    if not old:
        continue
    area = section(old, 32) if layout == 2 else old[32:]
    for kind in (5, 9, 1, 2, 6, 3):
        element_seeds.append(bytes([2, kind, layout]) + area[2:])
    element_seeds.append(bytes([5 if layout == 2 else 6]) + area)
    element_seeds.append(b"\x08" + area)
# Component records go in through the internal clipboard.
write("element_records", element_seeds + [b"\x04" + seed for seed in found(".bin")])

exchange = [
    (0, "0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n 0 0 1 0 0"),
    (1, "0 0 0 0 10000 45.000 45.000 1000 1 0 0\r\n 0 1"),
    (2, "0 0 1000 2000 40000 20000 0 0 0 0 0 0 1 0 0 15 2"),
    (3, "0 0 1000 2000 60000 60000 30000 1 0 0 0 0 1 0 0 0 1\r\nA1"),
    (4, "0 0 10000 20000 30000 50000 1 0\r\n 0 1 0.000"),
    (5, "|RECORD=Track|NET=3|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
        "|X1=100mil|Y1=200mil|X2=300mil|Y2=200mil|WIDTH=10mil|SUBPOLYINDEX=0"),
    (6, "|RECORD=Arc|COMPONENT=2|NET=0|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=FALSE"
        "|LOCATION.X=100mil|X=100mil|Y=100mil|RADIUS=50mil|STARTANGLE=0.000|ENDANGLE=90.000|WIDTH=10mil"),
    (7, "|RECORD=Via|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|USERROUTED=TRUE"
        "|X=100mil|Y=100mil|DIAMETER=40mil|HOLESIZE=20mil|STARTLAYER=TOP|ENDLAYER=BOTTOM"),
    (8, "|RECORD=Pad|NET=1|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|NAME=1"
        "|X=100mil|Y=100mil|XSIZE=60mil|YSIZE=60mil|SHAPE=ROUND|HOLESIZE=30mil|ROTATION= 0.00000000000000E+0000"),
    (9, "|RECORD=Fill|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOPSOLDER|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
        "|X1=100mil|Y1=100mil|X2=200mil|Y2=300mil|ROTATION= 0.00000000000000E+0000"),
    (10, "NETDEF\r\nGND\r\n(\r\nU1-1\r\n)\r\nNETDEF\r\n" + "数据" + "\r\n"),
    (11, "|RECORD=Net|ID=3|NAME=" + "数据"),
]
write("exchange_records", [bytes([k]) + t.encode("gbk") for k, t in exchange] + [b"\x0b" + seed for seed in found(".txt")])

# Whole exchange files, written by hand.
exchange_files = os.path.join(fixtures, "exchange")
for target, extension in (("protel28_file", ".pcb"), ("pcbdoc_file", ".PcbDoc"), ("brd_file", ".brd")):
    files = [read(p) for p in sorted(glob.glob(os.path.join(exchange_files, "*" + extension)))]
    write(target, files + found(extension))

# Footprint libraries: an int16 count of header and directory bytes, those
# bytes, then the bodies from byte 96,032 on.
if v3:
    body = b"".join(whole for kind, whole in records(section(v3, 32)) if kind in (5, 9, 1, 3, 2, 6))
    directory = b"PROTEL PCBLIB 23".ljust(32, b"\0")
    directory += b"DIP8".ljust(12, b"\0") + struct.pack("<ii", len(body), 96032) + bytes(12)
    old = b"PROTEL PCBLIB 22".ljust(32, b"\0") + b"OLD".ljust(12, b"\0") + struct.pack("<ii", 32, 96032) + bytes(12)
    old_track = struct.pack("<hh5i", 5, 1, -500000, 0, 500000, 0, 100000) + bytes(8)
    write("footprint_library", [struct.pack("<H", len(directory)) + directory + body,
                                struct.pack("<H", len(old)) + old + old_track])

# Gerber files, written by hand.
gerber_files = sorted(glob.glob(os.path.join(fixtures, "gerber", "**", "*"), recursive=True))
write("gerber_file", [read(p) for p in gerber_files if os.path.isfile(p)] + found(".gbr"))

# The installed-library index, written by hand from its documented layout:
# the header, (the names of the records,) then records of an int32 byte count
# and typed fields.
def index_record(name, activated, path):
    def text(value):
        encoded = value.encode("gbk")
        return b"T" + struct.pack("<i", len(encoded)) + encoded
    fields = text(name) + b"B" + bytes([1 if activated else 0]) + text(path)
    return struct.pack("<i", len(fields)) + fields


def index_names(*names):
    out = struct.pack("<i", len(names))
    for name in names:
        encoded = name.encode("gbk")
        out += struct.pack("<i", len(encoded)) + encoded
    return out


# The first layout holds the records right after the header; the current one
# names the records in front of them.
index_header = b"DRELK LIBINDEX 1"
named_header = b"DRELK LIBINDEX 2"
write("library_index", [index_header,
                        index_header + index_record("元件库.DKlib", True, "/lib/元件库.DKlib")
                        + index_record("b.DKlib", False, "/lib/b.DKlib"),
                        named_header + index_names(),
                        named_header + index_names("元件库.DKlib", "b.DKlib")
                        + index_record("元件库.DKlib", True, "/lib/元件库.DKlib")
                        + index_record("b.DKlib", False, "/lib/b.DKlib")])
