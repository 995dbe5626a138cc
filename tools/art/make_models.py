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
# Part names of the props and vehicles are their materials: (roughness, metallic). One draw each.
MATERIALS = {"paint": (0.75, 0.0), "metal": (0.45, 0.6), "glass": (0.1, 0.0), "rubber": (0.95, 0.0),
             "wood": (0.85, 0.0), "stone": (0.95, 0.0), "cloth": (0.9, 0.0), "leaves": (0.8, 0.0), "light": (0.3, 0.0)}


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

    def beam(self, part, a, b, w, col, h=None):
        """A square bar of width w (and height h) from a to b: struts, braces, leaves."""
        h = w if h is None else h
        d = sub(b, a)
        ln = math.sqrt(dot(d, d))
        if ln < 1e-9:
            return
        f = tuple(x / ln for x in d)
        ref = (0.0, 1.0, 0.0) if abs(f[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = cross(f, ref)
        lu = math.sqrt(dot(u, u))
        u = tuple(x / lu for x in u)
        v = cross(u, f)
        centre = tuple((a[i] + b[i]) / 2 for i in range(3))

        def at(s, t, e):
            base = a if e == 0 else b
            return tuple(base[i] + u[i] * s * w / 2 + v[i] * t * h / 2 for i in range(3))

        c = [at(-1, -1, 0), at(1, -1, 0), at(1, 1, 0), at(-1, 1, 0), at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1)]
        for q, k in (((0, 1, 5, 4), 0.85), ((1, 2, 6, 5), 0.95), ((2, 3, 7, 6), 1.0), ((3, 0, 4, 7), 0.9),
                     ((0, 1, 2, 3), 0.9), ((4, 5, 6, 7), 0.9)):
            self.quad(part, c[q[0]], c[q[1]], c[q[2]], c[q[3]], shade(col, k), centre)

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

    # Figure parts share one material; the props' parts are named after theirs (MATERIALS).
    materials = [{"name": "vertex_colour", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0.0,
                                                                    "roughnessFactor": 0.9}}]
    for name in sorted(mesh.parts):
        if name in MATERIALS and not any(m["name"] == name for m in materials):
            rough, metal = MATERIALS[name]
            materials.append({"name": name, "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": metal,
                                                                     "roughnessFactor": rough}})
    mat_index = {m["name"]: i for i, m in enumerate(materials)}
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
                                                     "indices": idx, "material": mat_index.get(name, 0)}]})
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


# --- vehicles ------------------------------------------------------------------------------------
# Built at the size of the piece they draw (metres, the piece's scale) and divided by it, so each
# broken-off piece keeps its collider. White parts take the renderer's colour (the paint); glass,
# rubber and lights carry their own and the renderer's colour is white where a piece is all of them.

GLASS = (0.22, 0.27, 0.32)
LAMP = (1.0, 0.93, 0.7)
RUBBER = (0.11, 0.11, 0.11)


def car_chassis(size=(2.2, 0.7, 4.4)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -0.06, 0), (sx * 0.96, sy * 0.62, sz * 0.98), WHITE, top_scale=(1.02, 1.0))
    m.box("paint", (0, -sy * 0.42, 0), (sx * 0.82, sy * 0.16, sz * 0.9), shade(WHITE, 0.55))
    for x in (-1, 1):
        for z in (-1, 1):
            m.box("paint", (x * sx * 0.44, sy * 0.12, z * sz * 0.33), (sx * 0.14, sy * 0.22, sz * 0.27), shade(WHITE, 0.8),
                  top_scale=(1.0, 0.8))
        m.box("paint", (x * sx * 0.47, sy * 0.3, -sz * 0.3), (sx * 0.05, sy * 0.3, sz * 0.38), shade(WHITE, 0.9))
        m.box("light", (x * sx * 0.36, sy * 0.05, -sz * 0.495), (sx * 0.12, sy * 0.12, 0.03), (0.7, 0.08, 0.05))
    m.box("paint", (0, sy * 0.3, -sz * 0.49), (sx * 0.9, sy * 0.3, sz * 0.02), shade(WHITE, 0.85))
    m.box("paint", (0, sy * 0.26, -sz * 0.2), (sx * 0.84, 0.04, sz * 0.4), shade(WHITE, 0.6))
    return m, size


def sedan_body(size=(1.8, 0.65, 4.3)):
    # A civilian car's body: bonnet and boot lower than the waist, bumpers, lamps, wheel arches.
    m = Mesh()
    sx, sy, sz = size
    dark = (0.15, 0.15, 0.15)
    m.box("paint", (0, -0.08, 0), (sx * 0.98, sy * 0.7, sz * 0.96), WHITE, top_scale=(0.97, 0.97))
    m.box("paint", (0, sy * 0.32, -sz * 0.02), (sx * 0.96, sy * 0.18, sz * 0.6), shade(WHITE, 0.95))
    for z in (-1, 1):
        m.box("metal", (0, -sy * 0.25, z * sz * 0.49), (sx, sy * 0.25, 0.08), dark)
        for x in (-1, 1):
            col = LAMP if z > 0 else (0.75, 0.08, 0.05)
            m.box("light", (x * sx * 0.36, sy * 0.08, z * sz * 0.485), (sx * 0.18, sy * 0.14, 0.04), col)
            m.box("paint", (x * sx * 0.46, -sy * 0.2, z * sz * 0.31), (sx * 0.1, sy * 0.5, sz * 0.2), dark)
    for x in (-1, 1):
        m.box("paint", (x * sx * 0.495, 0.0, 0), (0.02, 0.03, sz * 0.8), shade(WHITE, 0.7))
    m.box("metal", (0, -sy * 0.05, sz * 0.5), (sx * 0.4, sy * 0.16, 0.03), dark)
    return m, size


