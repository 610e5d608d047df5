#!/usr/bin/env python3
"""Writes the flat-colour placeholder pictures the game loads by name until real art replaces
them. Run from anywhere; existing pictures are overwritten."""
import pathlib
import struct
import zlib

SPRITES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sprites"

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
}


def chunk(kind: bytes, data: bytes) -> bytes:
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(width: int, height: int, rgb: tuple) -> bytes:
    row = b"\x00" + bytes(rgb) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))


def main() -> None:
    SPRITES.mkdir(parents=True, exist_ok=True)
    for name, (width, height, rgb) in PICTURES.items():
        (SPRITES / f"{name}.png").write_bytes(png(width, height, rgb))
        print(f"wrote {SPRITES / name}.png")


if __name__ == "__main__":
    main()
