# The game's music as note lists: the two looping background tunes and the short melodic jingles.
# Every song is a Song (tempo, parts, loop length in beats) that midi.py turns into a file for fluidsynth.
from dataclasses import dataclass
from midi import Note, Part, phrase, pitch

# General MIDI program numbers (counted from 0) and drum keys used below.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA = 8, 9, 10, 11, 12
NYLON_GUITAR, ACOUSTIC_BASS, PIZZICATO, HARP, STRINGS, FLUTE = 24, 32, 45, 46, 48, 73
DRUMS = 9
KICK, SHAKER, TRIANGLE = 36, 82, 81


@dataclass
class Song:
    bpm: float
    parts: list
    beats: float          # musical length; a tune loops exactly here, a jingle is cut soon after

    def seconds(self):
        return self.beats * 60.0 / self.bpm


# Close voicings around middle C, so the accompaniment sits below the tune.
VOICING = {
    "C": "C4+E4+G4", "F": "C4+F4+A4", "G": "B3+D4+G4", "Am": "C4+E4+A4", "Dm": "D4+F4+A4",
    "Bb": "D4+F4+Bb4", "Gm": "D4+G4+Bb4",
}
BASS = {"C": "C3", "F": "F2", "G": "G2", "Am": "A2", "Dm": "D3", "Bb": "Bb2", "Gm": "G2"}
FIFTH = {"C": "G2", "F": "C3", "G": "D3", "Am": "E3", "Dm": "A2", "Bb": "F2", "Gm": "D3"}


def _bars(chords, beats_per_bar, pattern):
    """Accompaniment notes: pattern(chord, bar start) gives the notes of one bar for each chord."""
    notes = []
    for bar, chord in enumerate(chords.split()):
        notes += pattern(chord, bar * beats_per_bar)
    return notes


def _oom_pah(chord, start):
    """A bouncy 4/4 bar: bass on beats 1 and 3, a soft chord on 2 and 4."""
    bass = [Note(pitch(BASS[chord]), start, 0.9, 78), Note(pitch(FIFTH[chord]), start + 2, 0.9, 70)]
    chords = phrase(f"{VOICING[chord]}:0.8", start + 1, 48) + phrase(f"{VOICING[chord]}:0.8", start + 3, 44)
    return bass + chords


def _waltz(chord, start):
    """A 3/4 bar: bass on beat 1, the chord on beats 2 and 3."""
    return ([Note(pitch(BASS[chord]), start, 0.95, 74)]
            + phrase(f"{VOICING[chord]}:1", start + 1, 40) + phrase(f"{VOICING[chord]}:1", start + 2, 36))


def _shaker_and_kick(bars):
    notes = []
    for bar in range(bars):
        start = bar * 4
        notes += [Note(KICK, start + b, 0.2, 46) for b in (0, 2)]
        notes += [Note(SHAKER, start + e / 2, 0.2, 30 if e % 2 else 40) for e in range(8)]
    return notes


def sunny_walk():
    """muzyka1: a bouncy C major walk in 4/4, marimba over guitar and bass, 16 bars at 120 bpm (32 s)."""
    chords = "C G Am F C F G G F C Dm G C Am F G"
    tune = (
        "E5 G5 E5 C5  D5 G5 B4 D5  C5 E5 A5:1.5 G5:0.5  F5 A5 F5 C5 "
        "E5:0.5 F5:0.5 G5 C6 G5  A5 F5 C5 F5  G5 B4 D5 F5  G5:2 r D5 "
        "C5 F5 A5 F5  G5 E5 C5 E5  D5 F5 A5 F5  G5:1.5 F5:0.5 E5 D5 "
        "E5 G5 C6 G5  A5 E5 C5 E5  F5 A5 G5 F5  D5 B4 G4 r")
    parts = [
        Part(0, MARIMBA, phrase(tune, velocity=84, legato=0.9), volume=110, pan=60, reverb=50),
        Part(1, NYLON_GUITAR, [n for n in _bars(chords, 4, _oom_pah) if n.pitch >= 59], volume=80, pan=80),
        Part(2, ACOUSTIC_BASS, [n for n in _bars(chords, 4, _oom_pah) if n.pitch < 59], volume=100, pan=56),
        Part(DRUMS, 0, _shaker_and_kick(16), volume=70, reverb=20),
    ]
    return Song(120, parts, 64)


