# Reads the PNG files the game's shots are written as (8-bit RGB or RGBA,
# not interlaced), for the test scripts: rw_python in real_window.sh puts
# this folder on the module path.
import struct
import zlib


def decompressed(path):
    """(width, height, bytes per pixel, the image data): each row is its
    filter byte and its bytes as filtered."""
    d = open(path, 'rb').read()
    w, h, depth, kind = struct.unpack('>IIBB', d[16:26])
    data = b''
    i = 8
    while i < len(d):
        n, tag = struct.unpack('>I4s', d[i:i + 8])
        if tag == b'IDAT':
            data += d[i + 8:i + 8 + n]
        i += 12 + n
    return w, h, {2: 3, 6: 4}[kind] * depth // 8, zlib.decompress(data)


def filtered_rows(path):
    """The rows as stored: two shots from one encoder store a row alike
    where its pixels are alike."""
    w, h, bpp, data = decompressed(path)
    stride = 1 + w * bpp
    return [data[r * stride:(r + 1) * stride] for r in range(h)]


def pixels(path):
    """A function of x, y (from the top left) that gives the pixel's
    (r, g, b)."""
    w, h, bpp, data = decompressed(path)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for r in range(h):
        f = data[r * (stride + 1)]
        line = bytearray(data[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
