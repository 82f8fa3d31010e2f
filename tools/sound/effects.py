# How each short effect is made before the common finishing: jingles rendered from songs.py,
# voices from espeak-ng, and the synthesised sparkle and bounce, all shaped with sox.
from audio import RATE, render_midi, sox, speak, synth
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


def voice(text, espeak_voice, espeak_pitch, speed, *shaping):
    """An effect spoken by espeak-ng, resampled to the game's rate and then shaped with sox effects."""
    def make(work):
        spoken, shaped = work / "spoken.wav", work / "voice.wav"
        speak(text, spoken, espeak_voice, espeak_pitch, speed)
        sox([spoken], shaped, "rate", RATE, *shaping)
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


def bounce(work):
    """ball: a soft rubber "boing", a sine gliding down with a quick wobble."""
    out = work / "bounce.wav"
    synth(out, "synth", "0.45", "sine", "520:180",
        "tremolo", "22", "35", "fade", "q", "0.005", "0.45", "0.35", "lowpass", "2500")
    return out


# The voices are Polish, as the game is: "Brawo!" and the animals' calls as Polish children say them.
brawo = voice("Brawo!", "pl+f3", 85, 140, "pitch", "150", "chorus", "0.7", "0.8", "40", "0.3", "0.25", "2", "-s",
              "reverb", "25")
cat = voice("miiau", "pl+f4", 99, 120, "pitch", "700", "bend", "0.05,250,0.25", "0.35,-350,0.3", "tremolo", "6", "20")
dog = voice("hau! hau!", "pl+m3", 60, 180, "pitch", "200", "lowpass", "3500")
monkey = voice("u u a a a!", "pl+f2", 99, 260, "pitch", "500", "tremolo", "9", "40")
sheep = voice("beeee", "pl+f3", 80, 110, "pitch", "400", "tremolo", "7", "65")
crow = voice("kra! kra!", "pl+m1", 25, 170, "pitch", "-100", "lowpass", "3000")

RECIPES = {
    "endAll": jingle(songs.finish_fanfare()),
    "oneOK": jingle(songs.piece_placed()),
    "melody2": jingle(songs.star_melody()),
    "brawo": brawo,
    "starHit": sparkle,
    "cat": cat,
    "dog": dog,
    "monkey": monkey,
    "sheep": sheep,
    "crow": crow,
    "ball": bounce,
    "puzelStar": jingle(songs.star_flight()),
}
