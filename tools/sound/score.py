#!/usr/bin/env python3
"""The game's three music pieces as scores, written out as General MIDI files.

  score.py OUT_DIR

writes OUT_DIR/<piece>.mid and OUT_DIR/<piece>.txt (tempo and loop length) for BGM_Title, BGM_Lobby and
BGM_Result. Each file holds its piece three times over and a silent tail, so that the renderer can cut
the middle pass: that pass starts with the reverb of the pass before it, which is what a loop sounds
like. Standard library only; the output depends on nothing but this file.
"""

import os
import random
import struct
import sys

TICKS = 480  # per quarter note
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C#5' -> 73 (middle C is C4 = 60)."""
    base = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


# Chord symbols: root and the intervals above it.
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus": (0, 5, 7), "add9": (0, 4, 7, 14),
}


def chord(symbol):
    """'F#m7' -> (root pitch class, intervals)."""
    root = NOTE_NAMES[symbol[0]]
    quality = symbol[1:]
    if quality[:1] in ("#", "b"):
        root += 1 if quality[0] == "#" else -1
        quality = quality[1:]
    return root % 12, QUALITIES[quality]


def voicing(symbol, low, count):
    """The chord's tones from pitch `low` upwards, `count` of them, closest position."""
    root, intervals = chord(symbol)
    tones = sorted({(root + i) % 12 for i in intervals})
    out = []
    p = low
    while len(out) < count:
        if p % 12 in tones:
            out.append(p)
        p += 1
    return out


def bass_note(symbol, low):
    root, _ = chord(symbol)
    p = low
    while p % 12 != root:
        p += 1
    return p


class Track:
    def __init__(self, channel, program, volume, pan, reverb=40, chorus=0):
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, length, p, velocity):
        self.notes.append((start, length, p, max(1, min(127, int(velocity)))))

    def melody(self, start, text, velocity, transpose=0, legato=0.92):
        """Plays 'A4:1.5 D5:.5 r:1 ...' from beat `start`; returns the beat after the last note."""
        t = start
        for word in text.split():
            name, length = word.split(":")
            length = float(length)
            if name != "r":
                accent = 1.08 if t % 1 == 0 else 1.0
                self.note(t, length * legato, pitch(name) + transpose, velocity * accent)
            t += length
        return t


class Piece:
    def __init__(self, name, bpm, bars):
        self.name = name
        self.bpm = bpm
        self.bars = bars
        self.tracks = []

    def track(self, *args, **kwargs):
        track = Track(*args, **kwargs)
        self.tracks.append(track)
        return track

    @property
    def beats(self):
        return self.bars * 4


def humanise(piece, seed):
    """Small fixed velocity differences, so that repeated figures do not sound stamped."""
    rng = random.Random(seed)
    for track in piece.tracks:
        track.notes = [(s, l, p, max(1, min(127, v + rng.randint(-6, 6)))) for s, l, p, v in track.notes]


def gallop(track, bar, symbol, low, count, velocity):
    """Strings driving on a horse's rhythm: an eighth and two sixteenths on every beat."""
    tones = voicing(symbol, low, count)
    for beat in range(4):
        t = bar * 4 + beat
        for offset, length, accent in ((0, 0.45, 1.0), (0.5, 0.22, 0.8), (0.75, 0.22, 0.85)):
            for p in tones:
                track.note(t + offset, length, p, velocity * accent)


