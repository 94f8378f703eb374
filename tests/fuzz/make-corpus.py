#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into corpus/<what>/, one file per seed: small
pictures of each layout, raw and Y4M files, names as clips are really named, typed sizes.
Each seed's bytes follow the input layout its target's source describes."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Layout codes, as in source/layout/yuvlayout.h.
YUV420, YUV422, YUV444, YUV420P10, YUV422P10, YUV444P10, NV12, NV21, YUYV, UYVY, YUV400 = range(11)
NAMES = ["420", "422", "444", "420p10", "422p10", "444p10", "nv12", "nv21", "yuyv", "uyvy", "400"]
# The later layouts, codes 11 on, by FFmpeg's names.
LATER = ["yuv420p12le", "yuv422p12le", "yuv444p12le", "yuv420p14le", "yuv422p14le", "yuv444p14le", "yuv420p16le",
         "yuv422p16le", "yuv444p16le", "yuv420p10be", "yuv422p10be", "yuv444p10be", "yuv411p", "yuv440p", "yuva444p",
         "yv12", "yv16", "nv16", "nv24", "p010le", "p016le", "v210", "gray10le", "gray12le", "gray16le", "rgb24", "bgr24",
         "rgba", "bgra", "argb", "abgr", "gbrp", "gbrp10le"]