def car_cabin(size=(1.9, 0.65, 1.9)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -sy * 0.3, 0), (sx, sy * 0.4, sz), WHITE)
    m.box("glass", (0, sy * 0.08, 0.02), (sx * 0.96, sy * 0.36, sz * 0.94), GLASS, top_scale=(0.9, 0.82))
    m.box("paint", (0, sy * 0.36, -0.02), (sx * 0.88, sy * 0.2, sz * 0.8), shade(WHITE, 0.95), top_scale=(0.97, 0.95))
    for x in (-1, 1):
        for z in (-1, 1):
            m.beam("paint", (x * sx * 0.47, -sy * 0.1, z * sz * 0.46), (x * sx * 0.43, sy * 0.3, z * sz * 0.38), 0.07,
                   shade(WHITE, 0.9))
        m.box("paint", (x * sx * 0.5, -sy * 0.25, 0.1), (0.02, 0.05, 0.2), shade(WHITE, 0.5))
    return m, size


def car_hood(size=(2.0, 0.12, 1.6)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -sy * 0.15, 0), (sx * 0.98, sy * 0.7, sz), WHITE, top_scale=(0.97, 0.96))
    m.box("paint", (0, sy * 0.3, -sz * 0.05), (sx * 0.4, sy * 0.3, sz * 0.8), shade(WHITE, 0.92), top_scale=(0.8, 0.95))
    for x in (-0.12, 0.0, 0.12):
        m.box("paint", (x, sy * 0.32, sz * 0.3), (0.05, sy * 0.2, sz * 0.15), shade(WHITE, 0.6))
    return m, size


def car_bumper(size=(2.2, 0.3, 0.2)):
    m = Mesh()
    sx, sy, sz = size
    dark = (0.17, 0.17, 0.17)
    m.box("metal", (0, -sy * 0.2, 0), (sx, sy * 0.5, sz * 0.9), dark)
    m.box("metal", (0, sy * 0.22, -sz * 0.2), (sx * 0.6, sy * 0.5, sz * 0.5), (0.1, 0.1, 0.1))
    for x in (-0.25, -0.12, 0.0, 0.12, 0.25):
        m.box("metal", (x, sy * 0.22, sz * 0.08), (0.03, sy * 0.5, sz * 0.2), (0.3, 0.3, 0.3))
    for x in (-1, 1):
        m.box("light", (x * sx * 0.38, sy * 0.25, sz * 0.1), (sx * 0.13, sy * 0.38, sz * 0.4), LAMP)
        m.beam("metal", (x * sx * 0.2, -sy * 0.4, sz * 0.45), (x * sx * 0.2, sy * 0.45, sz * 0.45), 0.05, (0.25, 0.25, 0.25))
    return m, size


# Cylinder pieces take the piece's scale: radius scale.x / 2, height 2 * scale.y, along Y.

def wheel(size=(0.9, 0.15, 0.9)):
    # On its side: the tyre's axis is the piece's Y.
    m = Mesh()
    r, w = size[0] / 2, size[1] * 2
    m.cylinder("rubber", (0, 0, 0), r * 0.97, w * 0.92, RUBBER, segments=16)
    for i in range(12):
        a = 2 * math.pi * i / 12
        p = (math.cos(a) * r * 0.97, 0, math.sin(a) * r * 0.97)
        m.box("rubber", p, (r * 0.16, w * 0.9, r * 0.16), (0.07, 0.07, 0.07))
    m.cylinder("metal", (0, 0, 0), r * 0.55, w * 1.0, (0.42, 0.43, 0.36), segments=10)
    m.cylinder("metal", (0, 0, 0), r * 0.18, w * 1.1, (0.25, 0.25, 0.24), segments=8)
    return m, size


def gun_mount(size=(0.6, 0.2, 0.6)):
    # Radius 0.3, height 0.4.
    m = Mesh()
    m.cylinder("metal", (0, -0.05, 0), 0.3, 0.3, WHITE, segments=12)
    m.cylinder("metal", (0, 0.14, 0), 0.22, 0.1, shade(WHITE, 0.8), segments=12)
    m.box("metal", (0, 0.24, 0.24), (0.62, 0.4, 0.04), shade(WHITE, 0.9), top_scale=(0.8, 1.0))
    m.box("metal", (0, 0.2, 0.0), (0.12, 0.14, 0.3), shade(WHITE, 0.6))
    return m, size


def gun_tube(size=(0.14, 0.6, 0.14)):
    # The muzzle at +Y.
    m = Mesh()
    r, h = size[0] / 2, size[1] * 2
    dark, mid = (0.12, 0.12, 0.12), (0.22, 0.22, 0.22)
    m.cylinder("metal", (0, 0.05 * h, 0), r * 0.45, h * 0.9, dark, segments=8)
    m.cylinder("metal", (0, -0.28 * h, 0), r * 0.95, h * 0.42, mid, segments=10)
    m.cylinder("metal", (0, 0.46 * h, 0), r * 0.7, h * 0.08, dark, segments=8)
    m.box("metal", (0, -0.3 * h, r * 0.9), (r * 0.5, h * 0.3, r * 0.5), dark)
    return m, size