def title():
    """A bright fanfare in D major over a galloping string section: A, B and A again, 24 bars."""
    piece = Piece("BGM_Title", 120, 24)
    trumpet = piece.track(0, 56, 112, 58, reverb=60)
    horns = piece.track(1, 60, 88, 76, reverb=70)
    strings = piece.track(2, 48, 92, 44, reverb=60)
    bass = piece.track(3, 45, 110, 64, reverb=30)
    timpani = piece.track(4, 47, 96, 70, reverb=50)
    glock = piece.track(5, 9, 70, 84, reverb=70)
    drums = piece.track(9, 0, 92, 64, reverb=30)

    chords = ["D", "G", "Bm", "A", "D", "G", "Em", "D",
              "Bm", "G", "D", "A", "Bm", "G", "Em", "A",
              "D", "G", "Bm", "A", "G", "A", "D", "A7"]
    # Bar 7's second half is A; bar 24 turns from D to A7 to lead back to the start.
    half = {6: ("Em", "A"), 23: ("D", "A7")}

    melody_a = ("A4:1.5 D5:.5 F#5:1 A5:1  B5:2 A5:1 G5:1  F#5:1.5 D5:.5 F#5:1 B5:1  A5:2 G5:.5 F#5:.5 E5:1 "
                "A4:1.5 D5:.5 F#5:1 A5:1  D6:2 B5:1 G5:1  E5:1 G5:1 F#5:1 E5:1  D5:3 r:1")
    melody_b = ("F#5:1 B5:1 D6:1.5 C#6:.5  B5:1 G5:1 D5:2  A5:1 F#5:.5 G5:.5 A5:1 D6:1  C#6:2 E6:1 C#6:1 "
                "D6:1 C#6:.5 B5:.5 F#5:1 B5:1  G5:1 B5:1 D6:1 B5:1  G5:1.5 F#5:.5 E5:1 G5:1  A5:2 B5:.5 C#6:.5 A5:1")
    melody_c = ("A4:1.5 D5:.5 F#5:1 A5:1  B5:2 D6:1 B5:1  F#5:1.5 D5:.5 F#5:1 B5:1  A5:2 G5:.5 F#5:.5 E5:1 "
                "D6:1.5 B5:.5 G5:1 B5:1  C#6:1.5 A5:.5 E5:1 C#6:1  D6:2 A5:1 F#5:1  D5:2 r:.5 A4:.5 C#5:.5 E5:.5")
    trumpet.melody(0, melody_a, 96)
    trumpet.melody(32, melody_b, 104)
    trumpet.melody(64, melody_c, 108)
    # The bells double the tune in its last pass.
    glock.melody(64, melody_c, 64, transpose=12, legato=0.5)

    for bar, symbol in enumerate(chords):
        parts = half.get(bar, (symbol, symbol))
        for h, sym in enumerate(parts):
            start = bar * 4 + h * 2
            for p in voicing(sym, 57, 3):
                horns.note(start, 1.9, p, 62 if bar < 8 else 70)
            bass.note(start, 0.8, bass_note(sym, 38), 92)
            bass.note(start + 1, 0.8, bass_note(sym, 38) + 7, 80)
        gallop(strings, bar, parts[0], 62, 3, 58 if bar < 8 else 66)
        # Timpani on the downbeats, a roll into each section.
        timpani.note(bar * 4, 0.9, bass_note(parts[0], 38), 84)
        timpani.note(bar * 4 + 2, 0.9, bass_note(parts[1], 38) + 7 if parts[1] == parts[0] else bass_note(parts[1], 38), 70)
        if bar % 8 == 7:
            for i in range(8):
                timpani.note(bar * 4 + 2 + i * 0.25, 0.24, bass_note(parts[1], 38) + 7, 50 + i * 6)

    for bar in range(piece.bars):
        t = bar * 4
        if bar % 8 == 0:
            drums.note(t, 1, 49, 90)  # crash
        for beat in range(4):
            drums.note(t + beat, 0.2, 36 if beat % 2 == 0 else 38, 88 if beat % 2 == 0 else 56)
            drums.note(t + beat + 0.5, 0.1, 42, 40)
        if bar % 8 == 7:
            for i in range(4):
                drums.note(t + 3 + i * 0.25, 0.2, 38, 60 + i * 10)
    humanise(piece, 11)
    return piece


