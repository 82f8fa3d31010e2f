# Tests of the sound bake: the MIDI writer, the tunes' bar structure, the checks that guard every baked file,
# and (where sox is installed) that folding a tune's tail onto its start leaves no click at the loop seam.
from pathlib import Path
import array
import math
import shutil
import struct
import tempfile
import unittest
import wave

import audio
import bake
import checks
import midi
import songs
from midi import Note, Part


def chunks(data):
    """(type, body) for each chunk of a MIDI file."""
    out, at = [], 0
    while at < len(data):
        kind, size = data[at:at + 4], struct.unpack(">I", data[at + 4:at + 8])[0]
        out.append((kind, data[at + 8:at + 8 + size]))
        at += 8 + size
    return out


def track_events(body):
    """(absolute tick, status byte) for every event of a track written by midi.py (no running status)."""
    events, at, tick = [], 0, 0
    while at < len(body):
        delta = 0
        while True:
            byte = body[at]
            at += 1
            delta = (delta << 7) | (byte & 0x7F)
            if byte < 0x80:
                break
        tick += delta
        status = body[at]
        if status == 0xFF:
            size = body[at + 2]
            at += 3 + size
        else:
            at += 2 if status & 0xF0 == 0xC0 else 3
        events.append((tick, status))
    return events


class MidiWriting(unittest.TestCase):
    def test_variable_length_quantities(self):
        cases = [(0, b"\x00"), (0x40, b"\x40"), (0x7F, b"\x7f"), (0x80, b"\x81\x00"),
                 (0x2000, b"\xc0\x00"), (0x3FFF, b"\xff\x7f"), (0x4000, b"\x81\x80\x00"),
                 (0x0FFFFFFF, b"\xff\xff\xff\x7f")]
        for value, encoded in cases:
            with self.subTest(value=value):
                self.assertEqual(midi.varlen(value), encoded)
        with self.assertRaises(ValueError):
            midi.varlen(-1)

    def test_note_names(self):
        cases = [("C4", 60), ("A4", 69), ("C#4", 61), ("Bb3", 58), ("c5", 72), ("B-1", 11), ("G9", 127)]
        for name, number in cases:
            with self.subTest(name=name):
                self.assertEqual(midi.pitch(name), number)
        for bad in ["H4", "C", "", "G#9", "Cb-1"]:
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                midi.pitch(bad)

    def test_phrases_place_notes_rests_and_chords(self):
        notes = midi.phrase("C4:1 r:0.5 E4+G4:2 A4", start=4, velocity=70, legato=1.0)
        self.assertEqual([(n.pitch, n.start, n.length, n.velocity) for n in notes],
                         [(60, 4, 1, 70), (64, 5.5, 2, 70), (67, 5.5, 2, 70), (69, 7.5, 1, 70)])

    def test_file_holds_every_note_and_runs_to_the_end_beat(self):
        parts = [Part(0, 12, [Note(60, 0, 1), Note(64, 1, 1)]), Part(9, 0, [Note(36, 0, 0.1)])]
        data = midi.song_bytes(100, parts, end_beat=8)
        found = chunks(data)
        self.assertEqual(found[0][0], b"MThd")
        fmt, tracks, division = struct.unpack(">HHH", found[0][1])
        self.assertEqual((fmt, tracks, division), (1, 3, midi.TICKS_PER_BEAT))
        tempo = track_events(found[1][1])
        self.assertEqual(tempo[-1], (8 * midi.TICKS_PER_BEAT, 0xFF))
        self.assertEqual(int.from_bytes(found[1][1][4:7], "big"), 600_000)
        for (_, body), part in zip(found[2:], parts):
            events = track_events(body)
            ons = [t for t, s in events if s & 0xF0 == 0x90]
            offs = [t for t, s in events if s & 0xF0 == 0x80]
            self.assertEqual(len(ons), len(part.notes))
            self.assertEqual(len(offs), len(part.notes))
            self.assertEqual(sorted(ons), ons)
            self.assertTrue(all(s & 0x0F == part.channel for _, s in events if s != 0xFF))


class Tunes(unittest.TestCase):
    def test_tunes_fill_their_loop_and_stop_before_it_ends(self):
        for make in (songs.sunny_walk, songs.music_box_waltz):
            song = make()
            with self.subTest(tune=make.__name__):
                self.assertTrue(20 <= song.seconds() <= 40)
                melody = song.parts[0].notes
                self.assertAlmostEqual(max(n.start for n in melody) + 1, song.beats, delta=1)
                for part in song.parts:
                    self.assertTrue(all(0 <= n.start and n.start + n.length <= song.beats for n in part.notes))


def stats(seconds=1.0, peak=-6.0, loudest=-16.0, samples=None, click=-15.0):
    return audio.Stats(peak, -20.0, loudest, seconds, samples or round(seconds * audio.RATE), click)