def write(what, name, data):
    folder = os.path.join(HERE, "corpus", what)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def raw_frame_bytes(w, h, fmt):
    """Bytes of one raw frame, chroma planes rounded down as raw files have them."""
    luma = w * h
    if fmt in (YUYV, UYVY):
        return 4 * ((w + 1) // 2) * h
    if fmt == YUV400:
        return luma
    chroma = {YUV420: luma // 4, YUV420P10: luma // 4, NV12: luma // 4, NV21: luma // 4,
              YUV422: luma // 2, YUV422P10: luma // 2}.get(fmt, luma)
    sample = 2 if fmt in (YUV420P10, YUV422P10, YUV444P10) else 1
    return sample * (luma + 2 * chroma)


def ramp(count, start=0):
    return bytes((start + 37 * i) & 0xff for i in range(count))


# fuzz-reader: width, height (int32 each), layout (int8), call count, calls (code, int32).
GOTO, NEXT, PREVIOUS, START, END, YENABLE, UENABLE, VENABLE, PARAMS, STREAMPARAMS = range(10)


def reader_seed(w, h, fmt, calls, file_bytes):
    head = struct.pack("<iibB", w, h, fmt, len(calls))
    for code, arg in calls:
        head += struct.pack("<Bi", code, arg)
    return head + file_bytes


def params_arg(w, h, fmt):
    return struct.unpack("<i", struct.pack("<I", (w & 0xffff) | (h & 0xfff) << 16 | fmt << 28))[0]


WALK = [(NEXT, 0), (NEXT, 0), (END, 0), (PREVIOUS, 0), (GOTO, 1), (START, 0), (YENABLE, 0),
        (UENABLE, 0), (VENABLE, 2), (YENABLE, 2)]

for fmt in range(11):
    w, h = 6, 4
    write("reader", f"raw_{NAMES[fmt]}_6x4_3frames", reader_seed(w, h, fmt, WALK, ramp(3 * raw_frame_bytes(w, h, fmt))))
# Later layouts: three frames of the deepest (16-bit 4:4:4, 144 bytes at 6 x 4) or more of the others.
for i, name in enumerate(LATER):
    write("reader", f"raw_{name}_6x4", reader_seed(6, 4, 11 + i, WALK, ramp(432)))
write("reader", "raw_420_5x3_short_last_frame", reader_seed(5, 3, YUV420, WALK, ramp(2 * raw_frame_bytes(5, 3, YUV420) + 7)))
write("reader", "raw_422_3x1_odd", reader_seed(3, 1, YUV422, WALK, ramp(4 * raw_frame_bytes(3, 1, YUV422))))
write("reader", "raw_empty_file", reader_seed(8, 8, YUV420, WALK, b""))
write("reader", "raw_change_params", reader_seed(8, 4, YUV420, [(NEXT, 0), (PARAMS, params_arg(4, 4, YUV444)), (END, 0),
                                                                 (PARAMS, params_arg(7, 3, UYVY)), (PREVIOUS, 0)], ramp(400)))
write("reader", "raw_refused_sizes", reader_seed(0, -1, YUV420, [(PARAMS, params_arg(16385, 2, YUV420)),
                                                                 (PARAMS, params_arg(-3, 2, NV12)), (NEXT, 0)], ramp(100)))
write("reader", "raw_past_the_limit", reader_seed(16385, 16384, 11, [(PARAMS, params_arg(4, 2, 15)), (END, 0)], ramp(64)))
write("reader", "raw_negative_layout", reader_seed(4, 4, -1, WALK, ramp(72)))
write("reader", "raw_goto_any_int", reader_seed(4, 2, YUV420, [(GOTO, 0x7fffffff), (GOTO, -2147483648), (GOTO, 0x101), (GOTO, 3)], ramp(60)))


def y4m(header, frame_bytes, frames, frame_line=b"FRAME\n"):
    return header + b"".join(frame_line + ramp(frame_bytes, n) for n in range(frames))


Y4M_FILES = {
    "y4m_420jpeg_8x4": y4m(b"YUV4MPEG2 W8 H4 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG\n", 48, 3),
    "y4m_420_odd_5x3": y4m(b"YUV4MPEG2 W5 H3 F30000:1001 It C420\n", 15 + 2 * 6, 2),
    "y4m_422_4x2": y4m(b"YUV4MPEG2 W4 H2 F50:1 C422\n", 16, 2),
    "y4m_444p10_2x2": y4m(b"YUV4MPEG2 W2 H2 F24:1 C444p10 XCOLORRANGE=LIMITED\n", 24, 2),
    "y4m_mono_4x4": y4m(b"YUV4MPEG2 W4 H4 Cmono\n", 16, 3),
    "y4m_420p10_frame_params": y4m(b"YUV4MPEG2 W2 H2 F25:1 C420p10\n", 12, 2, b"FRAME Ib Xcomment\n"),
    "y4m_no_colour_space": y4m(b"YUV4MPEG2 H2 W2\n", 6, 1),
    "y4m_truncated_frame": y4m(b"YUV4MPEG2 W4 H4 C420mpeg2\n", 24, 2)[:-5],
    "y4m_411_odd_5x3": y4m(b"YUV4MPEG2 W5 H3 F25:1 C411\n", 15 + 2 * 6, 2),
    "y4m_444alpha_2x2": y4m(b"YUV4MPEG2 W2 H2 C444alpha\n", 16, 2),
    "y4m_420p12_3x3": y4m(b"YUV4MPEG2 W3 H3 C420p12 XCOLORRANGE=FULL\n", 2 * (9 + 2 * 4), 2),
    "y4m_422p16_2x2": y4m(b"YUV4MPEG2 W2 H2 C422p16\n", 2 * (4 + 2 * 2), 2),
    "y4m_444p14_1x1": y4m(b"YUV4MPEG2 W1 H1 C444p14\n", 6, 3),
    "y4m_mono16_4x2": y4m(b"YUV4MPEG2 W4 H2 Cmono16\n", 16, 2),
    "y4m_refused_colour_space": y4m(b"YUV4MPEG2 W4 H4 C420p9\n", 48, 1),
    "y4m_refused_zero_width": y4m(b"YUV4MPEG2 W0 H4 C420\n", 24, 1),
    "y4m_refused_too_high": b"YUV4MPEG2 W16 H16385 C420\n",
    "y4m_header_without_newline": b"YUV4MPEG2 W8 H8 F25:1",
}
for name, data in Y4M_FILES.items():
    write("reader", name, reader_seed(8, 4, YUV420, [(STREAMPARAMS, 0), (NEXT, 0), (END, 0), (GOTO, 0), (UENABLE, 0)], data))
    write("y4m", name, data)
# Frames looked for from the first byte; the last byte gives the frame size less one.
write("y4m", "frames_without_header", b"FRAME\n" + ramp(7) + b"FRAME Ixx\n" + ramp(7) + b"FRAM" + bytes([6]))
write("y4m", "header_at_the_line_limit", b"YUV4MPEG2 W2 H2 X" + b"a" * (4096 - 19) + b"\n")

# fuzz-filename: names as test clips and captures are named.
NAMES_OF_CLIPS = [
    "foreman_cif.yuv", "akiyo_qcif.yuv", "BQTerrace_1920x1080_60.yuv", "crowd_run_2160p50_yuv420p10le.yuv",
    "Kimono1_1920x1080_24_10bit_422.yuv", "park_joy_1280x720_50_uyvy.yuv", "capture_640x480_25fps_yuyv422.yuv",
    "screen_1920x1080_nv12.yuv", "cam_nv21_720p30.yuv", "mono_352x288_gray.yuv", "clip_yuv444p_800x600.yuv",
    "twice_1920x1080_1280x720.yuv", "deep_3840x2160_yuv420p12le.yuv", "nv12_10bit_1920x1080.yuv",
    "decoder_1920x1080_p010.yuv", "sdi_v210_1280x720_50.yuv", "render_640x360_bgra.raw", "film_4096x2160_16bit_444.yuv",
    "dv_720x480_yuv411p.yuv", "legacy_yv12_cif.yuv", "hdr_gbrp10le_1920x1080.rgb", "old_420_10bit_be.yuv",
    "Straße_über_640x360_30.yuv", "/home/user/clips_1280x720/plain.yuv", "huge_99999x99999_9999fps.yuv",
]
for i, name in enumerate(NAMES_OF_CLIPS):
    write("filename", f"name{i:02d}", name.encode("utf-8"))

# fuzz-commandline: command lines as users and scripts type them, words split at zero bytes.
COMMAND_LINES = [
    ["-s", "1920x1080", "-f", "nv12", "clip.yuv"],
    ["--size=cif", "--pix-fmt=yuv420p10le", "-r", "30000/1001", "--colours", "bt709-limited", "-"],
    ["-video_size", "1080p", "-pix_fmt", "yuyv422", "-framerate", "59.94", "--play", "--actual-size", "--frame", "7", "a.yuv"],
    ["-s", "352x288", "-f", "yuv 420", "--export", "0-9,20", "out_%05d.png", "clip.yuv"],
    ["--export", "3", "100%%_%d.bmp", "--colors", "tv", "-c", "classic", "--", "-odd.yuv"],
    ["-platform", "xcb", "-reverse", "--help", "--version", "-h"],
    ["-s", "62x33", "-f", "v210", "--export", "0", "o.png", "-c", "bt709-limited", "c.v210"],
    ["-s", "1920x1080", "-pix_fmt", "p010le", "-f", "gbrp10", "-f", "yuv444p10be", "clip.yuv"],
]
for i, words in enumerate(COMMAND_LINES):
    write("commandline", f"line{i:02d}", b"\0".join(w.encode("utf-8") for w in words))

# fuzz-compare: layout A, layout B, width less one, height less one, every n-th byte differs,
# the difference's gain less one.
for a, b in ((YUV420, YUV420), (NV12, YUV420), (YUYV, YUV422), (YUV420P10, YUV420P10), (YUV400, YUV420), (UYVY, YUV422)):
    write("compare", f"{NAMES[a]}_{NAMES[b]}", bytes([a, b, 15, 7, 5, 7]) + ramp(400, a + b))
# Later layouts: YV12 against planar, RGB orders, RGB against YUV, P010 (refused), 12 against 16 bits.
for a, b in ((26, YUV420), (36, 42), (38, YUV444), (30, YUV420P10), (11, 17), (29, YUV444)):
    write("compare", f"later_{a}_{b}", bytes([a, b, 15, 7, 5, 7]) + ramp(800, a + b))

# fuzz-convert: width, height, wide choice (0 asks for wide, then 2 bytes), layout, rounding,
# mask, colour choice, cut (uint32); then frame bytes.
for fmt in range(11):
    write("convert", f"{NAMES[fmt]}_odd", bytes([174, 144, 1, fmt, 0, 7, 0]) + struct.pack("<I", 1234) + ramp(200))
    write("convert", f"{NAMES[fmt]}_even_masked", bytes([15, 7, 1, fmt, 1, 5, 0]) + struct.pack("<I", 99) + ramp(64, 9))
    write("convert", f"{NAMES[fmt]}_odd_colours", bytes([36, 10, 1, fmt, 0, 7, 1 + fmt % 6]) + struct.pack("<I", 5) + ramp(300, 3))
for i, name in enumerate(LATER):
    fmt = 11 + i
    write("convert", f"{name}_odd", bytes([48, 6, 1, fmt, 0, 7, 0]) + struct.pack("<I", 1234) + ramp(200))
    write("convert", f"{name}_odd_colours", bytes([36, 10, 1, fmt, 0, 5, 1 + fmt % 6]) + struct.pack("<I", 5) + ramp(300, 3))
for fmt in (YUV420P10, NV21, UYVY):
    write("convert", f"{NAMES[fmt]}_wide", bytes([0, 2, 0, 0x04, 0x08, fmt, 0, 7, 0]) + struct.pack("<I", 77777))
    write("convert", f"{NAMES[fmt]}_wide_colours", bytes([0, 2, 0, 0x04, 0x08, fmt, 0, 7, 3]) + struct.pack("<I", 7))

# fuzz-checksumlist: a framemd5 file, a plain list, and lists with a line of each kind of fault.
MD5 = "d41d8cd98f00b204e9800998ecf8427e"
FRAMEMD5 = ("#format: frame checksums\n#version: 2\n#hash: MD5\n#tb 0: 1/25\n#media_type 0: video\n"
            "#codec_id 0: rawvideo\n#dimensions 0: 176x144\n#sar 0: 0/1\n#stream#, dts,        pts, duration,     size, hash\n"
            + "".join(f"0, {f:10d}, {f:10d}, {1:8d}, {38016:8d}, {MD5}\n" for f in range(3)))
LISTS = {
    "framemd5": FRAMEMD5, "framemd5_crlf": FRAMEMD5.replace("\n", "\r\n"), "plain": (MD5 + "\n") * 3,
    "upper_blank_comment": MD5.upper() + "\n\n# note\n" + MD5, "other_stream": FRAMEMD5 + f"1, 0, 0, 1024, 4096, {MD5}\n",
    "garbage": MD5 + "\nnot a checksum\n", "short_hash": MD5[:31], "five_fields": f"0, 1, 1, 1, {MD5}",
    "long_line": MD5 + "\n" + "x" * 1100,
}
for name, text in LISTS.items():
    write("checksumlist", name, text.encode("ascii"))

# fuzz-bmp: width, height, pixels.
for w, h in ((1, 1), (2, 3), (3, 2), (4, 4), (5, 1), (79, 2)):
    write("bmp", f"{w}x{h}", bytes([w - 1, h - 1]) + ramp(3 * w * h))

# fuzz-paramdialog: typed keys; 0x0b selects the field's text, 0x00 moves to the other field,
# 0x08 is Backspace, 0x0d Return, 0x0e and 0x10 Down and Up.
TYPED = {
    "hd": b"\x0b1920\x00\x0b1080", "limit": b"\x0b16384\x00\x0b16384", "past_limit": b"\x0b16385\x00\x0b99999",
    "zero": b"\x0b0\x00\x0b0", "empty": b"\x0b\x08\x00\x0b\x08", "plus_and_zeros": b"\x0b+12\x00\x0b007",
    "minus": b"\x0b-5", "spaces": b"\x0b 12 \x00\x0b1 2", "arabic_digits": b"\x0b\xd9\xa3\xd9\xa4",
    "return_midway": b"\x0b720\r\x00\x0b\r", "list_keys": b"\x0e\x0e\x00\x10\x0e", "appended": b"12\x00\x0134",
    "edited": b"\x0b1234\x02\x02\x08\x7f9\x00\x05\x08\x085", "undo": b"\x0b\x08\x1a", "grouped": b"\x0b1,024",
}
for name, data in TYPED.items():
    write("paramdialog", name, data)
