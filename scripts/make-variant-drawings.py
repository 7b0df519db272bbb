#!/usr/bin/env python3
"""Writes the drawings that come in many colours or many sizes of one shape into content/pictures/:
the creator's clothes (one shape per garment part, one file per colour) and the UI's buttons and
panels (one shape, one file per size it is shown at, so that outlines keep their width).
Run it again after changing a shape or a list below; it overwrites only the files it writes."""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "pictures")
INK = "#2B2B2B"  # the outline colour of every drawing


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        rgb = [int(c * factor) for c in rgb]
    else:
        rgb = [int(c + (255 - c) * (factor - 1)) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in rgb)


def write(name, width, height, body):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" '
           f'preserveAspectRatio="none">\n{body.strip()}\n</svg>\n')
    with open(os.path.join(ROOT, name), "w") as f:
        f.write(svg)


def outline(width):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


# --- The creator's clothes -----------------------------------------------------------------------

SHIRTS = {"red": "#E53935", "green": "#43A047", "blue": "#1E88E5", "yellow": "#FDD835", "teal": "#00897B",
          "grey": "#757575", "navy": "#283593", "orange": "#FB8C00", "lime": "#C0CA33", "white": "#FAFAFA",
          "black": "#424242", "pink": "#EC407A", "purple": "#8E24AA"}
PANTS = {"jeans": "#3949AB", "brown": "#6D4C41", "khaki": "#C5B358", "sky": "#81D4FA", "olive": "#808000",
         "sand": "#E1C699", "rose": "#F48FB1", "violet": "#7E57C2"}
PANT_PICTURES = ["jeans", "brown", "rose", "violet"]  # the pants a stretched mesh shows
OUTFITS = {"overall": "#5C6BC0", "sport": "#EF5350", "wedding": "#FFFFFF", "ivory": "#FFFFF0",
           "tribal": "#8D6E63", "leaf": "#7CB342"}


def shirt_body(c):  # 80 x 90: a T-shirt's front with a round collar and a pocket
    return f'''
<path d="M6 10 Q6 4 14 4 H28 Q40 16 52 4 H66 Q74 4 74 10 V84 Q74 87 71 87 H9 Q6 87 6 84 Z" fill="{c}" {outline(4)}/>
<path d="M28 4 Q40 20 52 4" fill="{shade(c, 0.75)}" {outline(3)}/>
<rect x="48" y="34" width="14" height="14" rx="3" fill="{shade(c, 1.25)}" {outline(2.5)}/>
<path d="M8 76 H72" stroke="{shade(c, 0.7)}" stroke-width="4"/>'''


def sleeve(c, mirror):  # 30 x 70: a short sleeve at the shoulder, the arm below bare
    x0, x1 = (26, 4) if mirror else (4, 26)
    return f'''
<path d="M{x0} 4 Q15 2 {x1} 4 L{x1} 34 Q15 38 {x0} 34 Z" fill="{c}" {outline(3)}/>
<path d="M{x1} 30 Q15 34 {x0} 30" fill="none" stroke="{shade(c, 0.7)}" stroke-width="3"/>'''


def pant_leg(c, mirror):  # 30 x 90: one trouser leg with a turned-up hem
    x0, x1 = (26, 4) if mirror else (4, 26)
    return f'''
<path d="M{x0} 3 H{x1} V86 H{x0} Z" fill="{c}" {outline(3)}/>
<rect x="4" y="74" width="22" height="12" fill="{shade(c, 0.75)}" {outline(3)}/>
<path d="M15 10 V70" stroke="{shade(c, 0.7)}" stroke-width="2"/>'''


def pants_picture(c):  # 60 x 60: a whole pair of trousers, as the mesh shows them
    return f'''
<path d="M8 4 H52 L56 56 H36 L30 22 L24 56 H4 Z" fill="{c}" {outline(3)}/>
<rect x="8" y="4" width="44" height="8" fill="{shade(c, 0.75)}" {outline(3)}/>'''


