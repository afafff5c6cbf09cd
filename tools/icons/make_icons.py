#!/usr/bin/env python3
"""Draws the menu icons (coins, crystals, the video price, the badge) into content/GUI/Icons as PNG.

Shapes are signed-distance functions sampled 4x4 per pixel, so edges are smooth at any size the
interface scales them to. Run from anywhere: python3 tools/icons/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 96
SAMPLES = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "GUI", "Icons")


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def polygon(points):
    def d(x, y):
        inside = False
        best = float("inf")
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - t * vx, y - ay - t * vy))
        return -best if inside else best
    return d


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def render(layers):
    """layers: (distance function, (r, g, b, a)) drawn in order, over transparency."""
    px = [0] * (SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / SIZE
                    v = (y + (sy + 0.5) / SAMPLES) / SIZE
                    r = g = b = a = 0.0
                    for dist, color in layers:
                        if dist(u, v) <= 0:
                            ca = color[3] / 255
                            r = color[0] / 255 * ca + r * (1 - ca)
                            g = color[1] / 255 * ca + g * (1 - ca)
                            b = color[2] / 255 * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            i = (y * SIZE + x) * 4
            for c in range(3):
                px[i + c] = int(round(255 * (acc[c] / n / alpha if alpha > 0 else 0)))
            px[i + 3] = int(round(255 * alpha))
    return px


def coin():
    return [(circle(0.5, 0.5, 0.44), (176, 112, 18, 255)),
            (circle(0.5, 0.5, 0.38), (247, 190, 40, 255)),
            (circle(0.5, 0.5, 0.27), (224, 156, 26, 255)),
            (circle(0.5, 0.5, 0.21), (255, 214, 92, 255)),
            (circle(0.40, 0.36, 0.07), (255, 244, 200, 200))]


def crystal():
    outline = [(0.5, 0.05), (0.86, 0.38), (0.5, 0.95), (0.14, 0.38)]
    return [(polygon(outline), (24, 96, 168, 255)),
            (polygon([(0.5, 0.12), (0.79, 0.39), (0.5, 0.86), (0.21, 0.39)]), (70, 190, 240, 255)),
            (polygon([(0.5, 0.12), (0.79, 0.39), (0.5, 0.39)]), (150, 230, 255, 255)),
            (polygon([(0.21, 0.39), (0.5, 0.39), (0.5, 0.86)]), (40, 150, 215, 255))]


def video():
    return [(rounded_box(0.5, 0.5, 0.44, 0.32, 0.09), (150, 40, 120, 255)),
            (rounded_box(0.5, 0.5, 0.38, 0.26, 0.06), (214, 70, 170, 255)),
            (polygon([(0.40, 0.33), (0.68, 0.5), (0.40, 0.67)]), (255, 255, 255, 255))]


def badge():
    return [(circle(0.5, 0.5, 0.44), (150, 20, 30, 255)),
            (circle(0.5, 0.5, 0.38), (232, 52, 60, 255)),
            (rounded_box(0.5, 0.42, 0.055, 0.19, 0.05), (255, 255, 255, 255)),
            (circle(0.5, 0.75, 0.065), (255, 255, 255, 255))]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in (("Coins", coin()), ("Crystals", crystal()), ("Video", video()), ("Badge", badge())):
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, render(layers))
        print("wrote", os.path.join("content", "GUI", "Icons", name + ".png"))


if __name__ == "__main__":
    main()
