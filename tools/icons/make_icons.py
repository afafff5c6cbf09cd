#!/usr/bin/env python3
"""Draws the menu icons (coins, crystals, the video price, the badge) and the game's own icon (window and
desktop) into content/GUI/Icons as PNG.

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


def render(layers, size=SIZE):
    """layers: (distance function, (r, g, b, a)) drawn in order, over transparency."""
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    v = (y + (sy + 0.5) / SAMPLES) / size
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
            i = (y * size + x) * 4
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


def chest(body, band, metal):
    """A closed chest seen from the front: lid, rim, body with a band, and the lock."""
    dark = tuple(int(c * 0.6) for c in body[:3]) + (255,)
    return [(rounded_box(0.5, 0.62, 0.42, 0.26, 0.05), dark),
            (rounded_box(0.5, 0.62, 0.39, 0.23, 0.04), body),
            (rounded_box(0.5, 0.30, 0.43, 0.14, 0.10), dark),
            (rounded_box(0.5, 0.30, 0.40, 0.11, 0.08), body),
            (rounded_box(0.5, 0.43, 0.43, 0.04, 0.01), band),
            (rounded_box(0.5, 0.66, 0.39, 0.035, 0.01), band),
            (rounded_box(0.5, 0.47, 0.07, 0.09, 0.02), metal),
            (circle(0.5, 0.47, 0.025), dark)]


CHESTS_OUT = os.path.join(os.path.dirname(OUT), "Chests")
CHESTS = (("ChestWooden", chest((150, 96, 46, 255), (98, 60, 26, 255), (222, 182, 80, 255))),
          ("ChestIron", chest((112, 128, 146, 255), (70, 80, 96, 255), (232, 232, 242, 255))),
          ("ChestRoyal", chest((160, 40, 56, 255), (212, 166, 42, 255), (255, 220, 90, 255))))


def coin_at(cx, cy, r):
    return [(circle(cx, cy, r), (176, 112, 18, 255)),
            (circle(cx, cy, r * 0.86), (247, 190, 40, 255)),
            (circle(cx, cy, r * 0.6), (224, 156, 26, 255)),
            (circle(cx, cy, r * 0.47), (255, 214, 92, 255))]


def crystal_at(cx, cy, s):
    def pts(points):
        return [(cx + x * s, cy + y * s) for x, y in points]
    return [(polygon(pts([(0, -0.45), (0.36, -0.12), (0, 0.45), (-0.36, -0.12)])), (24, 96, 168, 255)),
            (polygon(pts([(0, -0.38), (0.29, -0.11), (0, 0.36), (-0.29, -0.11)])), (70, 190, 240, 255)),
            (polygon(pts([(0, -0.38), (0.29, -0.11), (0, -0.11)])), (150, 230, 255, 255))]


def layered(*groups):
    return [layer for group in groups for layer in group]


# Coin and crystal packs of the shop, bigger packs holding more.
PACKS = (("CoinsSmall", layered(coin_at(0.38, 0.58, 0.24), coin_at(0.62, 0.44, 0.24))),
         ("CoinsMedium", layered(coin_at(0.3, 0.62, 0.21), coin_at(0.7, 0.62, 0.21), coin_at(0.5, 0.36, 0.21))),
         ("CoinsLarge", layered(coin_at(0.22, 0.7, 0.18), coin_at(0.5, 0.72, 0.18), coin_at(0.78, 0.7, 0.18),
                                coin_at(0.36, 0.44, 0.18), coin_at(0.64, 0.44, 0.18), coin_at(0.5, 0.2, 0.16))),
         ("CrystalsSmall", layered(crystal_at(0.36, 0.54, 0.7), crystal_at(0.64, 0.46, 0.7))),
         ("CrystalsMedium", layered(crystal_at(0.26, 0.58, 0.6), crystal_at(0.74, 0.58, 0.6),
                                    crystal_at(0.5, 0.42, 0.75))))


def gun(body, metal, parts):
    """A weapon side on, pointing right: each part a polygon in the body or the metal colour."""
    dark = tuple(int(c * 0.55) for c in body[:3]) + (255,)
    out = []
    for points, kind in parts:
        color = {"body": body, "metal": metal, "dark": dark}.get(kind, kind)
        out.append((polygon(points), color))
    return out


def ring(cx, cy, rx, ry, n=10):
    """A polygon standing in for an ellipse, so round parts fit the gun() part list."""
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def wave(x0, x1, cy, half, swing, turns=1.5, n=24):
    """A barrel that snakes along x: the upper edge out, the lower edge back."""
    xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
    mid = [cy + swing * math.sin(2 * math.pi * turns * (x - x0) / (x1 - x0)) for x in xs]
    return [(x, m - half) for x, m in zip(xs, mid)] + [(x, m + half) for x, m in reversed(list(zip(xs, mid)))]


def tube(y):
    return [(0.62, y), (0.86, y), (0.86, y + 0.07), (0.62, y + 0.07)]


def warhead(y):
    return [(0.86, y - 0.005), (0.96, y + 0.035), (0.86, y + 0.075)]


WALNUT = (120, 74, 36, 255)
CRIMSON = (196, 34, 44, 255)


STEEL = (176, 188, 204, 255)
WEAPONS_OUT = os.path.join(os.path.dirname(OUT), "Weapons")
WEAPONS = (
    ("Pistol", gun((70, 78, 96, 255), STEEL, [
        ([(0.14, 0.36), (0.84, 0.36), (0.84, 0.5), (0.14, 0.5)], "metal"),
        ([(0.2, 0.48), (0.42, 0.48), (0.36, 0.8), (0.16, 0.8)], "body"),
        ([(0.42, 0.5), (0.54, 0.5), (0.5, 0.6), (0.42, 0.6)], "dark")])),
    ("Shotgun", gun((132, 84, 44, 255), STEEL, [
        ([(0.3, 0.4), (0.96, 0.4), (0.96, 0.48), (0.3, 0.48)], "metal"),
        ([(0.34, 0.5), (0.8, 0.5), (0.8, 0.56), (0.34, 0.56)], "dark"),
        ([(0.04, 0.44), (0.36, 0.38), (0.4, 0.56), (0.1, 0.66)], "body")])),
    ("Heavy", gun((96, 70, 120, 255), (220, 150, 70, 255), [
        ([(0.1, 0.34), (0.72, 0.34), (0.72, 0.62), (0.1, 0.62)], "body"),
        ([(0.7, 0.4), (0.94, 0.4), (0.94, 0.56), (0.7, 0.56)], "metal"),
        ([(0.26, 0.6), (0.44, 0.6), (0.4, 0.8), (0.24, 0.8)], "dark"),
        ([(0.16, 0.38), (0.4, 0.38), (0.4, 0.46), (0.16, 0.46)], "metal")])),
    ("Seeker", gun((40, 120, 140, 255), (120, 240, 220, 255), [
        ([(0.12, 0.4), (0.78, 0.36), (0.9, 0.44), (0.78, 0.52), (0.12, 0.52)], "body"),
        ([(0.2, 0.5), (0.38, 0.5), (0.34, 0.76), (0.18, 0.76)], "dark"),
        ([(0.52, 0.4), (0.64, 0.4), (0.64, 0.48), (0.52, 0.48)], "metal")])),
    ("Splitter", gun((150, 60, 50, 255), STEEL, [
        ([(0.12, 0.42), (0.6, 0.42), (0.6, 0.56), (0.12, 0.56)], "body"),
        ([(0.58, 0.44), (0.92, 0.3), (0.95, 0.36), (0.6, 0.5)], "metal"),
        ([(0.58, 0.48), (0.95, 0.6), (0.92, 0.66), (0.6, 0.54)], "metal"),
        ([(0.2, 0.54), (0.38, 0.54), (0.34, 0.8), (0.16, 0.8)], "dark")])),
    ("Sword", gun((120, 84, 40, 255), (214, 224, 236, 255), [
        ([(0.34, 0.45), (0.88, 0.45), (0.96, 0.5), (0.88, 0.55), (0.34, 0.55)], "metal"),
        ([(0.28, 0.32), (0.34, 0.32), (0.34, 0.68), (0.28, 0.68)], (222, 182, 80, 255)),
        ([(0.08, 0.46), (0.28, 0.46), (0.28, 0.54), (0.08, 0.54)], "body")])),
    ("Axe", gun((120, 84, 40, 255), STEEL, [
        ([(0.06, 0.46), (0.84, 0.46), (0.84, 0.54), (0.06, 0.54)], "body"),
        ([(0.6, 0.44), (0.74, 0.2), (0.9, 0.24), (0.84, 0.5), (0.9, 0.76), (0.74, 0.8), (0.6, 0.56)], "metal")])),
    ("LightningBlade", gun((60, 70, 120, 255), (150, 220, 255, 255), [
        ([(0.34, 0.44), (0.88, 0.44), (0.96, 0.5), (0.88, 0.56), (0.34, 0.56)], "metal"),
        ([(0.44, 0.5), (0.56, 0.46), (0.62, 0.53), (0.74, 0.47), (0.8, 0.52), (0.74, 0.49),
          (0.62, 0.55), (0.56, 0.48), (0.45, 0.52)], (255, 250, 160, 255)),
        ([(0.28, 0.32), (0.34, 0.32), (0.34, 0.68), (0.28, 0.68)], (120, 200, 255, 255)),
        ([(0.08, 0.46), (0.28, 0.46), (0.28, 0.54), (0.08, 0.54)], "body")])),
    ("Stinger", gun((92, 112, 58, 255), STEEL, [
        ([(0.04, 0.4), (0.18, 0.4), (0.18, 0.46), (0.04, 0.46)], "metal"),
        ([(0.04, 0.4), (0.08, 0.4), (0.08, 0.6), (0.04, 0.6)], "metal"),
        ([(0.18, 0.36), (0.7, 0.36), (0.7, 0.52), (0.18, 0.52)], "body"),
        ([(0.7, 0.4), (0.9, 0.4), (0.9, 0.47), (0.7, 0.47)], "metal"),
        ([(0.44, 0.52), (0.54, 0.52), (0.5, 0.88), (0.4, 0.88)], "dark"),
        ([(0.22, 0.52), (0.32, 0.52), (0.28, 0.74), (0.18, 0.74)], "dark")])),
    ("Rifle", gun(WALNUT, STEEL, [
        ([(0.02, 0.44), (0.3, 0.42), (0.34, 0.56), (0.04, 0.66)], "body"),
        ([(0.3, 0.42), (0.6, 0.42), (0.6, 0.52), (0.3, 0.55)], "body"),
        ([(0.58, 0.44), (0.98, 0.44), (0.98, 0.48), (0.58, 0.48)], "metal"),
        ([(0.42, 0.38), (0.46, 0.38), (0.46, 0.42), (0.42, 0.42)], "metal"),
        ([(0.34, 0.31), (0.58, 0.31), (0.58, 0.38), (0.34, 0.38)], (50, 54, 64, 255)),
        ([(0.38, 0.52), (0.46, 0.52), (0.44, 0.64), (0.36, 0.64)], "dark")])),
    ("Serpent", gun((40, 140, 70, 255), (150, 255, 140, 255), [
        ([(0.12, 0.4), (0.6, 0.4), (0.6, 0.54), (0.12, 0.54)], "body"),
        (wave(0.58, 0.96, 0.47, 0.03, 0.06), "metal"),
        ([(0.2, 0.52), (0.36, 0.52), (0.32, 0.78), (0.16, 0.78)], "dark")])),
    ("Swarm", gun((110, 60, 160, 255), STEEL, [
        ([(0.1, 0.3), (0.64, 0.3), (0.64, 0.62), (0.1, 0.62)], "body"),
        (tube(0.32), "metal"), (tube(0.425), "metal"), (tube(0.53), "metal"),
        (warhead(0.32), (255, 150, 60, 255)), (warhead(0.425), (255, 150, 60, 255)),
        (warhead(0.53), (255, 150, 60, 255)),
        ([(0.22, 0.62), (0.36, 0.62), (0.32, 0.84), (0.18, 0.84)], "dark")])),
    ("Dagger", gun(CRIMSON, (214, 224, 236, 255), [
        ([(0.4, 0.45), (0.74, 0.45), (0.86, 0.5), (0.74, 0.55), (0.4, 0.55)], "metal"),
        ([(0.34, 0.36), (0.4, 0.36), (0.4, 0.64), (0.34, 0.64)], (90, 92, 104, 255)),
        ([(0.18, 0.46), (0.34, 0.46), (0.34, 0.54), (0.18, 0.54)], "body"),
        (ring(0.16, 0.5, 0.04, 0.04, 8), (90, 92, 104, 255))])),
    ("Mace", gun(WALNUT, STEEL, [
        ([(0.06, 0.47), (0.66, 0.47), (0.66, 0.53), (0.06, 0.53)], "body"),
        ([(0.74, 0.26), (0.78, 0.26), (0.8, 0.74), (0.72, 0.74)], "metal"),
        ([(0.56, 0.48), (0.96, 0.46), (0.96, 0.54), (0.56, 0.52)], "metal"),
        (ring(0.76, 0.5, 0.14, 0.14, 12), (80, 84, 92, 255)),
        (ring(0.72, 0.45, 0.04, 0.04, 8), (130, 134, 144, 255))])),
    ("Spear", gun(WALNUT, (214, 224, 236, 255), [
        ([(0.02, 0.48), (0.74, 0.48), (0.74, 0.52), (0.02, 0.52)], "body"),
        ([(0.74, 0.5), (0.84, 0.42), (0.98, 0.5), (0.84, 0.58)], "metal"),
        ([(0.69, 0.46), (0.75, 0.46), (0.75, 0.54), (0.69, 0.54)], (222, 182, 80, 255))])),
    ("Katana", gun(CRIMSON, (236, 238, 246, 255), [
        ([(0.32, 0.48), (0.7, 0.47), (0.88, 0.43), (0.97, 0.38), (0.92, 0.45), (0.72, 0.53), (0.32, 0.54)],
         "metal"),
        (ring(0.31, 0.51, 0.025, 0.1), (56, 60, 70, 255)),
        ([(0.06, 0.47), (0.29, 0.47), (0.29, 0.55), (0.06, 0.55)], "body"),
        ([(0.12, 0.47), (0.15, 0.51), (0.12, 0.55), (0.09, 0.51)], "dark"),
        ([(0.21, 0.47), (0.24, 0.51), (0.21, 0.55), (0.18, 0.51)], "dark")])),
    ("ThunderMaul", gun((70, 74, 90, 255), (120, 220, 255, 255), [
        ([(0.04, 0.47), (0.62, 0.47), (0.62, 0.53), (0.04, 0.53)], "body"),
        ([(0.6, 0.22), (0.88, 0.22), (0.88, 0.78), (0.6, 0.78)], (120, 70, 190, 255)),
        ([(0.64, 0.22), (0.68, 0.22), (0.68, 0.78), (0.64, 0.78)], "metal"),
        ([(0.8, 0.22), (0.84, 0.22), (0.84, 0.78), (0.8, 0.78)], "metal"),
        ([(0.75, 0.28), (0.7, 0.5), (0.76, 0.5), (0.72, 0.72), (0.79, 0.46), (0.73, 0.46), (0.78, 0.28)],
         (255, 240, 120, 255))])),
)


BOOSTERS_OUT = os.path.join(os.path.dirname(OUT), "Boosters")


def star(cx, cy, outer, inner, points):
    return polygon([(cx + (outer if i % 2 == 0 else inner) * math.sin(math.pi * i / points),
                     cy - (outer if i % 2 == 0 else inner) * math.cos(math.pi * i / points))
                    for i in range(2 * points)])


def booster(rim, face, *symbol):
    """A round badge in the booster's colour with a white symbol."""
    return [(circle(0.5, 0.5, 0.46), rim), (circle(0.5, 0.5, 0.40), face)] + list(symbol)