def outfit_body(c):  # 80 x 120: a one-piece suit with a belt and buttons
    return f'''
<path d="M6 10 Q6 4 14 4 H28 Q40 16 52 4 H66 Q74 4 74 10 V114 Q74 117 71 117 H9 Q6 117 6 114 Z" fill="{c}" {outline(4)}/>
<path d="M28 4 Q40 20 52 4" fill="{shade(c, 0.75)}" {outline(3)}/>
<rect x="6" y="62" width="68" height="10" fill="{shade(c, 0.65)}" {outline(3)}/>
<circle cx="40" cy="32" r="4" fill="{shade(c, 1.4)}" {outline(2)}/>
<circle cx="40" cy="48" r="4" fill="{shade(c, 1.4)}" {outline(2)}/>'''


def outfit_arm(c, mirror):  # 30 x 70: a long sleeve with a cuff
    x0, x1 = (26, 4) if mirror else (4, 26)
    return f'''
<path d="M{x0} 4 Q15 2 {x1} 4 V58 H{x0} Z" fill="{c}" {outline(3)}/>
<rect x="4" y="52" width="22" height="10" fill="{shade(c, 0.7)}" {outline(3)}/>'''


def outfit_leg(c, mirror):  # 30 x 90: a suit's leg
    return pant_leg(c, mirror)


def outfit_picture(c):  # 60 x 60: the whole suit laid flat
    return f'''
<path d="M14 4 H46 L56 18 L48 24 L46 20 V56 H14 V20 L12 24 L4 18 Z" fill="{c}" {outline(3)}/>
<rect x="14" y="32" width="32" height="6" fill="{shade(c, 0.65)}" {outline(2)}/>'''


def write_clothes():
    for name, c in SHIRTS.items():
        write(f"creator-shirt-{name}.svg", 80, 90, shirt_body(c))
        write(f"creator-shirt-{name}-left-sleeve.svg", 30, 70, sleeve(c, False))
        write(f"creator-shirt-{name}-right-sleeve.svg", 30, 70, sleeve(c, True))
    for name, c in PANTS.items():
        write(f"creator-pants-{name}-left.svg", 30, 90, pant_leg(c, False))
        write(f"creator-pants-{name}-right.svg", 30, 90, pant_leg(c, True))
    for name in PANT_PICTURES:
        write(f"creator-pants-{name}.svg", 60, 60, pants_picture(PANTS[name]))
    for name, c in OUTFITS.items():
        write(f"creator-outfit-{name}.svg", 80, 120, outfit_body(c))
        write(f"creator-outfit-{name}-left-arm.svg", 30, 70, outfit_arm(c, False))
        write(f"creator-outfit-{name}-right-arm.svg", 30, 70, outfit_arm(c, True))
        write(f"creator-outfit-{name}-left-leg.svg", 30, 90, outfit_leg(c, False))
        write(f"creator-outfit-{name}-right-leg.svg", 30, 90, outfit_leg(c, True))
        write(f"creator-outfit-{name}-picture.svg", 60, 60, outfit_picture(c))


# --- The UI's buttons and panels -----------------------------------------------------------------

# Buttons that carry a caption, by the size of their rectangle in screen pixels.
BUTTON_SIZES = [(110, 90), (160, 70), (200, 90), (200, 160), (260, 100), (260, 110), (300, 70), (300, 110), (360, 110),
                (400, 100)]
# Dialogs, panels and text fields, by the size of their rectangle in screen pixels.
PANEL_SIZES = [(600, 160), (700, 360), (900, 300), (900, 400), (900, 500), (900, 620), (1000, 300), (1000, 600),
               (1000, 700), (1100, 700), (1200, 760), (1400, 760)]


def button(w, h):
    """A white push button: rounded, outlined, with a darker lip along its lower edge."""
    r = min(w, h) * 0.3
    return f'''
<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r:.0f}" fill="#D6D6D6" {outline(5)}/>
<rect x="9" y="8" width="{w - 18}" height="{h * 0.62:.0f}" rx="{r * 0.8:.0f}" fill="#FFFFFF"/>'''


def panel(w, h):
    """A white card with round corners and a bold outline; dialogs take their colour from their tint."""
    return f'''
<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="36" fill="#FFFFFF" {outline(10)}/>
<rect x="20" y="20" width="{w - 40}" height="{h - 40}" rx="26" fill="none" stroke="#E6E6E6" stroke-width="6"/>'''


