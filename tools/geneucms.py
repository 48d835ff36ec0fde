#!/usr/bin/env python3
"""Writes src/text/eucms.inc: for every two-byte code of EUC-JP (code set 1,
0xA1A1-0xFEFE) and every three-byte code (code set 3, 0x8FA1A1-0x8FFEFE),
the CP932 code that glibc's EUC-JP-MS converter gives it (the vendor rows of
Windows included), or 0 where it gives none. The program then converts
EUC-JP by this table on every system, whatever the host's converter does.

    python3 tools/geneucms.py > src/text/eucms.inc
"""
import ctypes
import ctypes.util

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
cd = libc.iconv_open(b"CP932", b"EUC-JP-MS")
assert cd != ctypes.c_void_p(-1).value


def convert(code):
    libc.iconv(cd, None, None, None, None)
    inbuf = ctypes.create_string_buffer(code, len(code))
    outbuf = ctypes.create_string_buffer(8)
    inp, outp = ctypes.c_char_p(ctypes.addressof(inbuf)), ctypes.c_char_p(ctypes.addressof(outbuf))
    inleft, outleft = ctypes.c_size_t(len(code)), ctypes.c_size_t(8)
    if libc.iconv(cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp), ctypes.byref(outleft)) == \
            ctypes.c_size_t(-1).value:
        return 0
    out = outbuf.raw[:8 - outleft.value]
    return out[0] << 8 | out[1] if len(out) == 2 else 0


def table(name, prefix):
    values = [convert(prefix + bytes([r, c])) for r in range(0xA1, 0xFF) for c in range(0xA1, 0xFF)]
    print(f"// {name}: 94 rows of 94 cells, from 0x{prefix.hex().upper()}A1A1.")
    print(f"constexpr uint16_t k{name}[94 * 94] = {{")
    for i in range(0, len(values), 12):
        print("    " + " ".join(f"0x{v:04X}," for v in values[i:i + 12]))
    print("};")


print("// Made by tools/geneucms.py: EUC-JP as Windows extends it (EUC-JP-MS), to CP932.")
table("Set1", b"")
table("Set3", b"\x8f")