WHITE = (255, 255, 255, 255)
BOOSTERS = (
    ("Health", booster((150, 24, 36, 255), (226, 58, 70, 255),
                       (rounded_box(0.5, 0.5, 0.08, 0.24, 0.02), WHITE),
                       (rounded_box(0.5, 0.5, 0.24, 0.08, 0.02), WHITE))),
    ("Damage", booster((160, 70, 20, 255), (236, 120, 40, 255),
                       (polygon([(0.5, 0.18), (0.76, 0.5), (0.6, 0.5), (0.6, 0.8), (0.4, 0.8), (0.4, 0.5),
                                 (0.24, 0.5)]), WHITE))),
    ("Crit", booster((170, 130, 20, 255), (240, 196, 50, 255), (star(0.5, 0.52, 0.3, 0.13, 5), WHITE))),
    ("Skill", booster((24, 70, 150, 255), (60, 130, 230, 255),
                      (circle(0.5, 0.5, 0.27), WHITE), (circle(0.5, 0.5, 0.21), (60, 130, 230, 255)),
                      (rounded_box(0.5, 0.41, 0.035, 0.12, 0.02), WHITE),
                      (rounded_box(0.57, 0.5, 0.1, 0.035, 0.02), WHITE))),
    ("Explosion", booster((150, 50, 16, 255), (230, 90, 30, 255), (star(0.5, 0.5, 0.32, 0.16, 8), (255, 220, 90, 255)),
                          (circle(0.5, 0.5, 0.1), WHITE))),
    ("Vampiric", booster((90, 10, 30, 255), (150, 20, 50, 255),
                         (circle(0.5, 0.58, 0.17), WHITE), (polygon([(0.5, 0.2), (0.66, 0.52), (0.34, 0.52)]), WHITE))),
    ("Reflect", booster((70, 80, 100, 255), (140, 154, 180, 255),
                        (polygon([(0.28, 0.26), (0.72, 0.26), (0.72, 0.5), (0.5, 0.8), (0.28, 0.5)]), WHITE),
                        (polygon([(0.35, 0.32), (0.65, 0.32), (0.65, 0.49), (0.5, 0.7), (0.35, 0.49)]),
                         (140, 154, 180, 255)))),
    ("Helpers", booster((20, 110, 70, 255), (50, 170, 110, 255),
                        (circle(0.5, 0.3, 0.09), WHITE), (circle(0.31, 0.63, 0.09), WHITE),
                        (circle(0.69, 0.63, 0.09), WHITE))),
    ("Money", booster((150, 100, 14, 255), (210, 150, 30, 255), *[(d, c) for d, c in (
        (circle(0.5, 0.5, 0.26), (176, 112, 18, 255)), (circle(0.5, 0.5, 0.21), (255, 214, 92, 255)))])),
)


