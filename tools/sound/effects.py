# How each short effect is made before the common finishing: jingles rendered from songs.py, the praise
# spoken by festival or espeak-ng, and the synthesised sparkle, knock and animal calls, all shaped with sox.
from audio import RATE, render_midi, sox, speak, speak_festival, synth
from midi import write_song
import songs


def jingle(song):
    """An effect rendered from one of the short songs, with room after it for the notes to ring out."""
    def make(work):
        midi_path, wav_path = work / "jingle.mid", work / "jingle.wav"
        write_song(midi_path, song.bpm, song.parts, end_beat=song.beats + 4)
        render_midi(midi_path, wav_path)
        return wav_path
    return make


def espeak(voice, pitch, speed):
    """A speaker for praise(): an espeak-ng voice (language and variant), its pitch and words per minute."""
    return lambda text, wav: speak(text, wav, voice, pitch, speed)


def festival(voice):
    """A speaker for praise(): one of festival's voices."""
    return lambda text, wav: speak_festival(text, wav, voice)


# Praise is a friendly voice lifted a little, with presence around 2.5 kHz (where a phone speaker is
# clearest), the lows under 350 Hz thinned and a small room around it. Three all-pass filters spread the
# phases of the voice's harmonics, which lowers its sharpest peaks by about 2 dB, so it can be levelled louder
# and sit over the fanfare.
WARM = ("highpass", "350", "equalizer", "2500", "1q", "+4",
        "allpass", "700", "0.7q", "allpass", "1400", "0.7q", "allpass", "2800", "0.7q", "reverb", "20", "50", "60")


def praise(text, speaker, semitones):
    """The praise in one language: spoken, resampled to the game's rate and shaped warm and friendly."""
    def make(work):
        spoken, shaped = work / "spoken.wav", work / "voice.wav"
        speaker(text, spoken)
        sox([spoken], shaped, "rate", RATE, "pitch", str(semitones * 100), *WARM)
        return shaped
    return make


def sparkle(work):
    """starHit: three high bell-like tones, one after another, each dying away, with a light echo."""
    tones = []
    for i, (freq, delay) in enumerate([(1568, 0.0), (2093, 0.07), (2637, 0.14)]):
        tone = work / f"tone{i}.wav"
        synth(tone, "synth", "0.6", "sine", freq, "sine", freq * 2,
            "remix", "-", "fade", "q", "0.004", "0.6", "0.55", "vol", "0.4", "pad", delay)
        tones.append(tone)
    out = work / "sparkle.wav"
    sox(tones, out, "echo", "0.8", "0.7", "90", "0.25", "reverb", "30", mix=True)
    return out


def knock(work):
    """ball: a bright wooden "tock" with a short rubbery glide, its energy well above 400 Hz for small speakers;
    the tap of its click is kept light, so its first few milliseconds are no louder than the other effects."""
    body, click, out = work / "body.wav", work / "click.wav", work / "knock.wav"
    synth(body, "synth", "0.28", "sine", "1250:620", "sine", "2500:1240", "remix", "-",
          "fade", "q", "0.002", "0.28", "0.24")
    synth(click, "synth", "0.03", "pinknoise", "fade", "q", "0.001", "0.03", "0.028", "sinc", "1500-5000", "vol", "0.35")
    sox([body, click], out, "tremolo", "18", "25", mix=True)
    return out


def pop(work):
    """pop: the soft bubble a piece makes when a finger picks it up, a quick upward blip that dies at once."""
    out = work / "pop.wav"
    synth(out, "synth", "0.16", "sine", "520:1500", "sine", "1040:3000", "remix", "-",
          "fade", "q", "0.003", "0.16", "0.13", "vol", "0.6")
    return out


def not_there(work):
    """notThere: a soft, friendly "hm-hm", two round notes stepping down, for a piece let go off its place."""
    notes = []
    for i, (freq, delay) in enumerate([(784, 0.0), (659, 0.17)]):
        note = work / f"note{i}.wav"
        synth(note, "synth", "0.2", "triangle", freq, "sine", freq * 2, "remix", "-",
              "fade", "q", "0.01", "0.2", "0.15", "vol", "0.5", "pad", delay)
        notes.append(note)
    out = work / "notThere.wav"
    sox(notes, out, "reverb", "20", mix=True)
    return out


def call(work, name, *pieces):
    """An animal call: sox synth pieces (each a list of arguments after "synth") laid one after another."""
    parts = []
    for i, piece in enumerate(pieces):
        part = work / f"{name}{i}.wav"
        synth(part, "synth", *piece)
        parts.append(part)
    out = work / f"{name}.wav"
    sox(parts, out)
    return out


