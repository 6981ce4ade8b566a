#!/usr/bin/env python3
"""Checks a Windows build of Zarvo for what people's machines need of it:

  - the machine type asked for (--bits 32 or 64);
  - it imports system DLLs only (the runtime is linked in statically);
  - it carries no manifest that requests an execution level: a 32-bit program without one
    gets its writes to the Windows folder (WIN.INI among them) redirected to a per-user copy,
    so its settings are kept; any requestedExecutionLevel, asInvoker included, turns that off;
  - Zarvo's own programs (zarvo*.exe) carry a manifest with the UTF-8 active code page, so
    every ...A call they make speaks UTF-8; other programs are not asked for one;
  - Zarvo's own programs also declare per-monitor DPI awareness (version 2, and the older
    per-monitor form for the systems before it), so they are drawn for each monitor's scale
    and never stretched as a bitmap;
  - no link time stamp, so that the same sources give the same file;
  - Zarvo's own programs store their sections at page boundaries in the file: Wine then maps
    them from the file, where it would read a whole image of 512-byte steps into the
    process's private memory, and every program Zarvo starts pays for that memory;
  - with --version X.Y.Z: that version in VERSIONINFO (numbers and texts) and the About box.

  scripts/check-exe.py EXE [--bits 32|64] [--version X.Y.Z]

Prints one line saying what it found; exits 1 with one line per problem.
"""
import argparse
import os
import re
import struct
import sys

MACHINES = {0x14C: 32, 0x8664: 64}
RT_DIALOG, RT_VERSION, RT_MANIFEST = 5, 16, 24
UTF8_CODE_PAGE = re.compile(r"<activeCodePage\b[^>]*>\s*UTF-8\s*</activeCodePage>", re.I)
DPI_AWARENESS = re.compile(r"<dpiAwareness\b[^>]*>\s*([^<]*?)\s*</dpiAwareness>", re.I)
DPI_AWARE = re.compile(r"<dpiAware\b[^>]*>\s*([^<]*?)\s*</dpiAware>", re.I)


def dpi_problems(texts):
    """What is missing from the DPI awareness the manifests `texts` declare."""
    awareness = [m.group(1) for text in texts for m in DPI_AWARENESS.finditer(text)]
    aware = [m.group(1) for text in texts for m in DPI_AWARE.finditer(text)]
    problems = []
    # Windows takes the first form it knows of a comma-separated list.
    if not awareness or awareness[0].split(",")[0].strip().lower() != "permonitorv2":
        problems.append("its manifest does not declare per-monitor DPI awareness version 2 "
                        "(dpiAwareness PerMonitorV2), so Windows stretches it as a bitmap")
    if not aware or aware[0].strip().lower() != "true/pm":
        problems.append("its manifest does not declare dpiAware true/pm for the systems "
                        "before Windows 10 1607")
    return problems

# DLLs that come with every Windows installation (and with Wine).
SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll",
    "psapi.dll", "rpcrt4.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "winspool.drv", "ws2_32.dll",
}


class NotPe(Exception):
    pass