def boat_hull(size=(2.4, 0.8, 6.0)):
    m = Mesh()
    sx, sy, sz = size
    # A V hull: narrow keel, the deck edge at full width, a rising sheer towards the bow.
    m.box("paint", (0, -sy * 0.08, 0), (sx * 0.45, sy * 0.84, sz * 0.98), WHITE, top_scale=(2.2, 1.0))
    m.box("paint", (0, sy * 0.3, 0), (sx * 1.0, sy * 0.12, sz * 0.99), (0.16, 0.25, 0.42))
    m.box("paint", (0, sy * 0.43, 0), (sx * 1.02, sy * 0.08, sz), shade(WHITE, 0.85))
    m.box("wood", (0, sy * 0.4, -sz * 0.05), (sx * 0.9, sy * 0.08, sz * 0.85), (0.62, 0.56, 0.46))
    for x in (-1, 1):
        m.box("rubber", (x * sx * 0.5, sy * 0.2, sz * 0.1), (0.06, sy * 0.16, sz * 0.5), RUBBER)
    m.box("metal", (0, -sy * 0.15, -sz * 0.5), (sx * 0.3, sy * 0.5, 0.3), (0.2, 0.2, 0.22))
    return m, size


def boat_bow(size=(1.6, 0.7, 1.0)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -sy * 0.08, 0), (sx * 0.5, sy * 0.84, sz * 0.5), WHITE, top_scale=(2.0, 2.0))
    m.box("paint", (0, sy * 0.3, 0), (sx * 0.98, sy * 0.12, sz * 0.98), (0.16, 0.25, 0.42))
    m.box("paint", (0, sy * 0.43, 0), (sx, sy * 0.08, sz), shade(WHITE, 0.85))
    return m, size


def boat_cockpit(size=(1.6, 0.7, 1.4)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -sy * 0.2, 0), (sx, sy * 0.6, sz), WHITE, top_scale=(0.96, 0.9))
    m.box("glass", (0, sy * 0.3, sz * 0.3), (sx * 0.9, sy * 0.4, sz * 0.12), GLASS, top_scale=(0.95, 0.5))
    for x in (-1, 1):
        m.beam("metal", (x * sx * 0.46, sy * 0.1, -sz * 0.4), (x * sx * 0.46, sy * 0.5, -sz * 0.4), 0.05, (0.7, 0.7, 0.7))
        m.beam("metal", (x * sx * 0.46, sy * 0.5, -sz * 0.4), (x * sx * 0.46, sy * 0.5, sz * 0.36), 0.05, (0.7, 0.7, 0.7))
    m.box("metal", (0, sy * 0.05, sz * 0.1), (0.3, 0.12, 0.2), (0.1, 0.1, 0.1))
    return m, size


def gunner(size=(0.5, 1.2, 0.5)):
    # The boat's gunner: a Capsule piece, half hidden by the cockpit.
    m = Mesh()
    olive, skin = (0.3, 0.36, 0.2), (0.78, 0.6, 0.46)
    m.box("cloth", (0, -0.45, 0), (0.36, 0.9, 0.24), shade(olive, 0.8))  # down to the deck
    m.box("cloth", (0, 0.1, 0), (0.44, 0.46, 0.26), olive, top_scale=(1.1, 1.0))
    m.box("cloth", (0, 0.12, 0.02), (0.46, 0.34, 0.29), shade(olive, 0.7))
    m.sphere("cloth", (0, 0.44, 0), 0.12, skin, rings=5, segments=10)
    m.sphere("cloth", (0, 0.47, 0), 0.15, shade(olive, 0.75), rings=3, segments=10, ymin=0.0)
    for x in (-1, 1):
        m.beam("cloth", (x * 0.24, 0.28, 0), (x * 0.12, 0.2, 0.26), 0.11, olive)
    return m, size


def heli_cabin(size=(2.4, 2.2, 4.0)):
    m = Mesh()
    sx, sy, sz = size
    m.sphere("paint", (0, -0.05, 0), 1.0, WHITE, rings=7, segments=14, scale=(sx * 0.5, sy * 0.48, sz * 0.52))
    m.box("paint", (0, sy * 0.47, -0.2), (sx * 0.5, sy * 0.2, sz * 0.5), shade(WHITE, 0.85), top_scale=(0.8, 0.85))
    for x in (-1, 1):
        m.cylinder("metal", (x * sx * 0.16, sy * 0.47, -sz * 0.28), 0.14, 0.4, (0.15, 0.15, 0.15), axis="z", segments=8)
        m.box("glass", (x * sx * 0.47, sy * 0.1, sz * 0.14), (0.14, sy * 0.22, sz * 0.26), GLASS)
        m.box("paint", (x * sx * 0.6, -sy * 0.27, sz * 0.25), (sx * 0.35, 0.1, 0.9), shade(WHITE, 0.8))
    m.cylinder("metal", (0, sy * 0.6, 0), 0.12, 0.3, (0.15, 0.15, 0.15), segments=8)
    return m, size


def heli_nose(size=(1.8, 1.4, 1.2)):
    m = Mesh()
    sx, sy, sz = size
    m.sphere("paint", (0, -sy * 0.05, -sz * 0.1), 1.0, WHITE, rings=6, segments=12, scale=(sx * 0.48, sy * 0.42, sz * 0.6))
    m.sphere("glass", (0, sy * 0.12, sz * 0.02), 1.0, GLASS, rings=4, segments=12, scale=(sx * 0.42, sy * 0.34, sz * 0.48),
             ymin=-0.1)
    m.beam("paint", (0, sy * 0.45, -sz * 0.1), (0, sy * 0.12, sz * 0.5), 0.06, shade(WHITE, 0.8))
    m.sphere("metal", (0, -sy * 0.42, sz * 0.28), 0.16, (0.15, 0.15, 0.16), rings=4, segments=8)
    return m, size


