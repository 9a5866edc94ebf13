#!/usr/bin/env python3
"""Writes the binary sample directories of samples/.

Every file is made here from our own bytes: a line of text, or the few
header and catalogue bytes a module reads. It writes beside itself, or into
the directory given as its argument; every run writes the same bytes, so the
committed files are this script's output.
"""

import pathlib
import struct
import sys

HERE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent)
LINE = b"Tarvex sample: not game data\n"


def write(relative, data):
    path = HERE / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def le16(value):
    return struct.pack("<H", value)


def le32(value):
    return struct.pack("<I", value)


def be32(value):
    return struct.pack(">I", value)


# Signatures and headers.

def ags_unlisted():
    # The executable trailer of a game data file appended to the program.
    write("ags-unlisted/game.exe", LINE + b"CLIB\x01\x02\x03\x04SIGE")


def sky():
    # The entry count 5099 names the release; the size of sky.dsk goes with it.
    write("sky/sky.dnr", le32(5099))
    write("sky/sky.dsk", LINE)


def queen_talkie():
    # A rebuilt data file's header: "QTBL", then version "CEM10".
    write("queen-talkie/queen.1c", b"QTBLCEM10" + bytes(6))


# Story files.

def zcode_unlisted():
    # A version 5 header, then text: a story file that no table lists.
    header = bytearray(64)
    header[0] = 5
    write("zcode-unlisted/story.z5", bytes(header) + LINE)


def blorb(exec_type, payload):
    """A Blorb archive whose index holds one executable chunk."""
    chunk_start = 12 + 8 + 4 + 12
    index = b"Exec" + be32(0) + be32(chunk_start)
    body = b"IFRS" + b"RIdx" + be32(4 + len(index)) + be32(1) + index
    body += exec_type + be32(len(payload)) + payload
    if len(payload) % 2:
        body += b"\0"
    return b"FORM" + be32(len(body)) + body


def glulx_blorb():
    write("glulx-blorb/story.gblorb", blorb(b"GLUL", b"Glul" + bytes(4) + LINE))


# Archives.

def stk(members):
    """A Gob STK archive: the member count, the entry table, the members."""
    table = le16(len(members))
    body = b""
    data_start = 2 + 22 * len(members)
    for name, data in members:
        table += name.encode()[:13].ljust(13, b"\0") + le32(len(data)) + le32(data_start + len(body)) + b"\0"
        body += data
    return table + body


def gob_babayaga():
    # The animations of one game of the series in the first archive, the
    # town data (little-endian: the DOS release) in the last.
    animations = ["abei.anm", "arai.anm", "drag.anm", "fauc.anm", "gren.anm",
                  "rena.anm", "sang.anm", "serp.anm", "tort.anm", "vaut.anm"]
    write("gob-babayaga/stk1.stk", stk([(name, LINE) for name in animations]))
    write("gob-babayaga/stk2.stk", stk([("OTHER.DAT", LINE)]))
    write("gob-babayaga/stk3.stk", stk([("VILLE.DEC", b"\x00\x00\x01\x00\x07\x00" + LINE)]))


# Disk images.

def scumm_maniac_c64():
    # Disk 1: its signature, then the directory tables the index is made of;
    # disk 2: its own signature. The images stop there: what a reader would
    # find further on reads as zeros.
    tables = bytes((i * 7 + 3) & 0xFF for i in range(1186))
    write("scumm-maniac-c64/maniac1.d64", le16(0x0A31) + tables)
    write("scumm-maniac-c64/maniac2.d64", le16(0x0132))


# Executables.

def director_projector():
    # A program image, then a movie bundle opening with a version marker,
    # then the trailer pointing back at the bundle.
    image = LINE * 2
    write("director-projector/GAME.EXE", image + b"PJ93" + le32(len(image)))


def main():
    for make in (ags_unlisted, sky, queen_talkie, zcode_unlisted, glulx_blorb,
                 gob_babayaga, scumm_maniac_c64, director_projector):
        make()


if __name__ == "__main__":
    main()
