#!/usr/bin/env python3
"""Rasterise sprites with the same SDL2_image (nanosvg) the game uses, so the
contact sheets show what the player will see, not what a browser would draw."""
import ctypes
import ctypes.util
import os

_sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
_img = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
_ttf = ctypes.CDLL(ctypes.util.find_library("SDL2_ttf-2.0") or "libSDL2_ttf-2.0.so.0")


class SDL_Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class SDL_Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


class SDL_Color(ctypes.Structure):
    _fields_ = [("r", ctypes.c_uint8), ("g", ctypes.c_uint8), ("b", ctypes.c_uint8), ("a", ctypes.c_uint8)]


SurfP = ctypes.POINTER(SDL_Surface)
_sdl.SDL_RWFromFile.restype = ctypes.c_void_p
_sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_img.IMG_LoadSizedSVG_RW.restype = SurfP
_img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
_sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
_sdl.SDL_CreateRGBSurfaceWithFormat.restype = SurfP
_sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_int, ctypes.c_uint32]
_sdl.SDL_FillRect.argtypes = [SurfP, ctypes.POINTER(SDL_Rect), ctypes.c_uint32]
_sdl.SDL_UpperBlitScaled.argtypes = [SurfP, ctypes.POINTER(SDL_Rect), SurfP, ctypes.POINTER(SDL_Rect)]
_sdl.SDL_UpperBlit.argtypes = [SurfP, ctypes.POINTER(SDL_Rect), SurfP, ctypes.POINTER(SDL_Rect)]
_sdl.SDL_FreeSurface.argtypes = [SurfP]
_sdl.SDL_MapRGBA.restype = ctypes.c_uint32
_sdl.SDL_MapRGBA.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
_sdl.SDL_SetSurfaceBlendMode.argtypes = [SurfP, ctypes.c_int]
_sdl.SDL_GetError.restype = ctypes.c_char_p
_img.IMG_SavePNG.argtypes = [SurfP, ctypes.c_char_p]
_ttf.TTF_OpenFont.restype = ctypes.c_void_p
_ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
_ttf.TTF_RenderUTF8_Blended.restype = SurfP
_ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, SDL_Color]

PIXELFORMAT_RGBA32 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888, byte order R,G,B,A on little endian
BLENDMODE_BLEND = 1
_ttf.TTF_Init()
_FONT = None
for candidate in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"):
    if os.path.exists(candidate):
        _FONT = _ttf.TTF_OpenFont(candidate.encode(), 11)
        break


def load_svg(path, w, h):
    """The sprite rasterised by nanosvg to fit w x h (aspect kept), or None."""
    rw = _sdl.SDL_RWFromFile(path.encode(), b"rb")
    if not rw:
        return None
    surf = _img.IMG_LoadSizedSVG_RW(rw, w, h)
    _sdl.SDL_RWclose(rw)
    return surf if surf else None


def new_surface(w, h, rgba):
    s = _sdl.SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, PIXELFORMAT_RGBA32)
    fill(s, 0, 0, w, h, rgba)
    return s


def fill(surf, x, y, w, h, rgba):
    r = SDL_Rect(x, y, w, h)
    _sdl.SDL_FillRect(surf, ctypes.byref(r), _sdl.SDL_MapRGBA(surf.contents.format, *rgba))


def blit(src, dst, x, y, w=None, h=None):
    _sdl.SDL_SetSurfaceBlendMode(src, BLENDMODE_BLEND)
    if w is None:
        r = SDL_Rect(x, y, src.contents.w, src.contents.h)
        _sdl.SDL_UpperBlit(src, None, dst, ctypes.byref(r))
    else:
        r = SDL_Rect(x, y, w, h)
        _sdl.SDL_UpperBlitScaled(src, None, dst, ctypes.byref(r))


def label(dst, text, x, y, rgb=(40, 30, 40)):
    if not _FONT:
        return
    s = _ttf.TTF_RenderUTF8_Blended(_FONT, text.encode(), SDL_Color(rgb[0], rgb[1], rgb[2], 255))
    if s:
        blit(s, dst, x, y)
        _sdl.SDL_FreeSurface(s)


def free(surf):
    _sdl.SDL_FreeSurface(surf)


def save_png(surf, path):
    if _img.IMG_SavePNG(surf, path.encode()) != 0:
        raise RuntimeError(_sdl.SDL_GetError().decode())


def size(surf):
    return surf.contents.w, surf.contents.h


_sdl.SDL_ConvertSurfaceFormat.restype = SurfP
_sdl.SDL_ConvertSurfaceFormat.argtypes = [SurfP, ctypes.c_uint32, ctypes.c_uint32]
_sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
_sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_void_p, ctypes.c_int]


def load_svg_text(text, w, h):
    data = text.encode()
    buf = ctypes.create_string_buffer(data, len(data))
    rw = _sdl.SDL_RWFromConstMem(buf, len(data))
    surf = _img.IMG_LoadSizedSVG_RW(rw, w, h)
    _sdl.SDL_RWclose(rw)
    return surf if surf else None


def alpha_bounds(surf, threshold=8):
    """(x0, y0, x1, y1) of the pixels whose alpha is above threshold, or None."""
    s = _sdl.SDL_ConvertSurfaceFormat(surf, PIXELFORMAT_RGBA32, 0)
    w, h, pitch = s.contents.w, s.contents.h, s.contents.pitch
    raw = ctypes.string_at(s.contents.pixels, pitch * h)
    x0, y0, x1, y1 = w, h, -1, -1
    for y in range(h):
        row = raw[y * pitch: y * pitch + 4 * w]
        alphas = row[3::4]
        xs = [i for i, a in enumerate(alphas) if a > threshold]
        if xs:
            y0 = min(y0, y)
            y1 = max(y1, y)
            x0 = min(x0, xs[0])
            x1 = max(x1, xs[-1])
    _sdl.SDL_FreeSurface(s)
    return None if x1 < 0 else (x0, y0, x1 + 1, y1 + 1)