def heli_boom(size=(0.6, 0.6, 4.0)):
    m = Mesh()
    sx, sy, sz = size
    m.cylinder("paint", (0, 0, 0), sx * 0.22, sz, WHITE, axis="z", segments=10, radius_top=sx * 0.5)
    m.box("paint", (0, sy * 0.9, -sz * 0.45), (0.08, sy * 1.6, sz * 0.18), shade(WHITE, 0.85), top_scale=(1.0, 0.6))
    m.box("paint", (0, sy * 0.05, -sz * 0.35), (sx * 2.8, 0.06, sz * 0.1), shade(WHITE, 0.9))
    return m, size


def heli_skid(size=(0.15, 0.15, 3.6)):
    m = Mesh()
    sx, sy, sz = size
    dark = (0.14, 0.14, 0.14)
    m.beam("metal", (0, 0, -sz * 0.46), (0, 0, sz * 0.38), sx * 0.8, dark)
    m.beam("metal", (0, 0, sz * 0.38), (0, sy * 1.6, sz * 0.5), sx * 0.8, dark)
    for z in (-0.28, 0.28):
        m.beam("metal", (0, 0, z * sz), (0, 0.42, z * sz), 0.07, dark)
    return m, size


def gun_pod(size=(0.6, 0.8, 0.6)):
    # Rocket tubes opening at +Y.
    m = Mesh()
    r, h = size[0] / 2, size[1] * 2
    m.cylinder("metal", (0, 0, 0), r * 0.95, h * 0.96, WHITE, segments=12)
    for y in (-0.38, 0.38):
        m.cylinder("metal", (0, y * h, 0), r, h * 0.06, shade(WHITE, 0.7), segments=12, caps=False)
    for i in range(6):
        a = 2 * math.pi * i / 6
        m.cylinder("metal", (math.cos(a) * r * 0.55, h * 0.485, math.sin(a) * r * 0.55), r * 0.2, h * 0.02, (0.05, 0.05, 0.05), segments=6)
    m.cylinder("metal", (0, h * 0.485, 0), r * 0.2, h * 0.02, (0.05, 0.05, 0.05), segments=6)
    return m, size


def rotor_hub():
    # Drawn at the rotor's centre: the mast and the blade grips (metres, unscaled).
    m = Mesh()
    dark = (0.12, 0.12, 0.13)
    m.cylinder("metal", (0, -0.2, 0), 0.14, 0.45, dark, segments=8)
    m.cylinder("metal", (0, 0.02, 0), 0.3, 0.12, (0.2, 0.2, 0.2), segments=10)
    m.sphere("metal", (0, 0.1, 0), 0.16, dark, rings=3, segments=8, ymin=0.0)
    return m


def truck_chassis(size=(2.4, 0.8, 6.5)):
    m = Mesh()
    sx, sy, sz = size
    dark = (0.2, 0.2, 0.2)
    for x in (-1, 1):
        m.box("metal", (x * sx * 0.3, -sy * 0.1, 0), (0.18, sy * 0.4, sz * 0.98), dark)
        m.cylinder("metal", (x * sx * 0.38, -sy * 0.12, -sz * 0.05), 0.26, 1.2, (0.55, 0.56, 0.55), axis="z", segments=10)
        m.box("paint", (x * sx * 0.44, sy * 0.25, sz * 0.38), (sx * 0.12, sy * 0.3, sz * 0.16), WHITE, top_scale=(1.0, 0.7))
        m.box("paint", (x * sx * 0.44, sy * 0.25, -sz * 0.38), (sx * 0.12, sy * 0.3, sz * 0.16), WHITE, top_scale=(1.0, 0.7))
        m.box("rubber", (x * sx * 0.44, -sy * 0.2, -sz * 0.47), (sx * 0.1, sy * 0.5, 0.03), RUBBER)
        m.box("light", (x * sx * 0.4, sy * 0.05, -sz * 0.5), (0.16, 0.1, 0.03), (0.7, 0.08, 0.05))
    m.box("paint", (0, sy * 0.3, 0), (sx, sy * 0.2, sz * 0.96), WHITE)
    m.box("metal", (0, -sy * 0.05, sz * 0.49), (sx, sy * 0.35, 0.12), dark)
    return m, size


def truck_cab(size=(2.4, 1.2, 1.8)):
    m = Mesh()
    sx, sy, sz = size
    m.box("paint", (0, -sy * 0.2, 0), (sx, sy * 0.6, sz), WHITE)
    m.box("paint", (0, sy * 0.3, -sz * 0.05), (sx * 0.98, sy * 0.4, sz * 0.9), WHITE, top_scale=(0.98, 0.92))
    m.box("glass", (0, sy * 0.28, sz * 0.41), (sx * 0.86, sy * 0.32, 0.04), GLASS)
    for x in (-1, 1):
        m.box("glass", (x * sx * 0.492, sy * 0.28, sz * 0.1), (0.03, sy * 0.3, sz * 0.4), GLASS)
        m.box("light", (x * sx * 0.38, -sy * 0.3, sz * 0.5), (0.28, 0.16, 0.03), LAMP)
        m.box("metal", (x * sx * 0.53, sy * 0.2, sz * 0.38), (0.06, 0.22, 0.04), (0.15, 0.15, 0.15))
    m.box("metal", (0, -sy * 0.3, sz * 0.5), (sx * 0.44, sy * 0.28, 0.04), (0.15, 0.15, 0.15))
    m.box("paint", (0, -sy * 0.12, sz * 0.5), (sx * 0.9, 0.04, 0.03), shade(WHITE, 0.6))
    return m, size


