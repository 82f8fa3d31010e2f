#!/usr/bin/env python3
# The sound bake: makes the game's effects (the praise once per language) and two looping tunes as OGG files and checks each one.
# Usage: bake.py --list | bake.py --out DIR [NAME ...] | bake.py --check DIR (all files, sizes, budgets).
from dataclasses import dataclass
from pathlib import Path
import argparse
import os
import sys
import tempfile

import audio
import checks
import effects
from midi import write_song
import songs

EFFECT_SECONDS = 2.0           # a tap answer must be over before the next tap
FANFARE_SECONDS = 3.5          # the finish fanfare may take a little longer
TUNE_SECONDS = 40.0            # the longest a background loop may be
TOTAL_BYTES = 2 * 1024 * 1024  # all the game's sound together

EFFECT_LOUDNESS_DB = -16.0     # loudest 50 ms of every effect: one gentle common level
PRAISE_LOUDNESS_DB = -12.0     # the praise starts with the fanfare: as loud as its peaks allow...
FANFARE_LOUDNESS_DB = -19.0    # ...and the fanfare a little under the other effects, so the praise is clear over it
SOFT_LOUDNESS_DB = -19.0       # the answers to every try (pick-up, wrong drop) come often: a little under the rest
TUNE_LOUDNESS_DB = -24.0       # average level of the tunes, which play under the effects
CLICK_HEADROOM_DB = 2.0        # an effect's loudest 10 ms is levelled to at most this much over its level
PEAK_CEILING_DB = -3.0
FADE_IN_SECONDS = 0.015        # no effect starts with a hard edge
FADE_OUT_SECONDS = 0.08


@dataclass
class Effect:
    make: object                  # recipe from effects.py: work folder -> raw WAV
    budget: float = EFFECT_SECONDS
    quality: int = 2              # oggenc quality; effects are short, so a little more is cheap
    loudness: float = EFFECT_LOUDNESS_DB


@dataclass
class Tune:
    song: songs.Song
    budget: float = TUNE_SECONDS
    quality: int = 1


SOUNDS = {name: Effect(make) for name, make in effects.RECIPES.items()}
SOUNDS["endAll"].budget = FANFARE_SECONDS
SOUNDS["endAll"].loudness = FANFARE_LOUDNESS_DB
for name in ("pop", "notThere"):
    SOUNDS[name].loudness = SOFT_LOUDNESS_DB
for language in effects.PRAISE:
    SOUNDS[f"praise_{language}"].loudness = PRAISE_LOUDNESS_DB
SOUNDS["muzyka1"] = Tune(songs.sunny_walk())
SOUNDS["muzyka2"] = Tune(songs.music_box_waltz())


def effect_loudness(sound):
    return None if isinstance(sound, Tune) else sound.loudness


def loop_samples(sound):
    return round(sound.song.seconds() * audio.RATE) if isinstance(sound, Tune) else None


def level(raw, out, measure, target_db):
    """Sets one sound's loudness: measure picks which of its stats is brought to target_db."""
    stats = audio.stats(raw)
    gain = audio.level_gain_db(measure(stats), target_db, stats.peak_db, PEAK_CEILING_DB)
    audio.sox([raw], out, "gain", f"{gain:.2f}")


def finish_effect(raw, work, budget, loudness):
    """Mono, gently band-limited, silence trimmed, faded in and out, within budget and levelled."""
    trimmed, shaped, levelled = work / "trimmed.wav", work / "shaped.wav", work / "levelled.wav"
    audio.sox([raw], trimmed, "remix", "-", "highpass", "90", "lowpass", "9000",
              "silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.01", "-55d", "reverse")
    length = min(audio.stats(trimmed).seconds, budget - 0.05)
    audio.sox([trimmed], shaped, "trim", "0", f"{length:.3f}",
              "fade", "h", FADE_IN_SECONDS, f"{length:.3f}", FADE_OUT_SECONDS)
    level(shaped, levelled, lambda s: max(s.loudest_rms_db, s.loudest_click_db - CLICK_HEADROOM_DB), loudness)
    return levelled


def loop_song(song, work):
    """A seamless loop of one tune: rendered past its end, then cut there with the tail laid over the start."""
    midi_path, rendered = work / "tune.mid", work / "rendered.wav"
    write_song(midi_path, song.bpm, song.parts, end_beat=song.beats + 8)
    audio.render_midi(midi_path, rendered, gain=0.6)
    return audio.fold_tail(rendered, round(song.seconds() * audio.RATE), work)


def make_tune(song, work):
    levelled = work / "levelled.wav"
    level(loop_song(song, work), levelled, lambda s: s.rms_db, TUNE_LOUDNESS_DB)
    return levelled


def bake_one(name, out_dir):
    sound = SOUNDS[name]
    with tempfile.TemporaryDirectory(prefix=f"sound-{name}-") as tmp:
        work = Path(tmp)
        if isinstance(sound, Tune):
            wav = make_tune(sound.song, work)
        else:
            wav = finish_effect(sound.make(work), work, sound.budget, sound.loudness)
        ogg = out_dir / f"{name}.ogg"
        partial = out_dir / f".{name}.ogg.part"
        audio.encode_ogg(wav, partial, sound.quality)
        verdict = checks.check_file(name, partial, sound.budget, loop_samples(sound), work, effect_loudness(sound))
        if not verdict.ok():
            partial.unlink()
            raise audio.ToolError(f"{name} " + "; ".join(verdict.problems))
        os.replace(partial, ogg)
        print(checks.describe(name, audio.stats(ogg), verdict.phone_share), f"{ogg.stat().st_size / 1024:6.1f} KiB")


def check_all(out_dir):
    """Checks the whole set as the game will load it; returns the problems found."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="sound-check-") as tmp:
        for name, sound in SOUNDS.items():
            path = out_dir / f"{name}.ogg"
            verdict = checks.check_file(name, path, sound.budget, loop_samples(sound), Path(tmp), effect_loudness(sound))
            problems += [f"{name} {p}" for p in verdict.problems]
            if verdict.ok():
                print(checks.describe(name, audio.stats(path), verdict.phone_share), f"{path.stat().st_size / 1024:6.1f} KiB")
    size = checks.total_bytes([out_dir / f"{n}.ogg" for n in SOUNDS])
    if size > TOTAL_BYTES:
        problems.append(f"the sounds take {size} bytes, over the {TOTAL_BYTES} byte budget")
    print(f"{len(SOUNDS)} sounds, {size / 1024:.1f} KiB in {out_dir}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Bake the game's sounds.")
    parser.add_argument("--list", action="store_true", help="print the sound names, one a line")
    parser.add_argument("--out", type=Path, help="bake into this folder")
    parser.add_argument("--check", type=Path, help="check an already baked folder")
    parser.add_argument("names", nargs="*", help="sounds to bake (all when none is given)")
    args = parser.parse_args(argv)
    if args.list:
        print("\n".join(SOUNDS))
        return 0
    if args.check:
        problems = check_all(args.check)
        for p in problems:
            print(f"sound check: {p}", file=sys.stderr)
        return 1 if problems else 0
    if not args.out:
        parser.error("give --list, --out DIR or --check DIR")
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        parser.error(f"unknown sound(s): {', '.join(unknown)}")
    args.out.mkdir(parents=True, exist_ok=True)
    try:
        for name in args.names or SOUNDS:
            bake_one(name, args.out)
    except audio.ToolError as e:
        print(f"sound bake: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