class Pe:
    """The parts of a PE file the checks read: header fields, imports and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ" or len(data) < 0x40:
            raise NotPe("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise NotPe("no PE signature")
        self.machine, sections, self.timestamp = struct.unpack_from("<HHI", data, pe + 4)
        optional_size = self.u16(pe + 20)
        optional = pe + 24
        magic = self.u16(optional)
        self.file_alignment = self.u32(optional + 36)
        if magic not in (0x10B, 0x20B):
            raise NotPe(f"unknown optional header 0x{magic:x}")
        directories = optional + (96 if magic == 0x10B else 112)
        count = self.u32(directories - 4)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i)
                            for i in range(min(count, 16))]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, vsize, vaddr, rsize, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rsize), raw))

    def u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def offset(self, rva):
        for vaddr, size, raw in self.sections:
            if vaddr <= rva < vaddr + size:
                return raw + rva - vaddr
        raise NotPe(f"address 0x{rva:x} outside every section")

    def text(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("latin-1")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imports(self):
        """DLL names, from the import table and the delay-load table."""
        names = []
        rva, _ = self.directory(1)
        if rva:
            at = self.offset(rva)
            while True:
                entry = struct.unpack_from("<IIIII", self.data, at)
                if not any(entry):
                    break
                names.append(self.text(entry[3]))
                at += 20
        rva, _ = self.directory(13)
        if rva:
            at = self.offset(rva)
            while True:
                entry = struct.unpack_from("<8I", self.data, at)
                if not any(entry):
                    break
                names.append(self.text(entry[1]))
                at += 32
        return names

    def resources(self):
        """(type, name, language, bytes) for every resource; ids are ints, names strings."""
        rva, _ = self.directory(2)
        if not rva:
            return []
        base = self.offset(rva)
        found = []

        def label(value):
            if value & 0x80000000:
                at = base + (value & 0x7FFFFFFF)
                length = self.u16(at)
                return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            return value

        def walk(at, path):
            named, ids = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), path + [label(name)])
                else:
                    data_rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found.append((*path, label(name), self.data[start:start + size]))

        walk(base, [])
        return [entry for entry in found if len(entry) == 4]


def version_strings(block):
    """The fixed file and product versions and the string values of a VERSIONINFO resource."""
    values = {}
    fixed = None

    def walk(at, end):
        nonlocal fixed
        while at + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, at)
            if length == 0:
                break
            key_end = at + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if key == "VS_VERSION_INFO" and value_length >= 52:
                ms, ls, pms, pls = struct.unpack_from("<IIII", block, value_at + 8)
                fixed = ((ms >> 16, ms & 0xFFFF, ls >> 16), (pms >> 16, pms & 0xFFFF, pls >> 16))
            elif kind == 1 and value_length:
                raw = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
                values[key] = raw.split("\0")[0]
            children = (value_at + (value_length * (2 if kind == 1 else 1)) + 3) & ~3
            walk(children, at + length)
            at = (at + length + 3) & ~3

    walk(0, len(block))
    return fixed, values


def check(path, bits=None, version=None):
    """Returns (problems, summary)."""
    with open(path, "rb") as f:
        pe = Pe(f.read())
    problems = []
    have_bits = MACHINES.get(pe.machine)
    if have_bits is None:
        problems.append(f"machine type 0x{pe.machine:x} is neither i386 nor AMD64")
    elif bits is not None and have_bits != bits:
        problems.append(f"a {have_bits}-bit program where a {bits}-bit one was asked for")

    imports = pe.imports()
    for name in imports:
        if name.lower() not in SYSTEM_DLLS:
            problems.append(f"imports {name}, which is not a system DLL")

    resources = pe.resources()
    manifests = [data for kind, _, _, data in resources if kind == RT_MANIFEST]
    texts = [data.decode("utf-16" if data[:2] in (b"\xff\xfe", b"\xfe\xff") else "utf-8",
                         errors="replace") for data in manifests]
    utf8 = any(UTF8_CODE_PAGE.search(text) for text in texts)
    own = os.path.basename(path).lower().startswith("zarvo")
    if own and not utf8:
        problems.append("its manifest does not set the UTF-8 active code page, which "
                        "Zarvo's own programs need for names outside ASCII")
    for text in texts:
        if "requestedExecutionLevel" in text:
            level = text.split("requestedExecutionLevel", 1)[1].split(">", 1)[0].strip(" /")
            problems.append(f"its manifest requests an execution level ({level}), which "
                            "turns off the redirection of its writes to the Windows folder")

    if own:
        problems.extend(dpi_problems(texts))
        if pe.file_alignment % 4096 != 0:
            problems.append(f"its sections are stored at {pe.file_alignment}-byte steps in the file, "
                            "not at page boundaries (link with --file-alignment,4096), so Wine "
                            "reads the whole image into private memory")

    if pe.timestamp != 0:
        problems.append(f"link time stamp 0x{pe.timestamp:08x} (link with --no-insert-timestamp)")

    if version is not None:
        numbers = tuple(int(part) for part in version.split("."))
        infos = [data for kind, _, _, data in resources if kind == RT_VERSION]
        if not infos:
            problems.append("no VERSIONINFO resource")
        for data in infos:
            fixed, values = version_strings(data)
            if fixed is None or fixed[0] != numbers or fixed[1] != numbers:
                problems.append(f"VERSIONINFO numbers {fixed}, not {numbers}")
            for key in ("FileVersion", "ProductVersion"):
                if values.get(key) != version:
                    problems.append(f"VERSIONINFO {key} is {values.get(key)!r}, not {version!r}")
        about = [data for kind, name, _, data in resources
                 if kind == RT_DIALOG and str(name).upper() == "ABOUTBOX"]
        wanted = f"Version {version}\0".encode("utf-16-le")
        if not about or wanted not in about[0]:
            problems.append(f"the About box does not say \"Version {version}\"")

    summary = (f"{path}: {have_bits}-bit, imports {' '.join(imports) or 'nothing'}, "
               f"{len(manifests)} manifest(s), no execution level requested"
               + (", UTF-8 code page" if utf8 else "")
               + (f", version {version}" if version else ""))
    return problems, summary


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("exe")
    parser.add_argument("--bits", type=int, choices=(32, 64))
    parser.add_argument("--version")
    args = parser.parse_args(argv)
    try:
        problems, summary = check(args.exe, args.bits, args.version)
    except (OSError, NotPe, struct.error, ValueError) as e:
        print(f"{args.exe}: cannot read it as a Windows program: {e}")
        return 1
    for problem in problems:
        print(f"{args.exe}: {problem}")
    if problems:
        return 1
    print(f"ok: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