def truck_cargo(size=(2.4, 1.3, 4.1)):
    m = Mesh()
    sx, sy, sz = size
    m.box("cloth", (0, -sy * 0.1, 0), (sx * 0.98, sy * 0.8, sz * 0.98), WHITE)
    # The canvas bows: a half cylinder along the bed, with darker hoops.
    m.cylinder("cloth", (0, sy * 0.3, 0), sx * 0.49, sz * 0.98, shade(WHITE, 0.95), axis="z", segments=12)
    for i in range(5):
        z = -sz * 0.4 + i * sz * 0.2
        m.cylinder("cloth", (0, sy * 0.3, z), sx * 0.5, 0.08, shade(WHITE, 0.7), axis="z", segments=12, caps=False)
    m.box("wood", (0, -sy * 0.45, 0), (sx, sy * 0.12, sz), (0.45, 0.38, 0.28))
    return m, size


# --- buildings and props -------------------------------------------------------------------------
# These stretch with the object (buildings come in all sizes), so they are drawn in the unit box
# and their details are proportions of it.

def building_walls():
    m = Mesh()
    m.box("stone", (0, 0, 0), (1.0, 1.0, 1.0), WHITE)
    m.box("stone", (0, -0.47, 0), (1.012, 0.06, 1.012), shade(WHITE, 0.72))
    m.box("stone", (0, 0.48, 0), (1.014, 0.04, 1.014), shade(WHITE, 0.85))
    m.box("stone", (0, 0.44, 0), (1.006, 0.015, 1.006), shade(WHITE, 0.75))
    for x in (-1, 1):
        for z in (-1, 1):
            m.box("stone", (x * 0.49, 0.0, z * 0.49), (0.035, 1.0, 0.035), shade(WHITE, 0.9))
    for y in (-0.08, 0.28):
        m.box("stone", (0, y, 0), (1.005, 0.012, 1.005), shade(WHITE, 0.88))
    return m


def building_roof():
    # The roof slab (a thin box over the walls): a parapet round it and a hut for the stairs.
    m = Mesh()
    m.box("stone", (0, 0, 0), (1.0, 1.0, 1.0), shade(WHITE, 0.9))
    for x in (-1, 1):
        m.box("stone", (x * 0.495, 0.9, 0), (0.01, 1.8, 1.0), WHITE)
        m.box("stone", (0, 0.9, x * 0.495), (1.0, 1.8, 0.01), WHITE)
    m.box("metal", (-0.25, 1.5, 0.3), (0.06, 3.0, 0.05), (0.55, 0.56, 0.58))
    m.box("metal", (-0.15, 1.5, 0.32), (0.04, 3.0, 0.04), (0.55, 0.56, 0.58))
    return m


def window_strip(along="x", panes=8):
    # A band of windows: dark glass with a pale reflection above, frames and mullions, a sill.
    m = Mesh()
    frame, sill = (0.82, 0.82, 0.8), (0.7, 0.7, 0.68)

    def b(cx, cy, sx, sy, sz, col, part, cz=0.0):
        if along == "x":
            m.box(part, (cx, cy, cz), (sx, sy, sz), col)
        else:
            m.box(part, (cz, cy, cx), (sz, sy, sx), col)

    b(0, -0.15, 1.0, 0.7, 0.6, (0.12, 0.15, 0.2), "glass")
    b(0, 0.3, 1.0, 0.3, 0.6, (0.36, 0.42, 0.5), "glass")
    b(0, 0.46, 1.0, 0.08, 1.4, frame, "paint")
    b(0, -0.5, 1.04, 0.1, 2.4, sill, "paint")
    for i in range(panes + 1):
        x = -0.5 + i / panes
        b(x, 0, 0.012, 1.0, 1.3, frame, "paint")
        if i < panes:
            b(x + 0.5 / panes, 0.12, 0.006, 0.9, 1.0, frame, "paint")
    return m


def door():
    m = Mesh()
    m.box("wood", (0, -0.02, 0), (0.86, 0.96, 1.0), WHITE)
    m.box("paint", (0, 0.47, 0), (1.0, 0.06, 2.0), (0.8, 0.8, 0.78))
    for x in (-1, 1):
        m.box("paint", (x * 0.47, 0, 0), (0.06, 1.0, 2.0), (0.8, 0.8, 0.78))
    for y in (-0.25, 0.2):
        m.box("wood", (0, y, 0), (0.66, 0.32, 1.6), shade(WHITE, 0.78))
    m.box("metal", (0.3, -0.02, 0), (0.06, 0.04, 3.0), (0.8, 0.7, 0.3))
    return m


