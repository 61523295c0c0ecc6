# Readers of the program's pictures for the end-to-end tests, in plain
# Python: PNG (8-bit RGB or RGBA, not interlaced) and GIF (every frame,
# decoded to RGB with its colour table). A picture is (width, height, rows),
# rows from the top, each a list of (r, g, b).
import struct
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, ihdr = 8, b'', None
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            ihdr = struct.unpack('>IIBBBBB', body)
        if kind == b'IDAT':
            idat += body
        pos += 12 + n
    w, h, depth, ctype = ihdr[:4]
    assert depth == 8 and ctype in (2, 6), 'expects 8-bit RGB or RGBA'
    bpp = 3 if ctype == 2 else 4
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 2:
            line = bytearray((x + p) & 255 for x, p in zip(line, prev))
        elif f != 0:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                if f == 1:
                    line[i] = (line[i] + a) & 255
                elif f == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif f == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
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