# Icons, each drawn in a 100 x 100 square that sits in the middle of its button.
BOLD = outline(5)  # the outline of an icon's main shape
ICONS = {
    "home": f'''<path d="M22 50 V84 H78 V50" fill="#FFE082" {BOLD}/><path d="M12 52 L50 16 L88 52 Z" fill="#E53935" {BOLD}/>
<rect x="42" y="60" width="16" height="24" fill="#8D6E63" {outline(4)}/>''',
    "back": f'<path d="M14 50 L46 20 V38 H86 V62 H46 V80 Z" fill="#66BB6A" {BOLD}/>',
    "up": f'<path d="M50 12 L84 48 H64 V88 H36 V48 H16 Z" fill="#42A5F5" {BOLD}/>',
    "down": f'<path d="M50 88 L84 52 H64 V12 H36 V52 H16 Z" fill="#42A5F5" {BOLD}/>',
    "left": f'<path d="M12 50 L48 16 V36 H88 V64 H48 V84 Z" fill="#42A5F5" {BOLD}/>',
    "right": f'<path d="M88 50 L52 16 V36 H12 V64 H52 V84 Z" fill="#42A5F5" {BOLD}/>',
    "stop": f'<path d="M34 10 H66 L90 34 V66 L66 90 H34 L10 66 V34 Z" fill="#E53935" {BOLD}/><rect x="28" y="44" width="44" height="12" rx="4" fill="#FFFFFF"/>',
    "sound-on": f'''<path d="M14 38 H30 L52 18 V82 L30 62 H14 Z" fill="#FFB300" {BOLD}/>
<path d="M64 36 Q72 50 64 64 M74 26 Q88 50 74 74" fill="none" {outline(6)}/>''',
    "sound-off": f'''<path d="M14 38 H30 L52 18 V82 L30 62 H14 Z" fill="#B0BEC5" {BOLD}/>
<path d="M64 36 L86 64 M86 36 L64 64" fill="none" stroke="#E53935" stroke-width="8" stroke-linecap="round"/>''',
    "music-on": f'''<path d="M38 70 V24 L80 14 V60" fill="none" {outline(7)}/>
<ellipse cx="30" cy="72" rx="12" ry="9" fill="#AB47BC" {BOLD}/><ellipse cx="72" cy="62" rx="12" ry="9" fill="#AB47BC" {BOLD}/>''',
    "music-off": f'''<path d="M38 70 V24 L80 14 V60" fill="none" stroke="#9E9E9E" stroke-width="7" stroke-linecap="round"/>
<ellipse cx="30" cy="72" rx="12" ry="9" fill="#B0BEC5" {BOLD}/><ellipse cx="72" cy="62" rx="12" ry="9" fill="#B0BEC5" {BOLD}/>
<path d="M16 16 L84 84" stroke="#E53935" stroke-width="8" stroke-linecap="round"/>''',
    "quests": f'''<rect x="22" y="16" width="56" height="72" rx="6" fill="#FFF8E1" {BOLD}/>
<rect x="38" y="10" width="24" height="12" rx="4" fill="#8D6E63" {outline(4)}/>
<path d="M32 40 L38 46 L48 34 M32 64 L38 70 L48 58" fill="none" stroke="#43A047" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M54 42 H68 M54 66 H68" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>''',
    "games": f'''<path d="M20 36 H80 Q94 36 92 56 L88 74 Q84 86 72 78 L62 68 H38 L28 78 Q16 86 12 74 L8 56 Q6 36 20 36 Z" fill="#7E57C2" {BOLD}/>
<path d="M28 46 V62 M20 54 H36" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>
<circle cx="66" cy="48" r="5" fill="#FFEB3B" {outline(3)}/><circle cx="76" cy="58" r="5" fill="#EF5350" {outline(3)}/>''',
    "coins": f'''<ellipse cx="50" cy="66" rx="32" ry="14" fill="#FFB300" {BOLD}/><ellipse cx="50" cy="54" rx="32" ry="14" fill="#FFCA28" {BOLD}/>
<ellipse cx="50" cy="40" rx="32" ry="14" fill="#FFE082" {BOLD}/><ellipse cx="50" cy="40" rx="16" ry="6" fill="none" stroke="#FFB300" stroke-width="4"/>''',
    "settings": f'''<path d="M44 8 H56 L58 20 L68 24 L78 16 L86 24 L78 34 L82 44 L94 46 V56 L82 58 L78 68 L86 78 L78 86 L68 78 L58 82 L56 94 H44 L42 82 L32 78 L22 86 L14 78 L22 68 L18 58 L6 56 V46 L18 44 L22 34 L14 24 L22 16 L32 24 L42 20 Z" fill="#90A4AE" {BOLD}/>
<circle cx="50" cy="51" r="14" fill="#FFFFFF" {BOLD}/>''',
    "reset": f'''<path d="M76 50 A26 26 0 1 1 66 28" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>
<path d="M76 50 A26 26 0 1 1 66 28" fill="none" stroke="#FF7043" stroke-width="8" stroke-linecap="round"/>
<path d="M56 12 L82 20 L70 42 Z" fill="#FF7043" {outline(4)}/>''',
    "consent": f'''<path d="M50 10 L82 22 V48 Q82 76 50 90 Q18 76 18 48 V22 Z" fill="#4FC3F7" {BOLD}/>
<path d="M34 50 L46 62 L68 38" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>''',
    "play": f'<path d="M30 14 L84 50 L30 86 Z" fill="#66BB6A" {BOLD}/>',
    "feedback": f'''<path d="M14 20 H86 V66 H46 L28 84 V66 H14 Z" fill="#FFFFFF" {BOLD}/>
<circle cx="34" cy="43" r="5" fill="{INK}"/><circle cx="50" cy="43" r="5" fill="{INK}"/><circle cx="66" cy="43" r="5" fill="{INK}"/>''',
    "attic": f'''<path d="M8 70 L50 20 L92 70 Z" fill="#8D6E63" {BOLD}/><path d="M24 70 V86 H76 V70" fill="#FFE082" {BOLD}/>
<circle cx="50" cy="52" r="10" fill="#81D4FA" {outline(4)}/>''',
    "close": f'<path d="M24 24 L76 76 M76 24 L24 76" stroke="{INK}" stroke-width="20" stroke-linecap="round"/><path d="M24 24 L76 76 M76 24 L24 76" stroke="#E53935" stroke-width="11" stroke-linecap="round"/>',
    "delete": f'''<path d="M8 50 L32 22 H90 V78 H32 Z" fill="#FFCDD2" {BOLD}/>
<path d="M48 38 L70 62 M70 38 L48 62" stroke="#E53935" stroke-width="8" stroke-linecap="round"/>''',
    "rooms": f'''<rect x="26" y="10" width="48" height="80" rx="4" fill="#A1887F" {BOLD}/>
<rect x="34" y="18" width="32" height="28" rx="3" fill="#BCAAA4" {outline(3)}/><circle cx="64" cy="56" r="5" fill="#FFD54F" {outline(3)}/>''',
    "credits": f'<path d="M50 84 L16 50 Q4 34 18 22 Q34 10 50 30 Q66 10 82 22 Q96 34 84 50 Z" fill="#EC407A" {BOLD}/>',
    "info": f'''<circle cx="50" cy="50" r="38" fill="#42A5F5" {BOLD}/>
<circle cx="50" cy="30" r="7" fill="#FFFFFF"/><rect x="43" y="44" width="14" height="32" rx="6" fill="#FFFFFF"/>''',
    "create": f'<path d="M38 14 H62 V38 H86 V62 H62 V86 H38 V62 H14 V38 H38 Z" fill="#66BB6A" {BOLD}/>',
    "load": f'''<path d="M10 28 H40 L48 36 H90 V84 H10 Z" fill="#FFCA28" {BOLD}/><path d="M10 84 L22 50 H96 L90 84 Z" fill="#FFE082" {BOLD}/>''',
    "save": f'''<path d="M14 56 V86 H86 V56" fill="none" {outline(7)}/>
<path d="M50 68 L74 42 H60 V12 H40 V42 H26 Z" fill="#42A5F5" {BOLD}/>''',
    "done": f'<path d="M14 52 L40 78 L88 24" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/><path d="M14 52 L40 78 L88 24" fill="none" stroke="#43A047" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>',
    "switch": f'''<rect x="8" y="30" width="84" height="40" rx="20" fill="#7E57C2" {BOLD}/>
<circle cx="70" cy="50" r="16" fill="#FFFFFF" {BOLD}/><path d="M22 50 H42" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>''',
    "template": f'''<rect x="12" y="30" width="76" height="56" fill="#FFE082" {BOLD}/><path d="M8 34 L50 10 L92 34 Z" fill="#EF5350" {BOLD}/>
<rect x="24" y="44" width="18" height="16" fill="#81D4FA" {outline(3)}/><rect x="58" y="58" width="16" height="28" fill="#8D6E63" {outline(3)}/>''',
    "character": f'''<circle cx="34" cy="40" r="18" fill="#FFCC80" {BOLD}/><circle cx="68" cy="46" r="15" fill="#A1887F" {BOLD}/>
<path d="M20 82 Q34 60 48 82 M56 84 Q68 66 80 84" fill="none" {outline(5)}/>
<path d="M40 16 Q52 6 62 16" fill="none" stroke="#42A5F5" stroke-width="6" stroke-linecap="round"/>''',
    "gender": f'''<circle cx="30" cy="46" r="16" fill="#FFCC80" {BOLD}/><path d="M14 40 Q30 20 46 40" fill="#6D4C41" {outline(4)}/>
<circle cx="70" cy="46" r="16" fill="#FFCC80" {BOLD}/><path d="M52 50 Q50 24 70 26 Q90 24 88 50 L92 70 L84 60 L56 60 L48 70 Z" fill="#FFB300" {outline(4)}/>
<circle cx="70" cy="48" r="12" fill="#FFCC80"/>''',
    "hill-go": f'<rect x="22" y="10" width="56" height="80" rx="12" fill="#A5D6A7" {BOLD}/><path d="M38 30 L66 50 L38 70 Z" fill="#2E7D32" {outline(4)}/>',
    "hill-back": f'<rect x="22" y="10" width="56" height="80" rx="12" fill="#CFD8DC" {BOLD}/><path d="M62 30 L34 50 L62 70 Z" fill="#455A64" {outline(4)}/>',
}