def wall():
    # A long yard wall: a capping course, a plinth and piers along it.
    m = Mesh()
    m.box("stone", (0, -0.02, 0), (1.0, 0.96, 1.0), WHITE)
    m.box("stone", (0, 0.48, 0), (1.0, 0.05, 1.2), shade(WHITE, 1.08))
    m.box("stone", (0, -0.46, 0), (1.0, 0.08, 1.1), shade(WHITE, 0.78))
    for i in range(9):
        x = -0.5 + 0.01 + i * 0.98 / 8
        m.box("stone", (x, 0, 0), (0.018, 1.0, 1.25), shade(WHITE, 0.92))
    for y in (-0.2, 0.1):
        m.box("stone", (0, y, 0), (1.0, 0.01, 1.02), shade(WHITE, 0.85))
    return m


def sandbags(per_row=10, rows=3):
    m = Mesh()
    h = 1.0 / rows
    for r in range(rows):
        n = per_row - (r % 2)
        w = 1.0 / per_row
        x0 = -0.5 + w / 2 + (r % 2) * w / 2
        for i in range(n):
            x = x0 + i * w
            k = 0.88 + 0.12 * ((i * 7 + r * 3) % 5) / 4
            y = -0.5 + h * (r + 0.5)
            m.box("cloth", (x, y - h * 0.18, 0), (w * 0.98, h * 0.5, 0.96), shade(WHITE, k), top_scale=(1.0, 1.0))
            m.box("cloth", (x, y + h * 0.2, 0), (w * 0.98, h * 0.3, 0.96), shade(WHITE, k * 0.95), top_scale=(0.82, 0.7))
    return m


def _noise(p, seed):
    x, y, z = p
    v = math.sin(x * 12.9898 + y * 78.233 + z * 37.719 + seed * 3.7) * 43758.5453
    return v - math.floor(v)


def rock(seed=1):
    # A boulder filling most of its (box) collider: a subdivided octahedron pushed towards the
    # box's corners and roughened, flat below.
    m = Mesh()
    tris = []
    top, bot = (0, 1, 0), (0, -1, 0)
    ring = [(1, 0, 0), (0, 0, 1), (-1, 0, 0), (0, 0, -1)]
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        tris.append((top, a, b))
        tris.append((bot, b, a))

    def norm(v):
        ln = math.sqrt(dot(v, v))
        return tuple(x / ln for x in v)

    for _ in range(3):
        out = []
        for a, b, c in tris:
            ab, bc, ca = (norm(tuple((a[i] + b[i]) / 2 for i in range(3))), norm(tuple((b[i] + c[i]) / 2 for i in range(3))),
                          norm(tuple((c[i] + a[i]) / 2 for i in range(3))))
            out += [(a, ab, ca), (ab, b, bc), (ca, bc, c), (ab, bc, ca)]
        tris = out

    def place(v):
        cube = max(abs(x) for x in v)
        k = 0.88 + 0.12 * _noise(tuple(round(x, 4) for x in v), seed)
        p = tuple(0.5 * (0.35 * v[i] + 0.65 * v[i] / cube) * k for i in range(3))
        return (p[0], max(p[1], -0.5), p[2])

    for a, b, c in tris:
        pa, pb, pc = place(a), place(b), place(c)
        up = (a[1] + b[1] + c[1]) / 3
        col = shade(WHITE, 0.82 + 0.18 * _noise(pa, seed + 1) + 0.08 * up)
        m._tri("stone", pa, pb, pc, col, (0, 0, 0))
    return m


def lattice(size, axis="y", bay=0.8):
    # A steel lattice (crane legs, mast and boom) at its size in metres: four chords and zig-zag
    # braces on each face, all inside the collider's box.
    m = Mesh()
    length = size[1] if axis == "y" else size[2]
    w = size[0]
    chord, member = min(0.09, w * 0.16), min(0.05, w * 0.1)
    bays = max(2, round(length / bay))

    def P(s, a, b):
        # s along the axis, a and b across it.
        return (a, s, b) if axis == "y" else (a, b, s)

    h = w / 2 - chord / 2
    corners = [(-h, -h), (h, -h), (h, h), (-h, h)]
    half = length / 2 - member / 2
    for a, b in corners:
        m.beam("metal", P(-length / 2, a, b), P(length / 2, a, b), chord, WHITE)
    for f in range(4):
        (a0, b0), (a1, b1) = corners[f], corners[(f + 1) % 4]
        for i in range(bays):
            s0, s1 = -half + i * 2 * half / bays, -half + (i + 1) * 2 * half / bays
            p, q = ((a0, b0), (a1, b1)) if i % 2 == 0 else ((a1, b1), (a0, b0))
            m.beam("metal", P(s0, *p), P(s1, *q), member, shade(WHITE, 0.9))
            m.beam("metal", P(s0, a0, b0), P(s0, a1, b1), member, shade(WHITE, 0.85))
        m.beam("metal", P(half, a0, b0), P(half, a1, b1), member, shade(WHITE, 0.85))
    return m, size


def steel_beam():
    # An I-section leg with a foot plate (tower legs).
    m = Mesh()
    m.box("metal", (0, 0, 0), (0.35, 1.0, 1.0), WHITE)
    m.box("metal", (0, 0, 0), (1.0, 1.0, 0.25), shade(WHITE, 0.9))
    m.box("metal", (0, -0.49, 0), (1.6, 0.02, 1.6), shade(WHITE, 0.7))
    m.box("metal", (0, 0.49, 0), (1.3, 0.02, 1.3), shade(WHITE, 0.8))
    return m


