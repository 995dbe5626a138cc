#!/usr/bin/env python3
"""Writes the game's low-poly models as glTF 2.0 files (content/models/*.gltf).

Rerun after a change:  python3 tools/art/make_models.py [OUT_DIR]
Needs nothing beyond Python 3. The files are committed, so building and testing do not run it.

Axes are the game's: metres, +X right, +Y up, +Z forward, triangles wound so that
(b - a) x (c - a) points out of the surface. Each model replaces a primitive on an object whose
scale and collider stay as they are: a part model is built at its size in metres and divided by
the object's scale, so that it fills the unit box (or sphere, or cylinder) the collider is made
from. Colours are vertex colours; the object's renderer colour tints them (uniforms, skins).
"""
import base64
import json
import math
import os
import struct
import sys

WHITE = (1.0, 1.0, 1.0)


def shade(c, k):
    return tuple(min(1.0, x * k) for x in c)


class Mesh:
    def __init__(self):
        self.parts = {}  # name -> (positions, normals, colours)

    def _tri(self, part, a, b, c, col, centre):
        p = self.parts.setdefault(part, ([], [], []))
        n = cross(sub(b, a), sub(c, a))
        ln = math.sqrt(dot(n, n))
        if ln < 1e-12:
            return
        n = tuple(x / ln for x in n)
        mid = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
        if dot(n, sub(mid, centre)) < 0:  # wind outwards from the solid's centre
            b, c = c, b
            n = tuple(-x for x in n)
        for v in (a, b, c):
            p[0].append(v)
            p[1].append(n)
            p[2].append(col)

    def quad(self, part, a, b, c, d, col, centre):
        self._tri(part, a, b, c, col, centre)
        self._tri(part, a, c, d, col, centre)

    def box(self, part, centre, size, col, top_scale=(1.0, 1.0), faces=None):
        """A box; top_scale narrows the top face (x, z) for tapered shapes."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = hx * top_scale[0], hz * top_scale[1]
        v = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz + hz), (cx - hx, cy - hy, cz + hz),
             (cx - tx, cy + hy, cz - tz), (cx + tx, cy + hy, cz - tz), (cx + tx, cy + hy, cz + tz), (cx - tx, cy + hy, cz + tz)]
        quads = {"bottom": (0, 1, 2, 3), "top": (4, 5, 6, 7), "back": (0, 1, 5, 4), "front": (3, 2, 6, 7),
                 "left": (0, 3, 7, 4), "right": (1, 2, 6, 5)}
        light = {"top": 1.0, "bottom": 0.8, "front": 1.0, "back": 0.92, "left": 0.96, "right": 0.96}
        for name, q in quads.items():
            if faces and name not in faces:
                continue
            self.quad(part, v[q[0]], v[q[1]], v[q[2]], v[q[3]], shade(col, light[name]), centre)

    def cylinder(self, part, centre, radius, height, col, axis="y", segments=10, radius_top=None, caps=True):
        rt = radius if radius_top is None else radius_top

        def at(r, ang, h):
            a, b = r * math.cos(ang), r * math.sin(ang)
            if axis == "y":
                return (centre[0] + a, centre[1] + h, centre[2] + b)
            if axis == "z":
                return (centre[0] + a, centre[1] + b, centre[2] + h)
            return (centre[0] + h, centre[1] + a, centre[2] + b)

        for i in range(segments):
            a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            p0, p1 = at(radius, a0, -height / 2), at(radius, a1, -height / 2)
            q0, q1 = at(rt, a0, height / 2), at(rt, a1, height / 2)
            self.quad(part, p0, p1, q1, q0, shade(col, 0.9 + 0.1 * math.cos(a0)), centre)
            if caps:
                self._tri(part, at(0, 0, height / 2), q0, q1, col, centre)
                self._tri(part, at(0, 0, -height / 2), p0, p1, shade(col, 0.8), centre)

    def sphere(self, part, centre, radius, col, rings=6, segments=10, scale=(1.0, 1.0, 1.0), ymin=-1.0):
        """A low sphere (squashed by scale); ymin > -1 cuts it flat below (a dome)."""

        def at(t, a):
            y = math.cos(t)
            r = math.sin(t)
            return (centre[0] + radius * scale[0] * r * math.cos(a), centre[1] + radius * scale[1] * y,
                    centre[2] + radius * scale[2] * r * math.sin(a))

        tmax = math.acos(max(-1.0, min(1.0, ymin)))
        for j in range(rings):
            t0, t1 = tmax * j / rings, tmax * (j + 1) / rings
            for i in range(segments):
                a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
                k = 0.85 + 0.15 * math.cos(t0)
                if j == 0:
                    self._tri(part, at(t0, a0), at(t1, a0), at(t1, a1), shade(col, k), centre)
                else:
                    self.quad(part, at(t0, a0), at(t0, a1), at(t1, a1), at(t1, a0), shade(col, k), centre)
        if ymin > -1.0:
            y = centre[1] + radius * scale[1] * math.cos(tmax)
            for i in range(segments):
                a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
                self._tri(part, (centre[0], y, centre[2]), at(tmax, a0), at(tmax, a1), shade(col, 0.7), centre)


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def write_gltf(path, mesh, scale=(1.0, 1.0, 1.0)):
    """One node and mesh per part; positions divided by `scale`, normals turned to match."""
    blob = bytearray()
    views, accessors, meshes, nodes = [], [], [], []

    def add(data, fmt, count, comps, target, minmax=None):
        while len(blob) % 4:
            blob.append(0)
        off = len(blob)
        blob.extend(data)
        views.append({"buffer": 0, "byteOffset": off, "byteLength": len(data), "target": target})
        acc = {"bufferView": len(views) - 1, "componentType": fmt, "count": count, "type": comps}
        if minmax:
            acc["min"], acc["max"] = minmax
        accessors.append(acc)
        return len(accessors) - 1

    materials = [{"name": "vertex_colour", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0.0,
                                                                    "roughnessFactor": 0.9}}]
    for name, (pos, nor, col) in sorted(mesh.parts.items()):
        pos = [tuple(p[i] / scale[i] for i in range(3)) for p in pos]
        fixed = []
        for n in nor:
            m = tuple(n[i] * scale[i] for i in range(3))
            ln = math.sqrt(dot(m, m)) or 1.0
            fixed.append(tuple(x / ln for x in m))
        nor = fixed
        count = len(pos)
        lo = [min(p[i] for p in pos) for i in range(3)]
        hi = [max(p[i] for p in pos) for i in range(3)]
        pa = add(b"".join(struct.pack("<3f", *p) for p in pos), 5126, count, "VEC3", 34962, (lo, hi))
        na = add(b"".join(struct.pack("<3f", *n) for n in nor), 5126, count, "VEC3", 34962)
        ca = add(b"".join(struct.pack("<4f", c[0], c[1], c[2], 1.0) for c in col), 5126, count, "VEC4", 34962)
        idx = add(b"".join(struct.pack("<H" if count < 65536 else "<I", i) for i in range(count)),
                  5123 if count < 65536 else 5125, count, "SCALAR", 34963)
        meshes.append({"name": name, "primitives": [{"attributes": {"POSITION": pa, "NORMAL": na, "COLOR_0": ca},
                                                     "indices": idx, "material": 0}]})
        nodes.append({"name": name, "mesh": len(meshes) - 1})
    doc = {
        "asset": {"version": "2.0", "generator": "tools/art/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob), "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
    tris = sum(len(p[0]) for p in mesh.parts.values()) // 3
    print(f"{os.path.basename(path)}: {len(nodes)} parts, {tris} triangles")


# --- figures -------------------------------------------------------------------------------------
# Sizes in metres are those of the soldier template's parts (Legs 0.4 x 0.9 x 0.26, ...).

def legs():
    m = Mesh()
    c = (0, 0, 0)
    for side in (-1, 1):
        x = side * 0.095
        m.box("Legs", (x, 0.02, 0.0), (0.16, 0.66, 0.2), WHITE, top_scale=(1.1, 1.05))
        m.box("Knees", (x, -0.05, 0.105), (0.12, 0.1, 0.03), shade(WHITE, 0.8))
        m.box("Boots", (x, -0.38, 0.01), (0.17, 0.14, 0.24), (0.22, 0.2, 0.18))
    m.box("Hips", (0, 0.38, 0.0), (0.4, 0.14, 0.24), shade(WHITE, 0.95))
    m.box("Belt", (0, 0.43, 0.0), (0.41, 0.04, 0.25), (0.25, 0.22, 0.17))
    del c
    return m


def torso():
    m = Mesh()
    m.box("Torso", (0, -0.02, 0), (0.46, 0.56, 0.26), WHITE, top_scale=(1.12, 1.0))
    m.box("Vest", (0, 0.0, 0.01), (0.48, 0.42, 0.29), shade(WHITE, 0.72), top_scale=(1.05, 1.0))
    for x in (-0.13, 0.0, 0.13):
        m.box("Pouches", (x, -0.1, 0.15), (0.1, 0.12, 0.04), shade(WHITE, 0.6))
    m.box("Collar", (0, 0.28, 0), (0.22, 0.04, 0.16), shade(WHITE, 0.85))
    m.box("Pack", (0, 0.02, -0.14), (0.3, 0.34, 0.04), shade(WHITE, 0.65))
    return m


def arm():
    m = Mesh()
    m.cylinder("Sleeve", (0, 0.06, 0), 0.065, 0.44, WHITE, segments=8, radius_top=0.07)
    m.box("Pad", (0, 0.24, 0), (0.13, 0.08, 0.13), shade(WHITE, 0.8))
    m.box("Glove", (0, -0.23, 0.0), (0.1, 0.1, 0.11), shade(WHITE, 0.55))
    return m


SKIN = (1.0, 1.0, 1.0)


def head():
    m = Mesh()
    m.sphere("Head", (0, 0.0, 0), 0.13, SKIN, rings=6, segments=12, scale=(0.95, 1.05, 1.0))
    m.box("Nose", (0, -0.005, 0.128), (0.03, 0.05, 0.03), shade(SKIN, 0.92))
    for side in (-1, 1):
        m.box("Ears", (side * 0.125, 0.0, 0), (0.025, 0.05, 0.04), shade(SKIN, 0.9))
        m.box("Eyes", (side * 0.045, 0.03, 0.118), (0.03, 0.015, 0.012), (0.12, 0.1, 0.09))
    m.box("Jaw", (0, -0.07, 0.06), (0.15, 0.05, 0.1), shade(SKIN, 0.95))
    return m


def helmet():
    m = Mesh()
    m.sphere("Helmet", (0, -0.07, 0), 0.17, WHITE, rings=4, segments=12, scale=(1.0, 0.95, 1.05), ymin=0.0)
    m.cylinder("Rim", (0, -0.075, 0.0), 0.175, 0.03, shade(WHITE, 0.8), segments=12)
    m.box("Strap", (0, -0.09, 0.14), (0.08, 0.02, 0.02), shade(WHITE, 0.5))
    return m


def cap():
    m = Mesh()
    m.box("Crown", (0, 0.005, -0.02), (0.28, 0.07, 0.26), WHITE, top_scale=(0.85, 0.85))
    m.box("Peak", (0, -0.03, 0.13), (0.24, 0.015, 0.1), shade(WHITE, 0.8))
    return m


def rifle(length, with_scope):
    m = Mesh()
    dark, mid = (0.16, 0.16, 0.17), (0.3, 0.3, 0.31)
    m.box("Stock", (0, -0.01, -0.3 * length), (0.05, 0.1, 0.2 * length), (0.36, 0.25, 0.15), top_scale=(1, 1))
    m.box("Receiver", (0, 0.0, -0.05 * length), (0.06, 0.08, 0.35 * length), mid)
    m.cylinder("Barrel", (0, 0.01, 0.3 * length), 0.012, 0.4 * length, dark, axis="z", segments=6)
    m.box("Magazine", (0, -0.07, 0.02 * length), (0.035, 0.1, 0.06), dark)
    m.box("Grip", (0, -0.06, -0.14 * length), (0.03, 0.08, 0.04), dark)
    if with_scope:
        m.cylinder("Scope", (0, 0.06, -0.03 * length), 0.018, 0.18 * length, dark, axis="z", segments=8)
    return m


def muzzle_flash():
    m = Mesh()
    # A star of thin quads seen from any side: bright core, warm tips.
    core = (1.0, 0.95, 0.7)
    for i in range(4):
        a = math.pi * i / 4
        d = (math.cos(a) * 0.5, math.sin(a) * 0.5, 0)
        m.box("Flash", (0, 0, 0), (0.9 * abs(math.cos(a)) + 0.08, 0.9 * abs(math.sin(a)) + 0.08, 0.04), core)
        del d
    m.cylinder("Cone", (0, 0, 0.15), 0.22, 0.7, (1.0, 0.7, 0.3), axis="z", segments=8, radius_top=0.02)
    return m


# --- props ---------------------------------------------------------------------------------------

def barrel():
    # The Cylinder primitive: radius 0.5, height 2 along Y.
    m = Mesh()
    m.cylinder("Drum", (0, 0, 0), 0.47, 1.92, WHITE, segments=14)
    for y in (-0.62, 0.0, 0.62):
        m.cylinder("Ribs", (0, y, 0), 0.5, 0.08, shade(WHITE, 0.8), segments=14, caps=False)
    m.cylinder("Lid", (0, 0.97, 0), 0.42, 0.03, shade(WHITE, 0.75), segments=14)
    m.cylinder("Cap", (0.22, 1.0, 0.0), 0.06, 0.05, (0.2, 0.2, 0.2), segments=6)
    return m


def crate():
    m = Mesh()
    m.box("Boards", (0, 0, 0), (0.94, 0.94, 0.94), WHITE)
    e = 0.08
    for x in (-0.5 + e / 2, 0.5 - e / 2):
        for z in (-0.5 + e / 2, 0.5 - e / 2):
            m.box("Frame", (x, 0, z), (e, 1.0, e), shade(WHITE, 0.75))
    for y in (-0.5 + e / 2, 0.5 - e / 2):
        for z in (-0.5 + e / 2, 0.5 - e / 2):
            m.box("Frame", (0, y, z), (1.0, e, e), shade(WHITE, 0.75))
        for x in (-0.5 + e / 2, 0.5 - e / 2):
            m.box("Frame", (x, y, 0), (e, e, 1.0), shade(WHITE, 0.75))
    m.box("Brace", (0, 0, 0.475), (0.12, 0.9, 0.03), shade(WHITE, 0.8))
    m.box("Brace", (0, 0, -0.475), (0.12, 0.9, 0.03), shade(WHITE, 0.8))
    return m


def container(size=(2.4, 2.6, 6.0)):
    m = Mesh()
    sx, sy, sz = size
    m.box("Shell", (0, 0, 0), (sx * 0.97, sy * 0.96, sz * 0.99), WHITE)
    n = int(sz / 0.45)
    for i in range(n):
        z = -sz / 2 + (i + 0.5) * sz / n
        m.box("Ribs", (0, 0, z), (sx, sy * 0.9, 0.06), shade(WHITE, 0.85), faces={"left", "right", "top", "front", "back"})
    m.box("Frame", (0, sy / 2 - 0.05, 0), (sx, 0.1, sz), shade(WHITE, 0.7))
    m.box("Frame", (0, -sy / 2 + 0.05, 0), (sx, 0.1, sz), shade(WHITE, 0.6))
    m.box("Doors", (0, 0, sz / 2 - 0.01), (sx * 0.9, sy * 0.85, 0.04), shade(WHITE, 0.9))
    for x in (-0.3, -0.1, 0.1, 0.3):
        m.box("Bars", (x * sx, 0, sz / 2 + 0.02), (0.04, sy * 0.8, 0.04), shade(WHITE, 0.6))
    return m, size


def electric_box():
    m = Mesh()
    m.box("Cabinet", (0, 0.02, 0), (0.96, 0.96, 0.9), WHITE)
    m.box("Door", (0, 0.04, 0.46), (0.8, 0.8, 0.03), shade(WHITE, 0.9))
    m.box("Sign", (0, 0.25, 0.48), (0.22, 0.2, 0.01), (1.0, 0.85, 0.1))
    m.box("Bolt", (0.02, 0.25, 0.49), (0.05, 0.12, 0.01), (0.1, 0.1, 0.1))
    m.box("Handle", (0.3, 0.0, 0.49), (0.04, 0.14, 0.03), (0.2, 0.2, 0.2))
    m.box("Base", (0, -0.47, 0), (1.0, 0.06, 0.94), shade(WHITE, 0.5))
    for x in (-0.3, 0.0, 0.3):
        m.cylinder("Conduit", (x, 0.56, -0.2), 0.04, 0.14, (0.3, 0.3, 0.3), segments=6)
    return m


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "models")
    os.makedirs(out, exist_ok=True)
    p = lambda n: os.path.join(out, n + ".gltf")
    write_gltf(p("soldier_legs"), legs(), (0.4, 0.9, 0.26))
    write_gltf(p("soldier_torso"), torso(), (0.52, 0.6, 0.3))
    write_gltf(p("soldier_arm"), arm(), (0.14, 0.58, 0.14))
    write_gltf(p("soldier_head"), head(), (0.28, 0.28, 0.28))
    write_gltf(p("soldier_helmet"), helmet(), (0.34, 0.2, 0.36))
    write_gltf(p("soldier_cap"), cap(), (0.3, 0.08, 0.32))
    write_gltf(p("rifle"), rifle(0.75, False), (0.08, 0.12, 0.75))
    write_gltf(p("smg"), rifle(0.5, False), (0.1, 0.14, 0.5))
    write_gltf(p("sniper_rifle"), rifle(1.0, True), (1.0, 1.0, 1.0))
    write_gltf(p("muzzle_flash"), muzzle_flash(), (1.0, 1.0, 1.0))
    write_gltf(p("barrel"), barrel())
    write_gltf(p("crate"), crate())
    cm, size = container()
    write_gltf(p("container"), cm, size)
    write_gltf(p("electric_box"), electric_box())


if __name__ == "__main__":
    main()
