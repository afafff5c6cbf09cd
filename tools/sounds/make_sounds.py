#!/usr/bin/env python3
"""Writes the game's sound clips (short synthesised WAVs) into content/Sounds/.

Run from anywhere: python3 tools/sounds/make_sounds.py [output folder]. The output is deterministic, so the
checked-in files change only when this script does; --check compares them with a fresh run instead.
"""
import math
import random
import struct
import sys
import tempfile
import wave
from pathlib import Path

RATE = 22050


def envelope(i, n, attack=0.01, release=0.5):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (length * release)) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freq, seconds, volume=0.5, sweep=0.0, shape="sine", release=0.5):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq + sweep * i / n
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            v = 2.0 * ((phase / (2 * math.pi)) % 1.0) - 1.0
        else:
            v = math.sin(phase)
        out.append(v * volume * envelope(i, n, release=release))
    return out


def noise(seconds, volume=0.5, seed=1, release=0.9):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    low = 0.0
    for i in range(n):
        low = low * 0.6 + rng.uniform(-1, 1) * 0.4
        out.append(low * volume * envelope(i, n, attack=0.002, release=release))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def music(seconds=4.0):
    # A looping bass line and a pulse; whole bars, so the loop point is seamless.
    notes = [55.0, 55.0, 65.41, 49.0]
    bar = seconds / len(notes)
    out = []
    for k, f in enumerate(notes):
        bass = tone(f, bar, 0.35, shape="saw", release=0.2)
        pulse = tone(f * 4, bar, 0.08, shape="square", release=0.9)
        out.extend(mix(bass, pulse))
    return out


SOUNDS = {
    "Click": lambda: tone(1200, 0.05, 0.4, release=0.8),
    "Open": lambda: tone(440, 0.18, 0.35, sweep=440),
    "Skill": lambda: mix(tone(300, 0.45, 0.3, sweep=900), noise(0.3, 0.2, seed=2)),
    "SkillReady": lambda: concat(tone(660, 0.08, 0.35), tone(990, 0.12, 0.35)),
    "LowHp": lambda: concat(tone(70, 0.12, 0.6, release=0.6), [0.0] * int(RATE * 0.1),
                            tone(60, 0.14, 0.5, release=0.6), [0.0] * int(RATE * 0.44)),
    "DamagePlayer": lambda: mix(noise(0.15, 0.5, seed=3), tone(180, 0.15, 0.3, sweep=-120)),
    "DamageEnemy": lambda: mix(noise(0.1, 0.4, seed=4), tone(320, 0.1, 0.2, sweep=-200)),
    "FightMusic": music,
    "Shot": lambda: mix(noise(0.12, 0.5, seed=5), tone(900, 0.08, 0.2, sweep=-700)),
    "ShotHeavy": lambda: mix(noise(0.25, 0.6, seed=6), tone(120, 0.2, 0.4, sweep=-80)),
    "ShotEnergy": lambda: tone(1400, 0.15, 0.3, sweep=-1100, shape="square"),
    "Swing": lambda: noise(0.2, 0.35, seed=7, release=0.7),
    "Step": lambda: noise(0.05, 0.3, seed=8),
    "Explosion": lambda: mix(noise(0.6, 0.7, seed=9), tone(60, 0.5, 0.4, sweep=-30)),
}


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def write_all(out):
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(out / f"{name}.wav", make())


def check(shipped):
    with tempfile.TemporaryDirectory() as tmp:
        write_all(Path(tmp))
        stale = [name for name in SOUNDS
                 if not (shipped / f"{name}.wav").is_file()
                 or (shipped / f"{name}.wav").read_bytes() != (Path(tmp) / f"{name}.wav").read_bytes()]
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/sounds/make_sounds.py)")
        return 1
    return 0


def main():
    root = Path(__file__).resolve().parents[2]
    args = [a for a in sys.argv[1:] if a != "--check"]
    out = Path(args[0]) if args else root / "content" / "Sounds"
    if "--check" in sys.argv[1:]:
        return check(out)
    write_all(out)
    print(f"wrote {len(SOUNDS)} sounds to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