def tower_bracing():
    # Cross braces between the four legs of a watchtower (the tower's unit box, legs at +-0.45).
    m = Mesh()
    col = (0.3, 0.36, 0.42)
    h = 0.45
    levels = (0.02, 0.33, 0.64, 0.95)
    sides = [((-h, -h), (h, -h)), ((h, -h), (h, h)), ((h, h), (-h, h)), ((-h, h), (-h, -h))]
    for (x0, z0), (x1, z1) in sides:
        for j in range(3):
            y0, y1 = levels[j], levels[j + 1]
            m.beam("metal", (x0, y0, z0), (x1, y1, z1), 0.018, col)
            m.beam("metal", (x1, y0, z1), (x0, y1, z0), 0.018, col)
        for y in levels[1:3]:
            m.beam("metal", (x0, y, z0), (x1, y, z1), 0.022, col)
    return m


def deck():
    # The tower's deck: planks over a steel rim.
    m = Mesh()
    plank = (0.5, 0.43, 0.33)
    m.box("wood", (0, 0.1, 0), (0.98, 0.8, 0.98), shade(plank, 0.8))
    for i in range(8):
        x = -0.49 + (i + 0.5) * 0.98 / 8
        m.box("wood", (x, 0.52, 0), (0.98 / 8 * 0.92, 0.06, 0.98), shade(plank, 0.9 + 0.1 * (i % 3) / 2))
    m.box("metal", (0, -0.3, 0), (1.0, 0.4, 1.0), (0.3, 0.35, 0.4))
    return m


def lamp_pole(size=(0.15, 3.0, 0.15)):
    # Height 6; the arm reaches out along +X to the head.
    m = Mesh()
    col = WHITE
    m.cylinder("metal", (0, 0, 0), 0.085, 5.9, col, segments=8, radius_top=0.05)
    m.cylinder("metal", (0, -2.85, 0), 0.16, 0.3, shade(col, 0.8), segments=8, radius_top=0.12)
    m.box("metal", (0, -2.97, 0), (0.4, 0.06, 0.4), shade(col, 0.7))
    m.beam("metal", (0, 2.75, 0), (0.32, 3.0, 0), 0.05, col)
    m.beam("metal", (0, 2.4, 0), (0.2, 2.85, 0), 0.035, shade(col, 0.9))
    return m, size


def lamp_head(size=(0.9, 0.15, 0.3)):
    m = Mesh()
    sx, sy, sz = size
    m.box("metal", (0, sy * 0.1, 0), (sx, sy * 0.8, sz), (0.17, 0.17, 0.17), top_scale=(0.92, 0.7))
    m.box("light", (sx * 0.1, -sy * 0.35, 0), (sx * 0.6, sy * 0.2, sz * 0.75), LAMP)
    return m, size


def pipe():
    # A pipe run along its Y: flanges at the joints, feet beneath (it lies on its side).
    m = Mesh()
    m.cylinder("metal", (0, 0, 0), 0.46, 2.0, WHITE, segments=14)
    for i in range(7):
        y = -1.0 + 0.02 + i * 0.96 / 3
        m.cylinder("metal", (0, y, 0), 0.52, 0.04, shade(WHITE, 0.8), segments=14)
    for i in range(3):
        y = -0.66 + i * 0.66
        m.box("metal", (-0.42, y, 0), (0.25, 0.06, 0.6), (0.3, 0.3, 0.3))
    return m


def tank_body():
    # A storage tank (a Cylinder piece): welded courses, a stair up the front, a darker foot.
    m = Mesh()
    m.cylinder("metal", (0, 0, 0), 0.5, 2.0, WHITE, segments=20, caps=False)
    for y in (-0.5, 0.0, 0.5):
        m.cylinder("metal", (0, y, 0), 0.503, 0.015, shade(WHITE, 0.86), segments=20, caps=False)
    m.cylinder("metal", (0, -0.96, 0), 0.51, 0.08, shade(WHITE, 0.62), segments=20, caps=False)
    m.cylinder("metal", (0, 0.97, 0), 0.508, 0.06, shade(WHITE, 0.8), segments=20, caps=False)
    dark = (0.28, 0.28, 0.3)
    for k in range(12):
        a0 = -math.pi / 2 - 0.2 + k * 0.12
        a1 = a0 + 0.12
        y0, y1 = -1.0 + k * 2.0 / 12, -1.0 + (k + 1) * 2.0 / 12
        m.beam("metal", (0.53 * math.cos(a0), y0, 0.53 * math.sin(a0)), (0.53 * math.cos(a1), y1, 0.53 * math.sin(a1)), 0.02,
               dark)
    m.box("metal", (0.1, 0.5, -0.53), (0.08, 0.12, 0.02), (0.9, 0.75, 0.1))
    return m


def tank_cap():
    m = Mesh()
    m.cylinder("metal", (0, 0, 0), 0.5, 2.0, WHITE, segments=20)
    m.sphere("metal", (0, 1.0, 0), 0.5, shade(WHITE, 0.95), rings=3, segments=20, scale=(1.0, 6.0, 1.0), ymin=0.0)
    m.cylinder("metal", (0, 4.2, 0), 0.06, 2.4, shade(WHITE, 0.6), segments=8)
    # A hand rail round the roof's edge.
    for i in range(16):
        a = 2 * math.pi * i / 16
        m.box("metal", (0.49 * math.cos(a), 3.5, 0.49 * math.sin(a)), (0.008, 5.0, 0.008), (0.3, 0.3, 0.3))
    m.cylinder("metal", (0, 6.0, 0), 0.495, 0.8, (0.3, 0.3, 0.3), segments=16, radius_top=0.495, caps=False)
    m.cylinder("metal", (0, 6.0, 0), 0.485, 0.8, (0.3, 0.3, 0.3), segments=16, radius_top=0.485, caps=False)
    return m


