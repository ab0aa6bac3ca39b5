#!/usr/bin/env python3
"""Writes the animals' voices and the tranquiliser rifle's sounds, synthesised.

    python3 game/animals/make_animal_sounds.py

Outputs (all generated; edit this file and run it again instead), 22050 Hz
16-bit mono WAV files that the game loads by name:
    assets/audio/lion_roar.wav         the big cats' attack
    assets/audio/elephant_trumpet.wav  the elephant's attack
    assets/audio/gorilla_chest.wav     the gorilla beating its chest
    assets/audio/snort.wav             the rhino's and the zebra's attack
    assets/audio/hooves.wav            running off into the jungle
    assets/audio/rifle_shot.wav        the dart leaving the rifle (a puff of air)
    assets/audio/dart_hit.wav          a dart striking an animal

Every random stream is seeded, so the files come out the same on every run.
"""
import math
import os
import random
import struct
import sys

try:
    import scenegen  # noqa: F401  on the path when run by tools/regen.py
except ImportError:  # run directly
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from scenegen import ROOT  # noqa: E402

RATE = 22050


def envelope(t, attack, length, release):
    """Rises over `attack`, holds, and falls over the last `release` seconds of `length`."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


class Lowpass:
    """A one-pole low-pass filter."""

    def __init__(self, hz):
        self.a = 1 - math.exp(-2 * math.pi * hz / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


def lion_roar():
    rnd, lp, out, phase = random.Random(1), Lowpass(700), [], 0.0
    length = 1.3
    for i in range(int(length * RATE)):
        t = i / RATE
        hz = 150 - 60 * (t / length) + 8 * math.sin(2 * math.pi * 9 * t)
        phase += hz / RATE
        saw = 2 * (phase % 1) - 1
        rough = rnd.uniform(-1, 1) * 0.6
        out.append(lp(saw * 0.8 + rough) * envelope(t, 0.25, length, 0.6))
    return out


def elephant_trumpet():
    out, phase = [], 0.0
    length = 1.0
    for i in range(int(length * RATE)):
        t = i / RATE
        hz = 420 + 120 * math.sin(math.pi * t / length) + 12 * math.sin(2 * math.pi * 7 * t)
        phase += hz / RATE
        s = sum(math.sin(2 * math.pi * k * phase) / k for k in range(1, 7))
        out.append(math.tanh(1.8 * s) * envelope(t, 0.04, length, 0.35))
    return out


def thump(t, hz=70, decay=18):
    return math.sin(2 * math.pi * hz * t * (1 - 0.3 * t)) * math.exp(-decay * t)


def gorilla_chest():
    beats, length = [0.0, 0.16, 0.32, 0.48, 0.64, 0.8], 1.1
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        out.append(sum(thump(t - b, 85, 22) for b in beats if t >= b) * 0.8)
    return out


def snort():
    rnd, lp, out = random.Random(2), Lowpass(900), []
    length = 0.55
    for i in range(int(length * RATE)):
        t = i / RATE
        burst = envelope(t, 0.02, 0.25, 0.15) + 0.7 * envelope(max(0.0, t - 0.28), 0.02, 0.25, 0.2) * (t > 0.28)
        out.append(lp(rnd.uniform(-1, 1)) * burst * 2.2)
    return out


def hooves():
    steps = [0.0, 0.12, 0.3, 0.42, 0.6, 0.72, 0.9, 1.02]
    out = []
    for i in range(int(1.2 * RATE)):
        t = i / RATE
        out.append(sum(thump(t - s, 110, 35) for s in steps if t >= s) * 0.7)
    return out


def rifle_shot():
    rnd, lp, out = random.Random(3), Lowpass(2500), []
    length = 0.3
    for i in range(int(length * RATE)):
        t = i / RATE
        out.append((lp(rnd.uniform(-1, 1)) * math.exp(-14 * t) + 0.5 * thump(t, 140, 40)) * 1.4)
    return out


def dart_hit():
    rnd, out = random.Random(4), []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        out.append((thump(t, 220, 45) + 0.25 * rnd.uniform(-1, 1) * math.exp(-60 * t)) * 0.9)
    return out


SOUNDS = {"lion_roar": lion_roar, "elephant_trumpet": elephant_trumpet, "gorilla_chest": gorilla_chest,
          "snort": snort, "hooves": hooves, "rifle_shot": rifle_shot, "dart_hit": dart_hit}


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    data = b"".join(struct.pack("<h", int(round(s / peak * 0.85 * 32767))) for s in samples)
    head = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    head += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    head += b"data" + struct.pack("<I", len(data))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(head + data)


def main():
    for name, make in SOUNDS.items():
        write_wav(os.path.join(ROOT, "assets", "audio", name + ".wav"), make())


if __name__ == "__main__":
    main()
