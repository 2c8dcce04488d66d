#!/usr/bin/env python3
"""Draws docs/drawings/layers.txt as an SVG: boxes in rows, arrows for what includes what.

    tools/docs/draw_layers.py SOURCE.txt OUT.svg           writes the drawing
    tools/docs/draw_layers.py --check SOURCE.txt OUT.svg   fails when OUT.svg is not current
"""
import html
import sys

COLUMN, ROW, GAP = 250, 110, 20
WIDTH = 3 * COLUMN + 4 * GAP


def parse(path):
    boxes, uses, notes = {}, [], []
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        word, rest = line.split(None, 1)
        if word == "box":
            name, row, col, span, text = rest.split(None, 4)
            title, _, what = text.partition("|")
            boxes[name] = (int(row), int(col), int(span), title.strip(), what.strip())
        elif word == "note":
            notes.append(rest)
        elif word == "uses":
            parts = rest.split()
            uses.append((parts[0], parts[1], len(parts) > 2 and parts[2] == "dashed"))
        else:
            raise SystemExit(f"{path}: unknown line: {line}")
    return boxes, uses, notes


def frame(box):
    row, col, span, _, _ = box
    x = GAP + col * (COLUMN + GAP)
    y = GAP + row * (ROW + GAP)
    return x, y, span * COLUMN + (span - 1) * GAP, ROW - 30


def wrap(text, width):
    words, lines, line = text.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = f"{line} {w}".strip()
    return lines + [line] if line else lines


def draw(boxes, uses, notes):
    rows = 1 + max(b[0] for b in boxes.values())
    height = GAP + rows * (ROW + GAP) + 16 * len(notes)
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
        f'viewBox="0 0 {WIDTH} {height}" font-family="DejaVu Sans, sans-serif">',
        '<defs><marker id="head" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" '
        'markerHeight="7" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#555"/></marker></defs>',
        f'<rect width="{WIDTH}" height="{height}" fill="#ffffff"/>',
    ]
    for name, box in boxes.items():
        x, y, w, h = frame(box)
        out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" '
                   f'fill="#eef6ff" stroke="#4a7ab8" stroke-width="2"/>')
        out.append(f'<text x="{x + 10}" y="{y + 20}" font-size="14" font-weight="bold" '
                   f'fill="#1d3d66">{html.escape(box[3])}</text>')
        for i, line in enumerate(wrap(box[4], w // 7)):
            out.append(f'<text x="{x + 10}" y="{y + 38 + 14 * i}" font-size="11" '
                       f'fill="#333">{html.escape(line)}</text>')
    for a, b, dashed in uses:
        ax, ay, aw, ah = frame(boxes[a])
        bx, by, bw, bh = frame(boxes[b])
        # From the middle of one box's edge to the facing edge of the other.
        x1, x2 = ax + aw / 2, bx + bw / 2
        if boxes[a][0] < boxes[b][0]:
            y1, y2 = ay + ah, by
        elif boxes[a][0] > boxes[b][0]:
            y1, y2 = ay, by + bh
        else:
            y1 = y2 = ay + ah / 2
            x1, x2 = (ax, bx + bw) if ax > bx else (ax + aw, bx)
        # Arrows that would overlap share the target's edge side by side.
        x2 = x2 + (x1 - x2) * 0.25 if abs(x1 - x2) > 1 and y1 != y2 else x2
        style = ' stroke-dasharray="6,4"' if dashed else ""
        out.append(f'<line x1="{x1:.0f}" y1="{y1:.0f}" x2="{x2:.0f}" y2="{y2:.0f}" '
                   f'stroke="#555" stroke-width="1.5"{style} marker-end="url(#head)"/>')
    for i, line in enumerate(notes):
        out.append(f'<text x="{GAP}" y="{GAP + rows * (ROW + GAP) + 16 * i}" font-size="12" '
                   f'fill="#333">{html.escape(line)}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    args = args[1:] if check else args
    if len(args) != 2:
        raise SystemExit(__doc__)
    svg = draw(*parse(args[0]))
    if check:
        with open(args[1], encoding="utf-8") as f:
            if f.read() != svg:
                raise SystemExit(f"{args[1]} is not drawn from {args[0]}: run {sys.argv[0]} again")
    else:
        with open(args[1], "w", encoding="utf-8") as f:
            f.write(svg)