# Icon drawings: (icon, width, height, with a button under it).
ICON_DRAWINGS = [("home", 100, 100, True), ("back", 100, 100, True), ("up", 100, 100, True), ("down", 100, 100, True),
                 ("left", 100, 100, True), ("right", 100, 100, True), ("stop", 100, 100, True),
                 ("sound-on", 100, 100, True), ("sound-off", 100, 100, True), ("music-on", 100, 100, True),
                 ("music-off", 100, 100, True), ("quests", 117, 100, True), ("games", 117, 100, True),
                 ("coins", 100, 100, True), ("settings", 100, 100, True), ("reset", 100, 100, True),
                 ("consent", 100, 100, True), ("play", 162, 100, True), ("feedback", 100, 100, True),
                 ("attic", 100, 100, True), ("close", 100, 100, True), ("delete", 122, 100, True),
                 ("close", 122, 100, True), ("rooms", 125, 100, True), ("credits", 125, 100, True),
                 ("info", 125, 100, True), ("create", 125, 100, True), ("load", 125, 100, True),
                 ("save", 125, 100, True), ("done", 125, 100, True), ("home", 125, 100, True),
                 ("template", 125, 100, True), ("switch", 100, 100, True),
                 ("character", 100, 100, True), ("gender", 100, 100, True), ("hill-go", 136, 100, False),
                 ("hill-back", 136, 100, False), ("reset", 100, 100, False)]


def icon(name, w, h, with_button):
    under = button(w, h) if with_button else ""
    # A button's face shrinks its icon a little so the outline keeps clear of the glyph.
    scale = 0.8 if with_button else 1.0
    x, y = (w - 100 * scale) / 2, (h - 100 * scale) / 2 - (2 if with_button else 0)
    return f'{under}\n<g transform="translate({x:.1f} {y:.1f}) scale({scale})">\n{ICONS[name]}\n</g>'


def icon_file(name, w, h, with_button):
    size = "" if (w, h) == (100, 100) else f"-{w}x{h}"
    return f"ui-{name}{'' if with_button else '-plain'}{size}.svg"


def write_ui():
    for name, w, h, with_button in ICON_DRAWINGS:
        write(icon_file(name, w, h, with_button), w, h, icon(name, w, h, with_button))
    for w, h in BUTTON_SIZES:
        write(f"ui-button-{w}x{h}.svg", w, h, button(w, h))
    for w, h in PANEL_SIZES:
        write(f"ui-panel-{w}x{h}.svg", w, h, panel(w, h))


if __name__ == "__main__":
    write_clothes()
    write_ui()
