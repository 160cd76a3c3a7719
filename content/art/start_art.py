#!/usr/bin/env python3
"""Draws the title screen's sprites into content/Resources/UI/Start/ (run by hand; the PNGs are committed).

Shapes are signed-distance functions sampled 4x4 per pixel, so edges are soft; only the standard library is
used (zlib + struct for PNG)."""
import math, os, struct, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "UI", "Start")

def png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(px[y * w * 4:(y + 1) * w * 4]) for y in range(h))
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d

def rbox(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d

def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)

def draw(w, h, layers):
    """layers: (sdf, rgba) from back to front; each covered sample takes the front-most colour."""
    px = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    fx, fy = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
                    for f, col in reversed(layers):
                        if f(fx, fy) <= 0:
                            a = col[3] / 255
                            for i in range(3):
                                acc[i] += col[i] * a
                            acc[3] += a
                            break
            a = acc[3] / 16
            i = (y * w + x) * 4
            if a > 0:
                px[i:i + 4] = bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)])
    return px

def star(cx, cy, r):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        k = 0.55 + 0.45 * abs(math.cos(2.5 * a))
        return math.hypot(x - cx, y - cy) - r * k
    return d

def main():
    os.makedirs(OUT, exist_ok=True)
    # A soft sky: rows from a light lilac top to a warm pink bottom (stretched over the screen).
    sky = bytearray()
    for y in range(64):
        t = y / 63
        c = [round(a + (b - a) * t) for a, b in zip((205, 196, 255), (255, 214, 228))]
        sky += bytes(c + [255]) * 2
    png(os.path.join(OUT, "sky.png"), 2, 64, sky)

    # The title's ribbon: a rounded band with folded ends.
    w, h = 720, 220
    band = rbox(360, 100, 300, 70, 60)
    ends = union(rbox(70, 150, 70, 45, 20), rbox(650, 150, 70, 45, 20))
    px = draw(w, h, [(ends, (214, 92, 140, 255)), (rbox(360, 108, 306, 76, 64), (190, 70, 120, 255)),
                     (band, (255, 128, 170, 255)), (rbox(360, 64, 270, 18, 18), (255, 170, 200, 255))])
    png(os.path.join(OUT, "ribbon.png"), w, h, px)

    # A little dress for the title, pink with a white collar.
    w, h = 200, 240
    def skirt(x, y):
        top, bottom = 100, 225
        if y < top or y > bottom:
            return 1
        half = 36 + (y - top) * 0.42
        return abs(x - 100) - half
    px = draw(w, h, [(capsule(66, 36, 78, 92, 8), (230, 80, 135, 255)), (capsule(134, 36, 122, 92, 8), (230, 80, 135, 255)),
                     (rbox(100, 100, 40, 30, 12), (255, 110, 160, 255)), (skirt, (255, 110, 160, 255)),
                     (rbox(100, 104, 44, 7, 7), (255, 235, 120, 255)), (star(100, 160, 18), (255, 255, 255, 255))])
    png(os.path.join(OUT, "dress.png"), w, h, px)

    # The tip: a pointing hand tapping, with two ripple arcs.
    w, h = 180, 180
    ripple = lambda r: (lambda x, y: abs(math.hypot(x - 62, y - 42) - r) - 4)
    hand = union(capsule(62, 48, 62, 110, 14), rbox(88, 130, 38, 34, 18), circle(92, 100, 13), circle(114, 104, 12),
                 capsule(54, 126, 66, 146, 12))
    outline = lambda x, y: hand(x, y) - 6
    px = draw(w, h, [(ripple(30), (255, 255, 255, 200)), (ripple(48), (255, 255, 255, 120)),
                     (outline, (214, 92, 140, 255)), (hand, (255, 236, 222, 255))])
    png(os.path.join(OUT, "tip_hand.png"), w, h, px)

if __name__ == "__main__":
    main()