def lobby():
    """A calm loop in F major: vibraphone over electric piano, soft bass and brushes, 24 bars."""
    piece = Piece("BGM_Lobby", 90, 24)
    vibes = piece.track(0, 11, 100, 52, reverb=70)
    flute = piece.track(1, 73, 70, 76, reverb=80)
    piano = piece.track(2, 4, 84, 70, reverb=60, chorus=40)
    pad = piece.track(3, 89, 56, 64, reverb=90)
    bass = piece.track(4, 33, 96, 64, reverb=20)
    drums = piece.track(9, 0, 64, 64, reverb=40)

    section_a = ["Fmaj7", "Dm7", "Bbmaj7", "C7", "Am7", "Dm7", "Gm7", "C7"]
    section_b = ["Bbmaj7", "Am7", "Gm7", "Fmaj7", "Bbmaj7", "Am7", "Gm7", "Csus"]
    chords = section_a + section_b + section_a
    melody_a = ("C5:1.5 A4:.5 C5:1 E5:1  F5:3 E5:.5 D5:.5  D5:1.5 C5:.5 D5:1 F5:1  E5:2 D5:1 C5:1 "
                "C5:1.5 A4:.5 C5:1 E5:1  A5:2 G5:1 F5:1  F5:1 D5:1 Bb4:1 D5:1  C5:3 r:1")
    melody_b = ("D5:1 F5:1 A5:2  G5:1 E5:1 C5:2  Bb4:1 D5:1 F5:1.5 E5:.5  E5:1 C5:1 A4:2 "
                "D5:1 F5:1 A5:1.5 Bb5:.5  C6:1 A5:1 G5:1 E5:1  F5:1.5 G5:.5 A5:1 Bb5:1  G5:3 r:1")
    melody_c = ("C5:1.5 A4:.5 C5:1 E5:1  F5:3 E5:.5 D5:.5  D5:1.5 C5:.5 D5:1 F5:1  E5:2 D5:1 C5:1 "
                "C5:1.5 A4:.5 C5:1 E5:1  A5:2 G5:1 F5:1  F5:1 D5:1 Bb4:1 D5:1  E5:2 r:2")
    vibes.melody(0, melody_a, 84)
    vibes.melody(32, melody_b, 88)
    vibes.melody(64, melody_c, 84)
    flute.melody(32, melody_b, 50, transpose=12, legato=0.98)

    for bar, symbol in enumerate(chords):
        t = bar * 4
        tones = voicing(symbol, 53, 4)
        # Piano: a soft chord on one and a push on the and of two.
        for p in tones:
            piano.note(t, 1.4, p, 54)
            piano.note(t + 2.5, 1.3, p, 46)
        for p in voicing(symbol, 48, 3):
            pad.note(t, 3.95, p, 44)
        root = bass_note(symbol, 36)
        fifth = root + 7
        bass.note(t, 1.4, root, 80)
        bass.note(t + 1.5, 0.45, root, 58)
        bass.note(t + 2, 1.4, fifth if bar % 2 == 0 else root + 12, 68)
        bass.note(t + 3.5, 0.45, fifth, 54)
        for eighth in range(8):
            drums.note(t + eighth * 0.5, 0.1, 42, 34 if eighth % 2 == 0 else 24)  # closed hat
        drums.note(t, 0.2, 36, 60)
        drums.note(t + 2.5, 0.2, 36, 44)
        drums.note(t + 1, 0.2, 37, 46)  # side stick
        drums.note(t + 3, 0.2, 37, 46)
    humanise(piece, 23)
    return piece