class Judging(unittest.TestCase):
    def test_each_fault_is_named(self):
        cases = [
            ("fine", stats(), {}, []),
            ("too long", stats(seconds=2.2), {}, ["budget"]),
            ("silent", stats(loudest=-math.inf, peak=-math.inf), {}, ["silent"]),
            ("clipping", stats(peak=-0.1), {}, ["clip"]),
            ("loop short", stats(samples=44099), {"loop_samples": 44100}, ["loop length"]),
            ("click", stats(), {"seam": (0.2, 0.004)}, ["clicks"]),
            ("smooth seam", stats(), {"seam": (0.01, 0.004)}, []),
            ("tiny step", stats(), {"seam": (0.008, 0.0001)}, []),
            ("two faults", stats(seconds=3, peak=0.0), {}, ["budget", "clip"]),
            ("too low for a phone", stats(), {"phone_share": 0.3}, ["phone speaker"]),
            ("phone speaker plays it", stats(), {"phone_share": 0.6}, []),
            ("sharp click over the level", stats(click=-10.0), {"loudness": -16.0}, ["short click"]),
            ("click within the headroom", stats(click=-13.5), {"loudness": -16.0}, []),
            ("a tune has no effect level", stats(click=-5.0), {}, []),
        ]
        for label, measured, extra, words in cases:
            with self.subTest(label):
                verdict = checks.judge("x", measured, 2.0, **extra)
                self.assertEqual(len(verdict.problems), len(words), verdict.problems)
                for word, problem in zip(words, verdict.problems):
                    self.assertIn(word, problem)

    def test_missing_file_is_reported_not_raised(self):
        verdict = checks.check_file("gone", Path("/nonexistent/gone.ogg"), 2.0)
        self.assertFalse(verdict.ok())
        self.assertIn("missing", verdict.problems[0])

    def test_a_missing_tool_is_a_clear_error(self):
        with self.assertRaisesRegex(audio.ToolError, "not installed"):
            audio.run("no-such-sound-tool", "--version")

    def test_seam_of_whole_periods_is_smooth_and_of_a_broken_period_clicks(self):
        def sine(periods, frames):
            return [0.5 * math.sin(2 * math.pi * periods * i / frames) for i in range(frames)]
        smooth = checks.judge("loop", stats(), 2.0, seam=audio.seam_jump(sine(200, 44100), 1))
        broken = checks.judge("loop", stats(), 2.0, seam=audio.seam_jump(sine(200.25, 44100), 1))
        self.assertTrue(smooth.ok(), smooth.problems)
        self.assertFalse(broken.ok())

    def test_gain_meets_the_target_unless_the_peak_would_pass_the_ceiling(self):
        cases = [(-26, -14, -16, -3, 10), (-26, -10, -16, -3, 7), (-20, -4, -16, -3, 1), (-16, -6, -16, -3, 0),
                 (-10, -2, -16, -3, -6), (-math.inf, -math.inf, -16, -3, 0)]
        for measured, peak, target, ceiling, gain in cases:
            with self.subTest(measured=measured, peak=peak):
                self.assertEqual(audio.level_gain_db(measured, target, peak, ceiling), gain)


class SoundSet(unittest.TestCase):
    def test_the_game_gets_exactly_its_sounds_with_the_praise_in_seven_languages(self):
        expected = {"endAll", "oneOK", "melody2", "starHit", "cat", "dog", "monkey", "sheep", "crow",
                    "ball", "puzelStar", "pop", "notThere", "muzyka1", "muzyka2"}
        expected |= {f"praise_{language}" for language in ("en", "de", "fr", "es", "it", "pl", "pt")}
        self.assertEqual(set(bake.SOUNDS), expected)
        for name, sound in bake.SOUNDS.items():
            with self.subTest(name=name):
                limit = 40 if name.startswith("muzyka") else 3.5 if name == "endAll" else 2.0
                self.assertLessEqual(sound.budget, limit)


TOOLS = all(shutil.which(t) for t in ("sox", "soxi"))


def write_wav(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(audio.RATE)
        w.writeframes(array.array("h", [round(s * 32767) for s in samples]).tobytes())


@unittest.skipUnless(TOOLS, "sox is not installed")
class LoopSeam(unittest.TestCase):
    def test_folding_the_tail_removes_the_click_a_plain_cut_makes(self):
        """A tone that rings on past the loop end: cut plainly it clicks, with its tail folded back it does not."""
        frames, tail = 22050, 4410
        hz = 440.25           # the cut falls a quarter period off a whole cycle: the worst place for a click
        ring = [0.5 * math.sin(2 * math.pi * hz * i / audio.RATE) * (1.0 if i < frames else 1 - (i - frames) / tail)
                for i in range(frames + tail)]
        with tempfile.TemporaryDirectory() as tmp:
            work = Path(tmp)
            write_wav(work / "ring.wav", ring)
            looped, _ = audio.read_samples(audio.fold_tail(work / "ring.wav", frames, work))
        self.assertEqual(len(looped), frames)
        for i in (0, 1, 100, tail - 1):
            self.assertAlmostEqual(looped[i], ring[i] + ring[frames + i], delta=2 / 32768)
        self.assertAlmostEqual(looped[tail + 10], ring[tail + 10], delta=1 / 32768)
        folded = checks.judge("folded", stats(0.5), 2.0, seam=audio.seam_jump(looped, 1))
        cut = checks.judge("cut", stats(0.5), 2.0, seam=audio.seam_jump(ring[:frames], 1))
        self.assertTrue(folded.ok(), folded.problems)
        self.assertFalse(cut.ok())


@unittest.skipUnless(TOOLS, "sox is not installed")
class PhoneSpeakerShare(unittest.TestCase):
    def test_share_of_energy_above_400_hz(self):
        """Tones below, above and on both sides of 400 Hz at equal level: about none, all and half above."""
        def tones(*hertz):
            return [sum(0.3 * math.sin(2 * math.pi * h * i / audio.RATE) for h in hertz) for i in range(audio.RATE // 2)]
        cases = [("200 Hz", tones(200), 0.0), ("1 kHz", tones(1000), 1.0), ("200 Hz and 1 kHz", tones(200, 1000), 0.5)]
        with tempfile.TemporaryDirectory() as tmp:
            for label, samples, share in cases:
                with self.subTest(label):
                    path = Path(tmp) / "tone.wav"
                    write_wav(path, samples)
                    self.assertAlmostEqual(audio.energy_share_above(path, checks.PHONE_SPEAKER_HZ), share, delta=0.03)


if __name__ == "__main__":
    unittest.main()