# The game's icon: a crosshair over the arena floor with the hero's arrow at its centre.
APP_ICON_SIZE = 256


def app_icon():
    floor, rim, aim = (38, 46, 62, 255), (22, 26, 36, 255), (250, 150, 40, 255)
    ticks = [rounded_box(0.5, 0.14, 0.035, 0.08, 0.02), rounded_box(0.5, 0.86, 0.035, 0.08, 0.02),
             rounded_box(0.14, 0.5, 0.08, 0.035, 0.02), rounded_box(0.86, 0.5, 0.08, 0.035, 0.02)]
    return ([(rounded_box(0.5, 0.5, 0.47, 0.47, 0.12), rim), (rounded_box(0.5, 0.5, 0.43, 0.43, 0.09), floor),
             (circle(0.5, 0.5, 0.31), aim), (circle(0.5, 0.5, 0.25), floor)] +
            [(tick, aim) for tick in ticks] +
            [(polygon([(0.5, 0.33), (0.64, 0.64), (0.5, 0.56), (0.36, 0.64)]), (240, 244, 250, 255))])


def write_set(folder, icons):
    os.makedirs(folder, exist_ok=True)
    for name, layers in icons:
        write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, render(layers))
        print("wrote", os.path.relpath(os.path.join(folder, name + ".png"), os.path.join(OUT, "..", "..", "..")))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in (("Coins", coin()), ("Crystals", crystal()), ("Video", video()), ("Badge", badge())):
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, render(layers))
        print("wrote", os.path.join("content", "GUI", "Icons", name + ".png"))
    os.makedirs(CHESTS_OUT, exist_ok=True)
    for name, layers in CHESTS:
        write_png(os.path.join(CHESTS_OUT, name + ".png"), SIZE, SIZE, render(layers))
        print("wrote", os.path.join("content", "GUI", "Chests", name + ".png"))
    write_set(OUT, PACKS)
    write_set(WEAPONS_OUT, WEAPONS)
    write_set(BOOSTERS_OUT, BOOSTERS)
    write_png(os.path.join(OUT, "Quarnel.png"), APP_ICON_SIZE, APP_ICON_SIZE, render(app_icon(), APP_ICON_SIZE))
    print("wrote", os.path.join("content", "GUI", "Icons", "Quarnel.png"))


if __name__ == "__main__":
    main()
