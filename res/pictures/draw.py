#!/usr/bin/env python3
"""Draws Karvelo's pictures: the main window background, the About logo, the
contact banner, the application icon and its square sizes for the desktop.

Standard library only. Shapes are rendered from signed distance functions with
one pixel of anti-aliasing; the result depends only on basic arithmetic and
square roots, so every run writes the same bytes.

Usage: python3 draw.py [output-directory]   (default: this script's folder)
"""

import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# Colours shared by all pictures

TEAL_LIGHT = (62, 142, 165)
TEAL = (44, 112, 136)
TEAL_DARK = (28, 78, 99)
INK = (30, 64, 82)
CREAM = (250, 246, 236)
CREAM_SHADE = (236, 228, 210)
AMBER = (236, 170, 68)
CORAL = (222, 108, 84)
WHITE = (255, 255, 255)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def noise(x, y, seed=0):
    """Deterministic hash of a pixel position to [-0.5, 0.5)."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFF) / 65536.0 - 0.5


# ---------------------------------------------------------------------------
# Signed distances (negative inside), in pixels

def sd_round_rect(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.sqrt(ox * ox + oy * oy) + min(max(qx, qy), 0.0) - r


def sd_polyline(px, py, pts, half_width):
    best = 1e18
    for i in range(len(pts) - 1):
        ax, ay = pts[i]
        bx, by = pts[i + 1]
        dx, dy = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        ll = dx * dx + dy * dy
        t = clamp01((wx * dx + wy * dy) / ll) if ll > 0 else 0.0
        ex, ey = wx - dx * t, wy - dy * t
        d2 = ex * ex + ey * ey
        if d2 < best:
            best = d2
    return math.sqrt(best) - half_width


# ---------------------------------------------------------------------------
# A floating-point RGBA canvas with "over" compositing

class Canvas:
    def __init__(self, w, h, bg=(255, 255, 255), alpha=1.0):
        self.w, self.h = w, h
        self.px = [[bg[0], bg[1], bg[2], alpha] for _ in range(w * h)]

    def blend(self, x, y, colour, a):
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        da = p[3]
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        k = da * (1.0 - a)
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * k) / oa
        p[3] = oa

    def fill(self, sdf, bbox, colour, opacity=1.0, soft=0.0):
        """Paints where sdf < 0. colour is an (r, g, b) or a function of
        (x, y) giving one. soft > 0 widens the edge into a blur (shadows)."""
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0 - soft - 1)))
        y0 = max(0, int(math.floor(y0 - soft - 1)))
        x1 = min(self.w, int(math.ceil(x1 + soft + 1)))
        y1 = min(self.h, int(math.ceil(y1 + soft + 1)))
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                if soft > 0.0:
                    cov = 1.0 - smoothstep(-soft, soft, d)
                else:
                    cov = clamp01(0.5 - d)
                if cov > 0.0:
                    c = colour(cx, cy) if callable(colour) else colour
                    self.blend(x, y, c, cov * opacity)

    def round_rect(self, x0, y0, x1, y1, r, colour, opacity=1.0, soft=0.0):
        self.fill(lambda px, py: sd_round_rect(px, py, x0, y0, x1, y1, r),
                  (x0, y0, x1, y1), colour, opacity, soft)

    def stroke(self, pts, width, colour, opacity=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        hw = width * 0.5
        self.fill(lambda px, py: sd_polyline(px, py, pts, hw),
                  (min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw),
                  colour, opacity)

    def rgb_bytes(self, x, y):
        p = self.px[y * self.w + x]
        return tuple(int(min(255.0, max(0.0, p[i] + 0.5))) for i in range(3))

    def rgba_bytes(self, x, y):
        p = self.px[y * self.w + x]
        a = int(min(255.0, max(0.0, p[3] * 255.0 + 0.5)))
        if a == 0:
            return (0, 0, 0, 0)
        return self.rgb_bytes(x, y) + (a,)


# ---------------------------------------------------------------------------
# Digit marks: strokes in a unit box (x to the right, y downwards)

def _arc(cx, cy, r, a0, a1, n):
    # Points are rounded so that last-bit differences between maths libraries
    # cannot change the picture.
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((round(cx + r * math.cos(a), 4), round(cy + r * math.sin(a), 4)))
    return pts


DIGITS = {
    "1": [[(0.30, 0.24), (0.54, 0.06), (0.54, 0.94)]],
    "3": [[(0.22, 0.07), (0.78, 0.07), (0.46, 0.42)],
          [(0.46, 0.42)] + _arc(0.49, 0.67, 0.27, -95, 145, 12)],
    "5": [[(0.77, 0.07), (0.30, 0.07), (0.25, 0.46)],
          [(0.25, 0.46)] + _arc(0.49, 0.67, 0.28, -125, 145, 12)],
    "7": [[(0.20, 0.07), (0.80, 0.07), (0.42, 0.94)]],
    "9": [_arc(0.50, 0.33, 0.27, 0, 360, 20),
          [(0.77, 0.33), (0.73, 0.62), (0.48, 0.94)]],
}


def draw_digit(cv, ch, x, y, size, colour, width):
    """Draws digit ch with its unit box's top-left corner at (x, y); the box is
    size high and 0.7 size wide."""
    w = size * 0.7
    for line in DIGITS[ch]:
        cv.stroke([(x + px * w, y + py * size) for px, py in line], width, colour)


# ---------------------------------------------------------------------------
# The brand tile: a rounded square holding a 3 x 3 Sudoku box

def draw_tile(cv, x0, y0, size):
    s = size / 100.0            # the tile is designed on a 100-unit square
    x1, y1 = x0 + size, y0 + size
    radius = 21 * s
    # soft drop shadow
    cv.round_rect(x0 + 1.5 * s, y0 + 3.5 * s, x1 + 1.5 * s, y1 + 3.5 * s, radius,
                  (10, 40, 55), opacity=0.28, soft=3.0 * s)

    def tile_colour(px, py):
        t = clamp01((py - y0) / size)
        return mix(TEAL_LIGHT, TEAL_DARK, t * t * (3 - 2 * t))
    cv.round_rect(x0, y0, x1, y1, radius, tile_colour)
    # a faint highlight along the top edge
    cv.round_rect(x0 + 3 * s, y0 + 2 * s, x1 - 3 * s, y0 + 30 * s, radius - 3 * s,
                  WHITE, opacity=0.10)

    cell, gap, margin = 24.0 * s, 5.0 * s, 12.5 * s
    # cells: (row, col) -> (fill, digit, ink)
    marks = {
        (0, 0): (CREAM, "5", INK),
        (0, 2): (CREAM, "7", INK),
        (1, 1): (AMBER, "9", WHITE),
        (2, 0): (CREAM, "1", INK),
        (2, 1): (CORAL, None, None),
        (2, 2): (CREAM, "3", INK),
    }
    for r in range(3):
        for c in range(3):
            cx0 = x0 + margin + c * (cell + gap)
            cy0 = y0 + margin + r * (cell + gap)
            fill, digit, ink = marks.get((r, c), (CREAM, None, None))
            cv.round_rect(cx0, cy0 + 0.9 * s, cx0 + cell, cy0 + cell + 0.9 * s, 5 * s,
                          (12, 45, 60), opacity=0.30)
            if fill is CREAM:
                def cell_colour(px, py, top=cy0):
                    return mix(CREAM, CREAM_SHADE, clamp01((py - top) / cell) * 0.7)
                cv.round_rect(cx0, cy0, cx0 + cell, cy0 + cell, 5 * s, cell_colour)
            else:
                cv.round_rect(cx0, cy0, cx0 + cell, cy0 + cell, 5 * s, fill)
            if fill is CORAL:
                # a small "pencil mark" dot row instead of a digit
                for i in range(3):
                    dx = cx0 + cell * (0.28 + 0.22 * i)
                    cv.stroke([(dx, cy0 + cell * 0.5), (dx, cy0 + cell * 0.5)],
                              3.6 * s, CREAM)
            if digit:
                h = cell * 0.58
                draw_digit(cv, digit, cx0 + (cell - 0.7 * h) / 2, cy0 + (cell - h) / 2,
                           h, ink, 2.9 * s)


# ---------------------------------------------------------------------------
# File writers

def bmp_bytes(w, h, bpp, rows, palette=None):
    """rows: top-down lists of pixel values (palette indices, or (r, g, b)
    for 24 bits). Written bottom-up."""
    stride = ((w * bpp + 31) // 32) * 4
    body = bytearray()
    for row in reversed(rows):
        line = bytearray()
        if bpp == 24:
            for r, g, b in row:
                line += bytes((b, g, r))
        elif bpp == 8:
            line += bytes(row)
        elif bpp == 4:
            for i in range(0, w, 2):
                hi = row[i]
                lo = row[i + 1] if i + 1 < w else 0
                line.append((hi << 4) | lo)
        else:
            raise ValueError(bpp)
        line += bytes(stride - len(line))
        body += line
    pal = bytearray()
    if palette is not None:
        for r, g, b in palette:
            pal += bytes((b, g, r, 0))
    offset = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(body), 2835, 2835,
                       len(palette) if palette else 0, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + bytes(pal) + bytes(body)


def png_bytes(w, h, rgba_rows):
    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    raw = bytearray()
    prev = bytes(w * 4)
    for row in rgba_rows:
        cur = bytes(v for px in row for v in px)
        # pick the filter (none, sub, up) with the smallest sum of residues
        best = None
        for ftype in (0, 1, 2):
            out = bytearray(len(cur))
            for i, v in enumerate(cur):
                if ftype == 0:
                    pred = 0
                elif ftype == 1:
                    pred = cur[i - 4] if i >= 4 else 0
                else:
                    pred = prev[i]
                out[i] = (v - pred) & 0xFF
            score = sum(b if b < 128 else 256 - b for b in out)
            if best is None or score < best[0]:
                best = (score, ftype, out)
        raw.append(best[1])
        raw += best[2]
        prev = cur
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico_bytes(w, h, png):
    # One entry; sizes of 256 and more are stored as 0, the reader takes the
    # real size from the embedded PNG.
    bw = w if w < 256 else 0
    bh = h if h < 256 else 0
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", bw, bh, 0, 0, 1, 32, len(png), 6 + 16)
    return head + entry + png


def quantize(pixels, n):
    """Median-cut reduction of (r, g, b) pixels to at most n colours.
    Returns (palette, index per pixel)."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    colours = sorted(counts)
    if len(colours) <= n:
        palette = colours
    else:
        boxes = [colours]
        while len(boxes) < n:
            # split the box with the widest channel range, weighted by pixels
            best_i, best_score, best_ch = -1, -1, 0
            for i, box in enumerate(boxes):
                if len(box) < 2:
                    continue
                for ch in range(3):
                    lo = min(c[ch] for c in box)
                    hi = max(c[ch] for c in box)
                    weight = sum(counts[c] for c in box)
                    score = (hi - lo) * math.sqrt(weight)
                    if score > best_score:
                        best_i, best_score, best_ch = i, score, ch
            if best_i < 0:
                break
            box = sorted(boxes[best_i], key=lambda c: (c[best_ch], c))
            total = sum(counts[c] for c in box)
            acc, cut = 0, 1
            for j, c in enumerate(box):
                acc += counts[c]
                if acc * 2 >= total:
                    cut = min(max(j + 1, 1), len(box) - 1)
                    break
            boxes[best_i:best_i + 1] = [box[:cut], box[cut:]]
        palette = []
        for box in boxes:
            wsum = sum(counts[c] for c in box)
            palette.append(tuple((sum(c[ch] * counts[c] for c in box) + wsum // 2) // wsum
                                 for ch in range(3)))
        palette = sorted(set(palette))
    lookup = {}
    for c in colours:
        lookup[c] = min(range(len(palette)), key=lambda i: (
            sum((c[ch] - palette[i][ch]) ** 2 for ch in range(3)), i))
    return palette, [lookup[p] for p in pixels]


# ---------------------------------------------------------------------------
# The pictures

def background():
    """857 x 545, 24 bits: the main window's backdrop, stretched over the client
    area. Proportions follow the 413 x 250 dialog-unit layout: the board on the
    left, the read-outs and buttons in a column on the right."""
    w, h = 857, 545
    sx, sy = w / 413.0, h / 250.0
    top, bottom = (231, 240, 245), (246, 240, 229)
    # board frame and right-hand column, in pixels
    bx0, by0, bx1, by1 = 39 * sx, 12 * sy, 237 * sx, 210 * sy
    px0, py0, px1, py1 = 255 * sx, 6 * sy, 383 * sx, 172 * sy
    rows = []
    for y in range(h):
        fy = (y + 0.5) / h
        base = mix(top, bottom, fy * fy * (3 - 2 * fy))
        row = []
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            # soft diagonal bands, a few levels deep
            t = ((x + 2 * y) % 96) / 96.0
            tri = abs(2.0 * t - 1.0)
            band = (tri * tri * (3 - 2 * tri) - 0.5) * 3.0
            # a faint light halo round the board
            d = sd_round_rect(cx, cy, bx0, by0, bx1, by1, 6.0)
            halo = 0.35 * (1.0 - smoothstep(-10.0, 26.0, d))
            # a pale, rounded panel behind the right-hand column
            d = sd_round_rect(cx, cy, px0, py0, px1, py1, 18.0)
            panel = 0.42 * clamp01(0.5 - d)
            edge = 0.10 * clamp01(1.0 - abs(d + 0.5))
            n = noise(x, y)
            c = []
            for i in range(3):
                v = base[i] + band
                v = v + (255.0 - v) * panel
                v = v + (255.0 - v) * halo
                v = v * (1.0 - edge) + (base[i] - 60.0) * edge
                c.append(int(min(255.0, max(0.0, v + n + 0.5))))
            row.append(tuple(c))
        rows.append(row)
    return bmp_bytes(w, h, 24, rows)


def about_logo():
    """128 x 128, 8 bits with a 256-colour palette, on the dialog's white mat."""
    cv = Canvas(128, 128, WHITE)
    draw_tile(cv, 10, 8, 108)
    pixels = [cv.rgb_bytes(x, y) for y in range(128) for x in range(128)]
    palette, idx = quantize(pixels, 256)
    palette = palette + [(0, 0, 0)] * (256 - len(palette))
    rows = [idx[y * 128:(y + 1) * 128] for y in range(128)]
    return bmp_bytes(128, 128, 8, rows, palette)


# A tiny pixel font, 7 rows high, just the letters of the program's name.
FONT = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "a": [".....", ".....", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"],
    "r": [".....", ".....", "X.XX.", "XX..X", "X....", "X....", "X...."],
    "v": [".....", ".....", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "e": [".....", ".....", ".XXX.", "X...X", "XXXXX", "X....", ".XXX."],
    "l": ["XX.", ".X.", ".X.", ".X.", ".X.", ".X.", ".XX"],
    "o": [".....", ".....", ".XXX.", "X...X", "X...X", "X...X", ".XXX."],
}


def contact_banner():
    """220 x 55, 4 bits with a 16-colour palette."""
    w, h = 220, 55
    pal = [
        (28, 78, 99),     # 0 deep teal
        (36, 95, 118),    # 1
        (44, 112, 136),   # 2 teal
        (54, 128, 152),   # 3
        (66, 145, 168),   # 4 light teal
        (250, 246, 236),  # 5 cream
        (236, 170, 68),   # 6 amber
        (222, 108, 84),   # 7 coral
        (18, 52, 68),     # 8 shadow
        (120, 180, 196),  # 9 pale teal
        (212, 226, 230),  # 10 mist
        (246, 206, 140),  # 11 light amber
        (190, 84, 66),    # 12 dark coral
        (255, 255, 255),  # 13 white
        (30, 64, 82),     # 14 ink
        (200, 142, 52),   # 15 dark amber
    ]
    img = [[0] * w for _ in range(h)]
    # vertical bands of teal, dithered at their borders
    for y in range(h):
        for x in range(w):
            f = y / (h - 1) * 4.0
            level = int(f)
            frac = f - level
            if frac > 0.5 and ((x + y) & 1):
                level += 1
            img[y][x] = [4, 3, 2, 1, 0][min(level, 4)]
    # a thin cream rule along the bottom
    for x in range(w):
        img[h - 4][x] = 5
    # a slanted stack of colour bands on the right
    for y in range(h):
        for x in range(w):
            u = x + (h - y) * 0.3
            if 196 <= u < 205:
                img[y][x] = 9
            elif 205 <= u < 213:
                img[y][x] = 6
            elif 213 <= u < 221:
                img[y][x] = 7
            elif u >= 221:
                img[y][x] = 12
    # the 3 x 3 box motif on the left
    gx, gy, cell, gap = 12, 10, 9, 3
    fills = {(1, 1): 6, (2, 1): 7}
    for r in range(3):
        for c in range(3):
            x0 = gx + c * (cell + gap)
            y0 = gy + r * (cell + gap)
            colour = fills.get((r, c), 5)
            for y in range(y0, y0 + cell):
                for x in range(x0, x0 + cell):
                    corner = (x in (x0, x0 + cell - 1)) and (y in (y0, y0 + cell - 1))
                    if not corner:
                        img[y][x] = colour
            if y0 + cell < h:
                for x in range(x0 + 1, x0 + cell):
                    img[y0 + cell][x] = 8
    # the name, scaled three times, with a drop shadow
    text, scale = "Karvelo", 3
    tx, ty = 58, 14
    for shadow, colour in ((True, 8), (False, 5)):
        x = tx
        for ch in text:
            glyph = FONT[ch]
            for gy_, line in enumerate(glyph):
                for gx_, bit in enumerate(line):
                    if bit != "X":
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            px = x + gx_ * scale + dx + (2 if shadow else 0)
                            py = ty + gy_ * scale + dy + (2 if shadow else 0)
                            img[py][px] = colour
            x += (len(glyph[0]) + 1) * scale
    return bmp_bytes(w, h, 4, img, pal)


def icon():
    """264 x 256, 32 bits with alpha: the application icon, as PNG."""
    w, h = 264, 256
    cv = Canvas(w, h, (0, 0, 0), alpha=0.0)
    draw_tile(cv, 16, 4, 232)
    rows = [[cv.rgba_bytes(x, y) for x in range(w)] for y in range(h)]
    return w, h, png_bytes(w, h, rows)


# The square sizes of the desktop's icon theme, up to the application icon's height.
DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def desktop_icon(size):
    """size x size, RGBA: the application icon's tile for the desktop, drawn at that size
    with the same margins (at 256, the application icon without its two 4-pixel side strips)."""
    k = size / 256.0
    cv = Canvas(size, size, (0, 0, 0), alpha=0.0)
    draw_tile(cv, 12 * k, 4 * k, 232 * k)
    rows = [[cv.rgba_bytes(x, y) for x in range(size)] for y in range(size)]
    return png_bytes(size, size, rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    w, h, png = icon()
    files = {
        "background163.bmp": background(),
        "about_logo152.bmp": about_logo(),
        "contact_banner154.bmp": contact_banner(),
        "icon138.png": png,
        "icon138.ico": ico_bytes(w, h, png),
    }
    for size in DESKTOP_ICON_SIZES:
        files[os.path.join("icons", f"karvelo-{size}.png")] = desktop_icon(size)
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