def cat(work):
    """A meow: a buzzy voice that climbs and then slides slowly down, its vowel bright like "mee-ow"."""
    raw = call(work, "meow", ["0.72", "sawtooth", "470", "sine", "470", "remix", "-"])
    out = work / "cat.wav"
    # bend takes (delay after the previous bend, cents, duration): up 8 semitones, then down 10
    sox([raw], out, "bend", "0.02,800,0.2", "0,-1000,0.48", "sinc", "450-4000", "equalizer", "900", "1.2q", "+8", "equalizer", "2800", "2q", "+4",
        "tremolo", "5.5", "12", "fade", "t", "0.06", "0.72", "0.3")
    return out


def dog(work):
    """Two barks: short, rough bursts that drop in pitch, with a little breath under them."""
    bark = ["0.16", "sawtooth", "620:300", "pinknoise", "remix", "1v0.9,2v0.25", "fade", "q", "0.005", "0.16", "0.12"]
    gap = ["0.1", "sine", "0", "vol", "0"]
    raw = call(work, "bark", bark, gap, bark)
    out = work / "dog.wav"
    sox([raw], out, "overdrive", "8", "sinc", "420-3500", "equalizer", "1100", "1q", "+6")
    return out


def sheep(work):
    """A bleat: a bright, nasal "baa" that quavers quickly in loudness as a lamb's voice does."""
    raw = call(work, "baa", ["0.8", "sawtooth", "430:380", "sawtooth", "433:383"])
    out = work / "sheep.wav"
    sox([raw], out, "remix", "-", "sinc", "450-4500", "equalizer", "1000", "1.5q", "+8", "equalizer", "2400", "2q",
        "+5", "tremolo", "8", "75", "fade", "t", "0.04", "0.8", "0.25")
    return out


def crow(work):
    """Two caws: harsh, noisy "kaaw" sounds, each sliding down a little."""
    caw = ["0.28", "sawtooth", "760:600", "square", "380:300", "remix", "-"]
    gap = ["0.12", "sine", "0", "vol", "0"]
    raw = call(work, "caw", caw, gap, caw)
    out = work / "crow.wav"
    sox([raw], out, "overdrive", "14", "sinc", "500-4000", "equalizer", "1500", "1q", "+6", "tremolo", "45", "40")
    return out


def monkey(work):
    """A chatter: quick "ooh-ooh-aah-aah" hoots climbing in pitch."""
    hoots = []
    for i, (low, high) in enumerate([(600, 800), (650, 900), (800, 1250), (850, 1350), (900, 1450)]):
        hoots.append(["0.08", "sine", f"{low}:{high}", "sawtooth", f"{low}:{high}", "remix", "-", "vol", "0.8",
                      "fade", "t", "0.01", "0.08", "0.03"])
        hoots.append(["0.035", "sine", "0", "vol", "0"])
    raw = call(work, "chatter", *hoots)
    out = work / "monkey.wav"
    sox([raw], out, "sinc", "450-5000", "equalizer", "1200", "1q", "+5")
    return out


# Praise in the game's languages: festival's HTS voice for English and its Italian diphone voice, which sound
# the most natural of what Debian offers for them; espeak-ng's female variants for the others.
PRAISE = {
    "en": praise("Well done!", festival("cmu_us_slt_arctic_hts"), 1),
    "de": praise("Super gemacht!", espeak("de+f3", 70, 145), 1),
    "fr": praise("Bravo !", espeak("fr+f3", 70, 140), 1),
    "es": praise("¡Muy bien!", espeak("es+f3", 70, 140), 1),
    "it": praise("Bravo!", festival("lp_diphone"), 2),
    "pl": praise("Brawo!", espeak("pl+f3", 75, 140), 1),
    "pt": praise("Muito bem!", espeak("pt-br+f3", 70, 140), 1),
}

RECIPES = {
    "endAll": jingle(songs.finish_fanfare()),
    "oneOK": jingle(songs.piece_placed()),
    "melody2": jingle(songs.star_melody()),
    **{f"praise_{language}": make for language, make in PRAISE.items()},
    "starHit": sparkle,
    "cat": cat,
    "dog": dog,
    "monkey": monkey,
    "sheep": sheep,
    "crow": crow,
    "ball": knock,
    "pop": pop,
    "notThere": not_there,
    "puzelStar": jingle(songs.star_flight()),
}