def music_box_waltz():
    """muzyka2: a light F major waltz, music box and flute over harp and pizzicato, 24 bars at 144 bpm (30 s)."""
    chords = "F C Dm Bb F Gm C C  F C Dm Bb F C C F  Bb F Gm C Bb F Gm C"
    tune = (
        "A5:2 C6  G5:2 E5  F5 A5 D6  C6:2 Bb5  A5 G5 F5  G5 Bb5 D6  C6 Bb5 G5  E5:2 C5 "
        "A5:2 C6  G5:2 E5  F5 A5 D6  D6:2 C6  A5 C6 A5  G5 E5 G5  Bb5 G5 E5  F5:3 "
        "D5 F5 Bb5  A5:2 F5  G5 Bb5 D6  C6:2 G5  Bb5 A5 G5  A5 F5 C5  D5 G5 Bb5  C6 G5 E5")
    accompaniment = _bars(chords, 3, _waltz)
    parts = [
        Part(0, MUSIC_BOX, phrase(tune, velocity=78, legato=0.9), volume=105, pan=64, reverb=60),
        Part(1, FLUTE, phrase(tune, velocity=46, legato=0.85), volume=60, pan=70, reverb=60),
        Part(2, HARP, [n for n in accompaniment if n.pitch >= 59], volume=85, pan=84, reverb=50),
        Part(3, PIZZICATO, [n for n in accompaniment if n.pitch < 59], volume=95, pan=44, reverb=40),
    ]
    return Song(144, parts, 72)


def finish_fanfare():
    """endAll: a rising glockenspiel arpeggio that opens into a warm C major chord with a triangle."""
    parts = [
        Part(0, GLOCKENSPIEL, phrase("G5:0.5 C6:0.5 E6:0.5 G6:0.5 C7:3", velocity=76), volume=95, reverb=60),
        Part(1, STRINGS, phrase("C4+E4+G4+C5:3.5", 2, velocity=62), volume=90, reverb=60),
        Part(2, HARP, phrase("C4:0.25 E4:0.25 G4:0.25 C5:0.25 E5:0.25 G5:0.25 C6:2", 2, velocity=66),
             volume=90, reverb=60),
        Part(DRUMS, 0, [Note(TRIANGLE, 2, 1, 50)], volume=80, reverb=50),
    ]
    return Song(150, parts, 6)


def piece_placed():
    """oneOK: two quick marimba notes, a fourth apart, like a soft "ta-dah"."""
    return Song(140, [Part(0, MARIMBA, phrase("G5:0.5 C6:1", velocity=80), reverb=40)], 1.5)


def star_melody():
    """melody2: a short twinkling music-box phrase that ends at home."""
    tune = "E6:0.5 G6:0.5 C7:0.5 B6:0.5 G6:0.5 D6:0.5 C6:1"
    return Song(160, [Part(0, MUSIC_BOX, phrase(tune, velocity=80), reverb=60),
                      Part(1, CELESTA, phrase("C5+E5+G5:2", 2, velocity=40), volume=70, reverb=60)], 4)


def star_flight():
    """puzelStar: a harp glissando up a pentatonic scale that lands on a celesta chord."""
    gliss = " ".join(f"{n}:0.2" for n in "C5 D5 E5 G5 A5 C6 D6 E6 G6 A6".split()) + " C7:1.5"
    return Song(150, [Part(0, HARP, phrase(gliss, velocity=72), reverb=60),
                      Part(1, CELESTA, phrase("C6+E6+G6:1.5", 2.0, velocity=56), volume=80, reverb=60)], 3.5)
