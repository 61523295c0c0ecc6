# Readers of the program's pictures for the end-to-end tests: PNG through
# libpng's simplified API (the library the program writes them with; ctypes,
# no build step) and GIF in plain Python (every frame, decoded to RGB with
# its colour table). A picture is (width, height, rows), rows from the top,
# each a list of (r, g, b).
import ctypes
import ctypes.util
import struct


class _PngImage(ctypes.Structure):  # png_image of <png.h>, PNG_IMAGE_VERSION 1
    _fields_ = [('opaque', ctypes.c_void_p), ('version', ctypes.c_uint32), ('width', ctypes.c_uint32),
                ('height', ctypes.c_uint32), ('format', ctypes.c_uint32), ('flags', ctypes.c_uint32),
                ('colormap_entries', ctypes.c_uint32), ('warning_or_error', ctypes.c_uint32),
                ('message', ctypes.c_char * 64)]


_png = None


def _libpng():
    global _png
    if _png is None:
        _png = ctypes.CDLL(ctypes.util.find_library('png16') or 'libpng16.so.16')
        _png.png_image_begin_read_from_file.argtypes = [ctypes.POINTER(_PngImage), ctypes.c_char_p]
        _png.png_image_finish_read.argtypes = [ctypes.POINTER(_PngImage), ctypes.c_void_p, ctypes.c_void_p,
                                               ctypes.c_int32, ctypes.c_void_p]
        _png.png_image_free.argtypes = [ctypes.POINTER(_PngImage)]
    return _png


def read_png(path):
    """(width, height, rows) of any PNG, as 8-bit RGB; alpha is dropped, not composed."""
    png, image = _libpng(), _PngImage(version=1)
    if not png.png_image_begin_read_from_file(ctypes.byref(image), str(path).encode()):
        raise ValueError(f'{path}: not a readable PNG ({image.message.decode(errors="replace")})')
    image.format = 3  # PNG_FORMAT_RGBA: every pixel as it is stored, without a background
    w, h = image.width, image.height
    buf = ctypes.create_string_buffer(w * h * 4)
    if not png.png_image_finish_read(ctypes.byref(image), None, buf, 0, None):
        png.png_image_free(ctypes.byref(image))
        raise ValueError(f'{path}: {image.message.decode(errors="replace")}')
    data = buf.raw
    rows = [[tuple(data[(y * w + x) * 4:(y * w + x) * 4 + 3]) for x in range(w)] for y in range(h)]
    return w, h, rows


def _lzw(data, min_size, count):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, table, size, prev = [], None, min_size + 1, None
    bits, nbits, i = 0, 0, 0
    while len(out) < count:
        while nbits < size and i < len(data):
            bits |= data[i] << nbits
            nbits += 8
            i += 1
        if nbits < size:
            break
        code = bits & ((1 << size) - 1)
        bits >>= size
        nbits -= size
        if code == clear:
            table = [[k] for k in range(clear)] + [None, None]
            size, prev = min_size + 1, None
            continue
        if code == end:
            break
        if prev is None:
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(prev + entry[:1])
        else:
            entry = prev + prev[:1]
            table.append(entry)
        out.extend(entry)
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    return out


def read_gif(path, colours=True):
    """(width, height, frames, loops): frames is a list of (delay_cs, rows);
    with colours=False, of (delay_cs, indices): the frame's colour indices
    as decoded, one list (quicker for a check that a file decodes)."""
    d = open(path, 'rb').read()
    assert d[:6] in (b'GIF87a', b'GIF89a'), 'not a GIF'
    w, h, flags = struct.unpack('<HHB', d[6:11])
    pos = 13
    global_table = None
    if flags & 0x80:
        n = 3 << ((flags & 7) + 1)
        global_table = [tuple(d[pos + k:pos + k + 3]) for k in range(0, n, 3)]
        pos += n
    frames, delay, loops = [], 0, False
    while pos < len(d):
        block = d[pos]
        pos += 1
        if block == 0x3B:
            break
        if block == 0x21:
            label = d[pos]
            pos += 1
            first = True
            while d[pos]:
                n = d[pos]
                sub = d[pos + 1:pos + 1 + n]
                if label == 0xF9 and first:
                    delay = struct.unpack('<H', sub[1:3])[0]
                if label == 0xFF and first and sub.startswith(b'NETSCAPE2.0'):
                    loops = True
                first = False
                pos += 1 + n
            pos += 1
            continue
        assert block == 0x2C, 'unknown block %x' % block
        x, y, fw, fh, fflags = struct.unpack('<HHHHB', d[pos:pos + 9])
        pos += 9
        table = global_table
        if fflags & 0x80:
            n = 3 << ((fflags & 7) + 1)
            table = [tuple(d[pos + k:pos + k + 3]) for k in range(0, n, 3)]
            pos += n
        min_size = d[pos]
        pos += 1
        data = bytearray()
        while d[pos]:
            data += d[pos + 1:pos + 1 + d[pos]]
            pos += 1 + d[pos]
        pos += 1
        idx = _lzw(data, min_size, fw * fh)
        assert (x, y, fw, fh) == (0, 0, w, h) and not fflags & 0x40, 'expects whole, not interlaced frames'
        if not colours:
            frames.append((delay, idx))
            continue
        rows = [[table[k] for k in idx[r * fw:(r + 1) * fw]] for r in range(fh)]
        frames.append((delay, rows))
    return w, h, frames, loops


def count(rows, rgb, x0=0, y0=0, x1=None, y1=None, tol=0):
    """Pixels of colour rgb (within tol) in rows y0..y1, columns x0..x1 (from the top left)."""
    n = 0
    for row in rows[y0:y1]:
        for px in row[x0:x1]:
            if all(abs(p - q) <= tol for p, q in zip(px, rgb)):
                n += 1
    return n