def result():
    """A short bright piece in C major: trumpet and bells over a bouncing band, 20 bars."""
    piece = Piece("BGM_Result", 150, 20)
    trumpet = piece.track(0, 56, 104, 58, reverb=50)
    glock = piece.track(1, 9, 84, 80, reverb=60)
    piano = piece.track(2, 0, 90, 70, reverb=40)
    strings = piece.track(3, 48, 76, 44, reverb=60)
    bass = piece.track(4, 33, 104, 64, reverb=20)
    drums = piece.track(9, 0, 96, 64, reverb=30)

    chords = ["C", "Am", "F", "G", "C", "Am", "F", "G",
              "F", "G", "Em", "Am", "F", "G", "C", "C",
              "C", "Am", "F", "G"]
    melody = ("G5:1 E5:.5 G5:.5 C6:2  A5:1 C6:.5 A5:.5 E5:2  F5:1 A5:1 C6:1 A5:1  G5:1.5 F5:.5 E5:1 D5:1 "
              "G5:1 E5:.5 G5:.5 C6:2  A5:1 C6:.5 E6:.5 D6:1 C6:1  F5:.5 G5:.5 A5:1 D6:1 C6:1  B5:2 D6:2 "
              "A5:1 F5:1 C6:2  B5:1 G5:1 D6:2  E6:1 D6:.5 C6:.5 B5:1 G5:1  C6:1 A5:1 E5:2 "
              "F5:1 A5:1 C6:1 D6:1  D6:1 B5:1 G5:1 B5:1  C6:1 G5:.5 E5:.5 G5:1 C6:1  E6:2 C6:2 "
              "G5:1 E5:.5 G5:.5 C6:2  A5:1 C6:.5 A5:.5 E5:2  F5:1 A5:1 C6:1 A5:1  G5:1 A5:.5 B5:.5 D6:2")
    trumpet.melody(0, melody, 96)
    glock.melody(0, melody, 70, legato=0.5)

    for bar, symbol in enumerate(chords):
        t = bar * 4
        # Piano: off-beat chords, the band's bounce.
        for beat in range(4):
            for p in voicing(symbol, 60, 3):
                piano.note(t + beat + 0.5, 0.35, p, 60)
        for p in voicing(symbol, 55, 3):
            strings.note(t, 3.9, p, 50)
        root = bass_note(symbol, 36)
        for beat, step in enumerate((0, 7, 12, 7)):
            bass.note(t + beat, 0.8, root + step, 84 if beat == 0 else 70)
        if bar % 4 == 0:
            drums.note(t, 1, 49, 84)
        for beat in range(4):
            drums.note(t + beat, 0.2, 36 if beat % 2 == 0 else 38, 90 if beat % 2 == 0 else 74)
            drums.note(t + beat + 0.5, 0.1, 42, 50)
            drums.note(t + beat, 0.1, 42, 40)
        if bar % 4 == 3:
            drums.note(t + 3.5, 0.2, 38, 66)
            drums.note(t + 3.75, 0.2, 38, 76)
    humanise(piece, 37)
    return piece


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); note-offs sort before note-ons at the same tick."""
    data = bytearray()
    now = 0
    for tick, _, body in sorted(events, key=lambda e: (e[0], e[1])):
        data += var_len(tick - now) + body
        now = tick
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_midi(piece, path, passes=3, tail_beats=8):
    loop_ticks = piece.beats * TICKS
    end = passes * loop_ticks + tail_beats * TICKS
    tempo = round(60_000_000 / piece.bpm)
    chunks = [track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                           (0, 1, b"\xff\x58\x04\x04\x02\x18\x08"),
                           (end, 9, b"\xff\x2f\x00")])]
    for track in piece.tracks:
        c = track.channel
        events = [(0, 0, bytes([0xC0 | c, track.program])),
                  (0, 0, bytes([0xB0 | c, 7, track.volume])),
                  (0, 0, bytes([0xB0 | c, 10, track.pan])),
                  (0, 0, bytes([0xB0 | c, 91, track.reverb])),
                  (0, 0, bytes([0xB0 | c, 93, track.chorus]))]
        for n in range(passes):
            for start, length, p, velocity in track.notes:
                on = n * loop_ticks + round(start * TICKS)
                off = n * loop_ticks + round((start + length) * TICKS)
                events.append((on, 2, bytes([0x90 | c, p, velocity])))
                events.append((off, 1, bytes([0x80 | c, p, 0])))
        events.append((end, 9, b"\xff\x2f\x00"))
        chunks.append(track_chunk(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for piece in (title(), lobby(), result()):
        for track in piece.tracks:
            for start, length, _, _ in track.notes:
                assert 0 <= start < piece.beats, (piece.name, start)
        write_midi(piece, os.path.join(out, piece.name + ".mid"))
        with open(os.path.join(out, piece.name + ".txt"), "w") as f:
            f.write(f"{piece.bpm} {piece.beats}\n")


if __name__ == "__main__":
    main()