def tree_trunk():
    # A Cylinder piece: a tapering trunk with a root flare and two bough stubs.
    m = Mesh()
    bark = WHITE
    m.cylinder("wood", (0, 0, 0), 0.45, 2.0, bark, segments=9, radius_top=0.3)
    m.cylinder("wood", (0, -0.85, 0), 0.68, 0.3, shade(bark, 0.85), segments=9, radius_top=0.45)
    m.beam("wood", (0, 0.5, 0), (0.9, 0.95, 0.2), 0.18, shade(bark, 0.92))
    m.beam("wood", (0, 0.7, 0), (-0.7, 1.0, -0.5), 0.15, shade(bark, 0.92))
    return m


def tree_crown():
    # A Sphere piece: clumps of leaves inside its unit sphere.
    m = Mesh()
    clumps = [((0, 0.02, 0), 0.4), ((0.2, 0.16, 0.1), 0.26), ((-0.18, 0.12, -0.12), 0.27), ((0.05, -0.15, -0.2), 0.26),
              ((-0.1, -0.1, 0.22), 0.25), ((0.22, -0.12, -0.05), 0.22), ((0.0, 0.28, -0.02), 0.2)]
    for i, (c, r) in enumerate(clumps):
        m.sphere("leaves", c, r, shade(WHITE, 0.82 + 0.06 * (i % 4)), rings=4, segments=7)
    return m


def palm_trunk():
    # A Cylinder piece: a ringed trunk of stacked, slightly flared segments.
    m = Mesh()
    n = 9
    for i in range(n):
        y0 = -1.0 + i * 2.0 / n
        m.cylinder("wood", (0.04 * math.sin(i * 0.7), y0 + 1.0 / n, 0), 0.34 - 0.012 * i, 2.0 / n, shade(WHITE, 0.9 + 0.1 * (i % 2)),
                   segments=8, radius_top=0.42 - 0.012 * i, caps=False)
    m.cylinder("wood", (0, -0.97, 0), 0.55, 0.06, shade(WHITE, 0.8), segments=8)
    return m


def palm_fronds(count=9):
    # A flattened Sphere piece: drooping leaves from the crown, each a bent blade.
    m = Mesh()
    for i in range(count):
        a = 2 * math.pi * i / count + 0.2 * (i % 2)
        d = (math.cos(a), math.sin(a))
        pts = [(0.0, 0.35), (0.22, 0.5), (0.4, 0.1), (0.5, -0.45)]
        col = shade(WHITE, 0.8 + 0.2 * ((i * 5) % 3) / 2)
        for j in range(3):
            (r0, y0), (r1, y1) = pts[j], pts[j + 1]
            w0 = 0.02 + 0.06 * (1 - abs(j - 1) * 0.4)
            m.beam("leaves", (d[0] * r0, y0, d[1] * r0), (d[0] * r1, y1, d[1] * r1), w0 * 1.6, col, h=0.04)
    m.sphere("wood", (0, 0.25, 0), 0.08, (0.55, 0.45, 0.3), rings=3, segments=8)
    return m


def bollard():
    m = Mesh()
    m.cylinder("metal", (0, -0.1, 0), 0.42, 1.8, WHITE, segments=10)
    m.cylinder("metal", (0, 0.85, 0), 0.5, 0.3, shade(WHITE, 0.9), segments=10)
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
    for name, (mesh, scale) in {"car_chassis": car_chassis(), "car_cabin": car_cabin(), "car_hood": car_hood(), "sedan_body": sedan_body(),
                                "car_bumper": car_bumper(), "wheel": wheel(), "gun_mount": gun_mount(), "gun_tube": gun_tube(),
                                "boat_hull": boat_hull(), "boat_bow": boat_bow(), "boat_cockpit": boat_cockpit(),
                                "boat_gunner": gunner(), "heli_cabin": heli_cabin(), "heli_nose": heli_nose(),
                                "heli_boom": heli_boom(), "heli_skid": heli_skid(), "gun_pod": gun_pod(),
                                "truck_chassis": truck_chassis(), "truck_cab": truck_cab(), "truck_cargo": truck_cargo(),
                                "lamp_pole": lamp_pole(), "lamp_head": lamp_head(),
                                "lattice_leg": lattice((0.35, 9.0, 0.35)), "lattice_mast": lattice((0.6, 4.0, 0.6)),
                                "lattice_boom": lattice((0.8, 0.8, 26.0), "z", bay=1.2)}.items():
        write_gltf(p(name), mesh, scale)
    for name, mesh in {"rotor_hub": rotor_hub(), "building_walls": building_walls(), "building_roof": building_roof(),
                       "windows": window_strip("x"), "windows_side": window_strip("z"), "window": window_strip("x", panes=2), "door": door(), "wall": wall(),
                       "sandbags": sandbags(), "rock": rock(1), "rock_b": rock(7), "steel_beam": steel_beam(), "tower_bracing": tower_bracing(),
                       "deck": deck(), "pipe": pipe(), "tank_body": tank_body(), "tank_cap": tank_cap(),
                       "tree_trunk": tree_trunk(), "tree_crown": tree_crown(), "palm_trunk": palm_trunk(),
                       "palm_fronds": palm_fronds(), "bollard": bollard()}.items():
        write_gltf(p(name), mesh)


if __name__ == "__main__":
    main()
