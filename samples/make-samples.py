#!/usr/bin/env python3
"""Writes the binary sample directories of samples/.

Every file is made here from our own bytes: a line of text, or the few
header and catalogue bytes a module reads. It writes beside itself, or into
the directory given as its argument; every run writes the same bytes, so the
committed files are this script's output.

It then packs a few sample directories into archives/: a ZIP and a tar.xz
(Python's own writers), an ISO 9660 image with Rock Ridge and Joliet names
(xorriso) and a BIN/CUE image (the ISO's sectors wrapped here as raw CD
sectors). Their members are the sample files as this script writes them, and
the committed text samples beside it. Without xorriso the two disc images are
left as they are, with a note.
"""

import io
import lzma
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

SOURCE = pathlib.Path(__file__).resolve().parent
HERE = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else SOURCE
LINE = b"Tarvex sample: not game data\n"
# What this run wrote, by path below HERE: the archives hold these bytes.
WRITTEN = {}


def write(relative, data):
    path = HERE / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    WRITTEN[relative] = data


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


# Archives and disc images of sample directories.

# Every member's time and owner are these, so that each run packs the same bytes.
FIXED_TIME = (2000, 1, 1, 0, 0, 0)
FIXED_EPOCH = 946684800
ISO_DATE = "2000010100000000"


def sample_files(directories):
    """The files of sample directories, as (path below samples/, bytes), in name order."""
    files = []
    for directory in directories:
        for path in sorted((SOURCE / directory).rglob("*")):
            if path.is_file():
                relative = path.relative_to(SOURCE).as_posix()
                files.append((relative, WRITTEN.get(relative) or path.read_bytes()))
    return files


def member_directories(files):
    """Every directory the files lie in, parents first."""
    directories = set()
    for relative, _ in files:
        parts = relative.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            directories.add("/".join(parts[:depth]))
    return sorted(directories)


def zip_archive(stored, deflated):
    """A ZIP of the directories, those of `stored` uncompressed and those of
    `deflated` compressed: both ways a member can lie in a ZIP."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        files = sample_files(sorted(stored + deflated))
        for directory in member_directories(files):
            info = zipfile.ZipInfo(directory + "/", FIXED_TIME)
            info.external_attr = (0o40755 << 16) | 0x10
            archive.writestr(info, b"")
        for relative, data in files:
            info = zipfile.ZipInfo(relative, FIXED_TIME)
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_STORED if relative.split("/")[0] in stored else zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
    return buffer.getvalue()


def tar_member(name, kind, size=0):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.size = size
    info.mtime = FIXED_EPOCH
    info.mode = 0o755 if kind == tarfile.DIRTYPE else 0o644
    info.uname = info.gname = "tarvex"
    return info


def tar_xz_archive(directories):
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as archive:
        files = sample_files(directories)
        for directory in member_directories(files):
            archive.addfile(tar_member(directory, tarfile.DIRTYPE))
        for relative, data in files:
            archive.addfile(tar_member(relative, tarfile.REGTYPE, len(data)), io.BytesIO(data))
    return lzma.compress(buffer.getvalue(), format=lzma.FORMAT_XZ, check=lzma.CHECK_CRC64)


def iso_image(directories):
    """An ISO 9660 image of the directories with Rock Ridge and Joliet names,
    or None without xorriso."""
    xorriso = shutil.which("xorriso")
    if not xorriso:
        return None
    with tempfile.TemporaryDirectory() as scratch:
        tree = pathlib.Path(scratch) / "tree"
        for relative, data in sample_files(directories):
            path = tree / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        image = pathlib.Path(scratch) / "image.iso"
        environment = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        subprocess.run([xorriso, "-as", "mkisofs", "-quiet", "-r", "-J", "-no-pad", "-V", "TARVEX_SAMPLES",
                        "--modification-date=" + ISO_DATE, "--set_all_file_dates", ISO_DATE,
                        "-o", str(image), str(tree)],
                       check=True, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return image.read_bytes()


def bcd(value):
    return (value // 10) << 4 | value % 10


def raw_sectors(iso):
    """The image's 2048-byte sectors as 2352-byte MODE1 sectors: the sync
    pattern, the address (minute, second, frame, counted from the two-second
    lead-in) and mode 1, the user data, then the error-detection and
    correction bytes left zero."""
    sectors = []
    for index in range(len(iso) // 2048):
        minute, rest = divmod(index + 150, 75 * 60)
        second, frame = divmod(rest, 75)
        header = bytes((bcd(minute), bcd(second), bcd(frame), 1))
        sectors.append(b"\x00" + b"\xff" * 10 + b"\x00" + header + iso[index * 2048:(index + 1) * 2048] + bytes(288))
    return b"".join(sectors)


def archives():
    write("archives/collection.zip", zip_archive(stored=["sky", "touche"], deflated=["gob-babayaga"]))
    write("archives/collection.tar.xz", tar_xz_archive(["agi-fanmade", "scumm-maniac-c64", "zcode-unlisted"]))
    iso = iso_image(["myst-masterpiece", "sword1-demo", "toon"])
    cd = iso_image(["ags-unlisted", "director-projector", "queen-talkie"])
    if iso is None or cd is None:
        print("make-samples.py: xorriso is not installed; the ISO and BIN/CUE samples are left as they are",
              file=sys.stderr)
        return
    write("archives/collection.iso", iso)
    write("archives/collection.bin", raw_sectors(cd))
    write("archives/collection.cue", b'FILE "collection.bin" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n')


def main():
    for make in (ags_unlisted, sky, queen_talkie, zcode_unlisted, glulx_blorb,
                 gob_babayaga, scumm_maniac_c64, director_projector):
        make()
    archives()


if __name__ == "__main__":
    main()
