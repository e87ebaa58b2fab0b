"""What a screenshot shows on the caption buttons of a window that Wine framed itself.

Faces are found as blocks of light pixels, glyphs as the dark pixels inside them, so that the
check holds for any caption height and does not depend on one font size."""

import subprocess
from collections import namedtuple

LIGHT, DARK = 200, 110
Face = namedtuple("Face", "left top right bottom glyph")  # right and bottom inclusive; glyph: {(x, y)}


def grey_pixels(png, left, top, width, height):
    """Rows of 8-bit grey values of a rectangle of a picture."""
    data = subprocess.run(["convert", str(png), "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                           "-colorspace", "Gray", "-depth", "8", "gray:-"],
                          capture_output=True, check=True, timeout=60).stdout
    if len(data) != width * height:
        raise ValueError(f"{png}: {len(data)} bytes for a {width}x{height} crop")
    return [data[row * width:(row + 1) * width] for row in range(height)]


def button_faces(rows):
    """The caption button faces in `rows` (the caption band), left to right.

    A face is a block of light pixels of at least 8x8 that does not touch the band's edge: the
    light lines of the window frame run to the edge, and caption text is thinner."""
    height, width = len(rows), len(rows[0])
    seen = [[False] * width for _ in range(height)]
    faces = []
    for y0 in range(height):
        for x0 in range(width):
            if seen[y0][x0] or rows[y0][x0] <= LIGHT:
                continue
            seen[y0][x0] = True
            stack, block = [(x0, y0)], []
            while stack:
                x, y = stack.pop()
                block.append((x, y))
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny][nx] and rows[ny][nx] > LIGHT:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            xs, ys = [x for x, _ in block], [y for _, y in block]
            left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
            if left == 0 or top == 0 or right == width - 1 or bottom == height - 1:
                continue
            if right - left < 7 or bottom - top < 7:
                continue
            glyph = {(x - left, y - top) for y in range(top, bottom + 1) for x in range(left, right + 1)
                     if rows[y][x] < DARK}
            faces.append(Face(left, top, right, bottom, glyph))
    return sorted(faces)


def _mirror_share(glyph, flip):
    return sum(1 for p in glyph if flip(p) in glyph) / len(glyph)


def minimise_problem(face):
    """None when the face shows the minimise glyph (a short bar low in the face), else why not."""
    if not face.glyph:
        return "no glyph"
    xs, ys = [x for x, _ in face.glyph], [y for _, y in face.glyph]
    width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    if height > 3 or width < 4:
        return f"a glyph of {width}x{height} pixels, not a bar"
    if min(ys) < (face.bottom - face.top) // 2:
        return "a bar in the upper half"
    return None


def close_problem(face):
    """None when the face shows the close glyph (an X: a cross symmetric both ways), else why not."""
    if not face.glyph:
        return "no glyph"
    xs, ys = [x for x, _ in face.glyph], [y for _, y in face.glyph]
    if max(xs) - min(xs) < 4 or max(ys) - min(ys) < 4:
        return "a glyph under 5x5 pixels"
    across = _mirror_share(face.glyph, lambda p: (min(xs) + max(xs) - p[0], p[1]))
    down = _mirror_share(face.glyph, lambda p: (p[0], min(ys) + max(ys) - p[1]))
    if across < 0.8 or down < 0.8:
        return f"not an X (mirror shares {across:.2f} across, {down:.2f} down)"
    return None
