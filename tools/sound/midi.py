# Writes Standard MIDI Files (format 1) from plain note lists, so the tunes and jingles live as text.
# A Note is a pitch, start beat, length in beats and velocity; a Part is a channel, an instrument and its notes.
from dataclasses import dataclass, field
import struct

TICKS_PER_BEAT = 480
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


@dataclass
class Note:
    pitch: int
    start: float
    length: float
    velocity: int = 80


@dataclass
class Part:
    channel: int
    program: int
    notes: list = field(default_factory=list)
    volume: int = 100
    pan: int = 64
    reverb: int = 40


def pitch(name):
    """MIDI number of a note name such as "C4", "F#5" or "Bb3" (C4 = 60)."""
    letter, rest = name[:1].upper(), name[1:]
    if letter not in NOTE_NAMES or not rest:
        raise ValueError(f"bad note name {name!r}")
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    number = NOTE_NAMES[letter] + shift + 12 * (int(rest) + 1)
    if not 0 <= number <= 127:
        raise ValueError(f"note {name!r} is outside the MIDI range")
    return number


def phrase(text, start=0.0, velocity=80, legato=0.95):
    """Notes from a line like "C5:1 E5:0.5 r:0.5 G5:2"; r is a rest, chords join pitches with '+'."""
    notes, beat = [], start
    for token in text.split():
        names, _, beats = token.partition(":")
        length = float(beats) if beats else 1.0
        if names != "r":
            notes += [Note(pitch(n), beat, length * legato, velocity) for n in names.split("+")]
        beat += length
    return notes


def varlen(value):
    """The variable-length quantity used for MIDI delta times."""
    if value < 0:
        raise ValueError("delta time cannot be negative")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _track(events, end_tick=0):
    """A track chunk from (tick, order, bytes) events; order puts note-offs before note-ons on one tick.
    The track ends at end_tick or at its last event, whichever is later."""
    body, now = bytearray(), 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += varlen(tick - now) + data
        now = tick
    body += varlen(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def _ticks(beats):
    return round(beats * TICKS_PER_BEAT)


def _tempo_track(bpm, end_beat):
    micros = round(60_000_000 / bpm)
    return _track([(0, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big"))], _ticks(end_beat))


def _part_track(part):
    ch = part.channel
    events = [(0, 0, bytes([0xC0 | ch, part.program])),
              (0, 0, bytes([0xB0 | ch, 7, part.volume])),
              (0, 0, bytes([0xB0 | ch, 10, part.pan])),
              (0, 0, bytes([0xB0 | ch, 91, part.reverb]))]
    for n in part.notes:
        on, off = _ticks(n.start), _ticks(n.start + n.length)
        events.append((on, 2, bytes([0x90 | ch, n.pitch, max(1, min(127, n.velocity))])))
        events.append((max(off, on + 1), 1, bytes([0x80 | ch, n.pitch, 0])))
    return _track(events)


def song_bytes(bpm, parts, end_beat=0.0):
    """A complete format-1 MIDI file: one tempo track, then one track per part.
    end_beat keeps the song running after its last note so that the synth's release and reverb are rendered."""
    tracks = [_tempo_track(bpm, end_beat)] + [_part_track(p) for p in parts]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_BEAT)
    return header + b"".join(tracks)


def write_song(path, bpm, parts, end_beat=0.0):
    with open(path, "wb") as f:
        f.write(song_bytes(bpm, parts, end_beat))
