#!/usr/bin/env python3
"""Checks that a screenshot shows what it must: never one flat colour, and each named box
mostly of its expected colour.
usage: check_png.py FILE.png [--box X,Y,W,H:#rrggbb[:SHARE] ...] [--tolerance 24] [--min-colours 16]
       check_png.py --self-test
A box passes when at least SHARE (default 0.6) of its pixels are within the tolerance of the
colour on every channel. Coordinates are pixels from the top-left corner."""
import argparse
import sys

from compare_png import read_png


def parse_box(text):
    parts = text.split(":")
    if len(parts) not in (2, 3):
        raise argparse.ArgumentTypeError(f"box wants X,Y,W,H:#rrggbb[:SHARE], got {text}")
    try:
        x, y, w, h = (int(v) for v in parts[0].split(","))
        colour = parts[1].lstrip("#")
        rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        share = float(parts[2]) if len(parts) == 3 else 0.6
    except ValueError as e:
        raise argparse.ArgumentTypeError(f"box {text}: {e}")
    if w <= 0 or h <= 0 or len(colour) != 6:
        raise argparse.ArgumentTypeError(f"box {text}: empty box or bad colour")
    return (x, y, w, h, rgb, share, text)


def pixel(rows, channels, x, y):
    return tuple(rows[y][x * channels:x * channels + 3])


def distinct_colours(width, height, channels, rows, limit):
    seen = set()
    for y in range(0, height, 2):
        for x in range(0, width, 2):
            seen.add(pixel(rows, channels, x, y))
            if len(seen) >= limit:
                return len(seen)
    return len(seen)


def box_share(width, height, channels, rows, box, tolerance):
    x0, y0, w, h, rgb, _, _ = box
    if x0 < 0 or y0 < 0 or x0 + w > width or y0 + h > height:
        return None
    near = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            p = pixel(rows, channels, x, y)
            near += all(abs(p[k] - rgb[k]) <= tolerance for k in range(3))
    return near / (w * h)


def check(width, height, channels, rows, boxes, tolerance, min_colours):
    """Returns the list of failures, empty when the picture passes."""
    failures = []
    colours = distinct_colours(width, height, channels, rows, min_colours)
    if colours < min_colours:
        failures.append(f"only {colours} distinct colours: the picture is (nearly) blank")
    for box in boxes:
        share = box_share(width, height, channels, rows, box, tolerance)
        if share is None:
            failures.append(f"box {box[6]} lies outside the {width}x{height} picture")
        elif share < box[5]:
            failures.append(f"box {box[6]}: only {share:.0%} of its pixels have that colour")
    return failures


def self_test():
    # A flat picture, then one with a green square on navy: the checks must tell them apart.
    w, h = 40, 40
    flat = [bytearray([20, 20, 60] * w) for _ in range(h)]
    varied = [bytearray(flat[y]) for y in range(h)]
    for y in range(h):
        for x in range(w):
            shade = (x * 7 + y * 3) % 40
            if 10 <= x < 30 and 10 <= y < 30:
                varied[y][x * 3:x * 3 + 3] = bytes([92, 201, 74])
            else:
                varied[y][x * 3:x * 3 + 3] = bytes([20 + shade, 20, 60])
    green = parse_box("12,12,10,10:#5cc94a")
    wrong = parse_box("12,12,10,10:#f5b82e")
    outside = parse_box("35,35,10,10:#5cc94a")
    cases = [
        ("flat picture", flat, [], 16, False),
        ("varied picture", varied, [], 16, True),
        ("box of its colour", varied, [green], 16, True),
        ("box of another colour", varied, [wrong], 16, False),
        ("box outside", varied, [outside], 16, False),
    ]
    bad = 0
    for name, rows, boxes, min_colours, should_pass in cases:
        passed = not check(w, h, 3, rows, boxes, 24, min_colours)
        if passed != should_pass:
            print(f"self-test {name}: passed={passed}, expected {should_pass}")
            bad += 1
    print("self-test ok" if not bad else f"self-test: {bad} case(s) wrong")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("png", nargs="?")
    ap.add_argument("--box", type=parse_box, action="append", default=[])
    ap.add_argument("--tolerance", type=int, default=24)
    ap.add_argument("--min-colours", type=int, default=16)
    ap.add_argument("--self-test", action="store_true")
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    if not args.png:
        ap.error("a PNG file is needed")
    try:
        width, height, channels, rows = read_png(args.png)
    except (OSError, ValueError) as e:
        print(f"{args.png}: {e}")
        return 1
    failures = check(width, height, channels, rows, args.box, args.tolerance, args.min_colours)
    for f in failures:
        print(f"{args.png}: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
