#!/usr/bin/env python3
"""Writes the flat-colour placeholder pictures and the silent placeholder sounds the game loads
by name until real art replaces them. Run from anywhere; existing files are overwritten."""
import pathlib
import struct
import wave
import zlib

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"
SPRITES = ASSETS / "Sprites"
SOUNDS = ASSETS / "Sounds"

# name: (width, height, (r, g, b))
PICTURES = {
    "1_estrellas": (192, 64, (205, 127, 50)),
    "2_estrellas": (192, 64, (192, 192, 192)),
    "3_estrellas": (192, 64, (255, 215, 0)),
    "fig_1": (64, 64, (200, 30, 40)),   # hearts
    "fig_2": (64, 64, (30, 30, 30)),    # spades
    "fig_3": (64, 64, (220, 60, 60)),   # diamonds
    "fig_4": (64, 64, (20, 90, 40)),    # clubs
    "estrella_sin": (48, 48, (90, 90, 90)),
    "estrella_con": (48, 48, (255, 215, 0)),
    # Level-select badges: a locked level, then an unlocked one by its stars.
    "nivel_bloqueado": (96, 96, (70, 70, 80)),
    "0": (96, 96, (120, 170, 220)),
    "1": (96, 96, (205, 127, 50)),
    "2": (96, 96, (192, 192, 192)),
    "3": (96, 96, (255, 215, 0)),
}

# Tutorial pictures, one per mechanic and language: the mechanic's colour, darker in Spanish.
TUTORIALS = {
    "conejo": (512, 288, (235, 235, 235)),
    "cartas": (512, 288, (200, 30, 40)),
    "pociones": (512, 288, (150, 60, 200)),
    "monedas": (512, 288, (255, 200, 40)),
    "reina": (512, 288, (170, 0, 30)),
    "sigilo": (512, 288, (40, 40, 90)),
    "contrarreloj": (512, 288, (60, 160, 220)),
    "incentivado": (512, 288, (60, 180, 90)),
}
# Settings panel pictures that change with the language: page backgrounds and switch states.
SETTINGS = {
    "settings_main": (640, 480, (60, 90, 140)),
    "settings_controller": (640, 480, (60, 120, 110)),
    "sound_on": (96, 96, (90, 200, 90)),
    "sound_off": (96, 96, (200, 90, 90)),
    "joystick_left": (160, 96, (220, 170, 60)),
    "joystick_right": (160, 96, (60, 170, 220)),
    "joystick_extended_on": (160, 96, (90, 200, 90)),
    "joystick_extended_off": (160, 96, (200, 90, 90)),
}
for folder, pictures in (("Tutorials/tuto_", TUTORIALS), ("Settings/", SETTINGS)):
    for stem, (w, h, rgb) in pictures.items():
        PICTURES[f"{folder}{stem}_en"] = (w, h, rgb)
        PICTURES[f"{folder}{stem}_es"] = (w, h, tuple(c * 3 // 4 for c in rgb))

# name: seconds of silence; the lengths are what the sound manager's timing sees.
SOUNDS_SECONDS = {
    "acMainMenuMusic": 4.0,
    "acGamePlayMusic": 4.0,
    "acClick": 0.1,
    "acPopup": 0.3,
    "acWin": 1.5,
    "acLoose": 1.5,
    "acPocionGrande": 0.4,
    "acPocionPeque": 0.4,
    "acCartas": 0.3,
    "acSimbolo": 0.2,
    "acMoneda": 0.2,
}
SOUND_RATE = 8000


def chunk(kind: bytes, data: bytes) -> bytes:
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width: int, height: int, rgb: tuple) -> bytes:
    row = b"\x00" + bytes(rgb) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))


def silence(path: pathlib.Path, seconds: float) -> None:
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(SOUND_RATE)
        # 8-bit samples are unsigned: 128 is silence.
        out.writeframes(b"\x80" * round(seconds * SOUND_RATE))


def main() -> None:
    for name, (width, height, rgb) in PICTURES.items():
        path = SPRITES / f"{name}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(width, height, rgb))
        print(f"wrote {path}")
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, seconds in SOUNDS_SECONDS.items():
        silence(SOUNDS / f"{name}.wav", seconds)
        print(f"wrote {SOUNDS / name}.wav")


if __name__ == "__main__":
    main()
