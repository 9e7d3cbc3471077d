"""Skeletal figures of the game: every role, the visitors and the title, written as .ske.json files (and
the interface figures' templates) from the short descriptions below. Pictures come from the atlas
"Figures" (art/sprites/Figures/*.svg); tinted parts are drawn white and take each role's colours.
Figure units: a picture of 100 pixels spans one unit; a person stands about 1.1 units tall, feet at 0."""

import json
import math

ATLAS = 'Figures'
SKIN = ['#F6D2B0', '#EFC39A', '#E3AE84']

# Each role: the parts that differ. torso: torso | torso_wide | dress; extras: (slot, sprite, bone,
# offset, order, colour) drawn on top of the base person.
ROLES = {
    # students of each kind
    1: dict(skin=0, hair=('hair_short', '#3A2A20'), shirt='#3C7DD9', legs='#5B6470', shoes='#4A3B2A'),
    2: dict(skin=0, hair=('hair_spiky', '#5A3A22'), shirt='#3DBE6B', legs='#1E4F99', shoes='#FFFFFF',
            extras=[('glasses', 'glasses', 'neck', (0, 0.2), 7, None),
                    ('backpack', 'backpack', 'body', (0.0, 0.17), -1, '#F2923E')]),
    3: dict(skin=1, hair=('hair_short', '#1E1E24'), shirt='#F4F4F4', legs='#3A3F48', shoes='#2A2A2A',
            extras=[('tie', 'tie', 'body', (0, 0.2), 3, None)]),
    4: dict(skin=0, hair=('hair_long', '#6A3A20'), torso='dress', shirt='#F27AA0', legs='#F6D2B0',
            shoes='#E8453C', sleeves='#F27AA0'),
    5: dict(skin=2, hair=('hair_bald', '#D8D8D8'), shirt='#C98A4A', legs='#8A8F96', shoes='#4A3B2A',
            extras=[('glasses', 'glasses', 'neck', (0, 0.2), 7, None)]),
    6: dict(skin=1, hair=('hair_short', '#2A1E18'), hat=('cap', '#F2923E'), shirt='#FFC93C', legs='#1E4F99',
            shoes='#4A3B2A'),
    7: dict(skin=2, hair=('hair_short', '#1E1E24'), torso='torso_wide', shirt='#3A3A42', legs='#5B6470',
            shoes='#6A3A20', extras=[('chain', 'chain', 'body', (0, 0.26), 3, None)]),
    8: dict(skin=0, hair=('hair_spiky', '#E8453C'), hat=('helmet', '#E8453C'), shirt='#E8453C', legs='#A82A23',
            shoes='#2A2A2A', extras=[('stripe', 'stripe', 'body', (0, 0.18), 3, None)]),
    # the receptionist
    20: dict(skin=0, hair=('hair_bun', '#2A1E18'), torso='dress', shirt='#1E4F99', legs='#F6D2B0',
             shoes='#2A2A2A', sleeves='#1E4F99', extras=[('badge', 'badge', 'body', (0.08, 0.26), 3, None)]),
    # teachers: coaches in their colours, each with a whistle
    21: dict(skin=1, hair=('hair_short', '#2A1E18'), hat=('cap', '#3C7DD9'), shirt='#3C7DD9', legs='#5B6470',
             shoes='#2A2A2A', extras=[('whistle', 'whistle', 'body', (0.05, 0.22), 3, None)]),
    22: dict(skin=0, hair=('hair_spiky', '#1E1E24'), shirt='#23864A', legs='#C9A46A', shoes='#4A3B2A',
             extras=[('whistle', 'whistle', 'body', (0.05, 0.22), 3, None),
                     ('glasses', 'glasses', 'neck', (0, 0.2), 7, None)]),
    23: dict(skin=2, hair=('hair_short', '#4A4A4A'), shirt='#F2923E', legs='#4A3B2A', shoes='#2A2A2A',
             torso='torso_wide', extras=[('whistle', 'whistle', 'body', (0.05, 0.24), 3, None)]),
    # the repairman in overalls and a helmet, his wrench in hand
    42: dict(skin=1, hair=('hair_short', '#3A2A20'), hat=('helmet', '#FFC93C'), shirt='#3C7DD9',
             legs='#3C7DD9', shoes='#4A3B2A', extras=[('wrench', 'wrench', 'arm_r', (0.02, -0.3), 6, None)]),
}
STUDENTS = range(1, 9)
# The loading curtain pools a figure for every role number up to this one.
ROLE_COUNT = 55
# Townsfolk for the role numbers no table uses: parts and colours picked by the number, so each differs.
TOWN_HAIR = ['hair_short', 'hair_spiky', 'hair_long', 'hair_bun', 'hair_bald']
TOWN_HAIR_COLORS = ['#3A2A20', '#1E1E24', '#5A3A22', '#6A3A20', '#FFC93C', '#8A8F96', '#E8453C']
TOWN_SHIRTS = ['#3C7DD9', '#3DBE6B', '#F2923E', '#E8453C', '#FFC93C', '#F27AA0', '#7A4FB5', '#F4F4F4',
               '#23864A', '#1E4F99', '#C98A4A']
TOWN_LEGS = ['#5B6470', '#1E4F99', '#3A3F48', '#4A3B2A', '#8A8F96', '#C9A46A']
TOWN_SHOES = ['#4A3B2A', '#2A2A2A', '#FFFFFF', '#6A3A20', '#E8453C']
TOWN_EXTRAS = [[], [('glasses', 'glasses', 'neck', (0, 0.2), 7, None)],
               [('backpack', 'backpack', 'body', (0.0, 0.17), -1, '#F2923E')], [('tie', 'tie', 'body', (0, 0.2), 3, None)],
               [('stripe', 'stripe', 'body', (0, 0.18), 3, None)], []]
TOWN_HATS = [None, None, ('cap', '#3C7DD9'), None, ('cap', '#E8453C'), None, ('helmet', '#FFC93C')]


def townsperson(number):
    def pick(options, step):
        return options[(number * step) % len(options)]
    hair = pick(TOWN_HAIR, 3)
    role = dict(skin=number % len(SKIN), hair=(hair, pick(TOWN_HAIR_COLORS, 5)), shirt=pick(TOWN_SHIRTS, 7),
                legs=pick(TOWN_LEGS, 2), shoes=pick(TOWN_SHOES, 3), extras=pick(TOWN_EXTRAS, 5))
    if hair in ('hair_long', 'hair_bun') and number % 2:
        role.update(torso='dress', legs=SKIN[role['skin']], sleeves=role['shirt'])
    elif number % 4 == 3:
        role['torso'] = 'torso_wide'
    if pick(TOWN_HATS, 1) and hair != 'hair_long':
        role['hat'] = pick(TOWN_HATS, 1)
    return role


def role_of(number):
    return ROLES[number] if number in ROLES else townsperson(number)


def curtain_figures():
    """The roles only the loading curtain pools: their scene figures and templates (the tables' roles have
    theirs above and from tools/gen-school.py), and the interface figure of every role the students lack."""
    files = {}
    for number in range(1, ROLE_COUNT + 1):
        name = 'role_%d' % number
        if number not in ROLES and number != 41:
            files['Skelvane/%s.ske.json' % name] = person(name, role_of(number), [idle(), walk()])
            files['Skelvane/%s.json' % name] = scene_template('Skelvane/' + name)
        if number not in STUDENTS:
            ui = marmot() if number == 41 else person(name, role_of(number), [walk(), stop(), idle()])
            files['Skelvane(UIX)/%s.ske.json' % name] = ui
            files['Skelvane(UIX)/%s.json' % name] = interface_template(name, (0.8, 1.1))
    return files


def sprite(name):
    return ATLAS + '$' + name


def slot(name, bone, picture, offset=(0, 0), order=0, color=None, rotation=0, scale=None):
    s = {'name': name, 'bone': bone, 'sprite': sprite(picture), 'offset': list(offset), 'order': order}
    if rotation:
        s['rotation'] = rotation
    if scale:
        s['scale'] = list(scale)
    if color:
        s['color'] = color
    return s


def bone(name, parent='', position=(0, 0), rotation=0, length=0, scale=None):
    b = {'name': name, 'parent': parent, 'position': list(position)}
    if rotation:
        b['rotation'] = rotation
    if scale:
        b['scale'] = list(scale)
    if length:
        b['length'] = length
    return b


def r(x):
    return round(x, 4)


def wave(duration, amplitude, cycles=1, phase=0.0, base=0.0, steps=8):
    """Keys (time, value) of a sine over the duration, closed so a loop joins."""
    keys = []
    for i in range(steps + 1):
        t = duration * i / steps
        keys.append([r(t), r(base + amplitude * math.sin(2 * math.pi * (cycles * i / steps + phase)))])
    return keys


def lift(keys):
    """(time, y) keys as translate keys (time, 0, y)."""
    return [[t, 0, v] for t, v in keys]


def stretch(keys):
    """(time, v) keys as scale keys (time, 1, 1 + v)."""
    return [[t, 1, r(1 + v)] for t, v in keys]


PERSON_BONES = [
    bone('root'),
    bone('hip', 'root', (0, 0.3)),
    bone('body', 'hip', (0, 0), length=0.34),
    bone('neck', 'body', (0, 0.33)),
    bone('arm_l', 'body', (-0.16, 0.3), length=0.28),
    bone('arm_r', 'body', (0.16, 0.3), length=0.28),
    bone('leg_l', 'hip', (-0.08, 0.03), length=0.3),
    bone('leg_r', 'hip', (0.08, 0.03), length=0.3),
]


def person_slots(role):
    skin = SKIN[role['skin']]
    torso = role.get('torso', 'torso')
    sleeves = role.get('sleeves', role['shirt'])
    wide = 0.04 if torso == 'torso_wide' else 0.0
    slots = [
        slot('leg_l', 'leg_l', 'leg', (0, -0.14), 0, role['legs']),
        slot('leg_r', 'leg_r', 'leg', (0, -0.14), 0, role['legs']),
        slot('shoe_l', 'leg_l', 'shoe', (-0.02, -0.29), 1, role['shoes'], scale=(-1, 1)),
        slot('shoe_r', 'leg_r', 'shoe', (0.02, -0.29), 1, role['shoes']),
        slot('arm_l', 'arm_l', 'arm', (-wide, -0.12), 1, sleeves),
        slot('hand_l', 'arm_l', 'hand', (-wide, -0.26), 1, skin),
        slot('arm_r', 'arm_r', 'arm', (wide, -0.12), 1, sleeves),
        slot('hand_r', 'arm_r', 'hand', (wide, -0.26), 1, skin),
        slot('torso', 'body', torso, (0, 0.17 if torso != 'dress' else 0.14), 2, role['shirt']),
        slot('head', 'neck', 'head', (0, 0.18), 5, skin),
    ]
    hair, hair_color = role['hair']
    if hair == 'hair_long':
        slots.append(slot('hair_back', 'neck', hair, (0, 0.15), 4, hair_color))
    hair_offsets = {'hair_short': 0.32, 'hair_spiky': 0.33, 'hair_bun': 0.33, 'hair_bald': 0.25, 'hair_long': 0.3}
    if hair != 'hair_long':
        slots.append(slot('hair', 'neck', hair, (0, hair_offsets[hair]), 6, hair_color))
    if 'hat' in role:
        hat, hat_color = role['hat']
        slots.append(slot('hat', 'neck', hat, (0.02 if hat == 'cap' else 0, 0.36), 8, hat_color))
    for name, picture, on, offset, order, color in role.get('extras', []):
        slots.append(slot(name, on, picture, offset, order, color))
    return slots


def idle(duration=1.2):
    """Breathing and a small sway above planted feet."""
    return {'name': 'idle', 'duration': duration, 'playTimes': 0, 'bones': [
        {'bone': 'body', 'rotate': wave(duration, 2.0), 'scale': stretch(wave(duration, 0.02, 1, 0.25)),
         'translate': lift(wave(duration, 0.008, 2, 0.25, -0.004))},
        {'bone': 'neck', 'rotate': wave(duration, 3.0, 1, 0.1)},
        {'bone': 'arm_l', 'rotate': wave(duration, -4.0, 1, 0.2)},
        {'bone': 'arm_r', 'rotate': wave(duration, 4.0, 1, 0.2)},
    ]}


def walk(duration=0.8, name='walk'):
    """Legs and arms swinging against each other, the body bobbing twice a stride."""
    return {'name': name, 'duration': duration, 'playTimes': 0, 'bones': [
        {'bone': 'hip', 'translate': lift(wave(duration, 0.025, 2, 0.25, 0.015))},
        {'bone': 'body', 'rotate': wave(duration, 3.0, 2)},
        {'bone': 'neck', 'rotate': wave(duration, -2.0, 2)},
        {'bone': 'leg_l', 'rotate': wave(duration, 28.0)},
        {'bone': 'leg_r', 'rotate': wave(duration, -28.0)},
        {'bone': 'arm_l', 'rotate': wave(duration, -32.0)},
        {'bone': 'arm_r', 'rotate': wave(duration, 32.0)},
    ]}


def stop(duration=1.0):
    """A walker outside halts and waves."""
    return {'name': 'stop', 'duration': duration, 'playTimes': 0, 'bones': [
        {'bone': 'hip', 'translate': lift(wave(duration, 0.01, 1, 0.25, -0.005))},
        {'bone': 'arm_r', 'rotate': wave(duration, 20.0, 2, 0.0, 150.0)},
        {'bone': 'neck', 'rotate': wave(duration, 4.0)},
    ]}


def person(name, role, animations):
    return {'name': name, 'defaultAnimation': animations[0]['name'], 'bones': PERSON_BONES,
            'slots': person_slots(role), 'animations': animations}


def marmot():
    d = 1.2
    return {'name': 'role_41', 'defaultAnimation': 'idle', 'bones': [
        bone('root'), bone('body', 'root', (0, 0.02)), bone('head', 'body', (0, 0.5)),
        bone('paw_l', 'body', (-0.12, 0.3)), bone('paw_r', 'body', (0.12, 0.3))],
        'slots': [slot('body', 'body', 'marmot_body', (0, 0.27), 0), slot('head', 'head', 'marmot_head', (0, 0.12), 2),
                  slot('paw_l', 'paw_l', 'marmot_paw', (0, 0), 3), slot('paw_r', 'paw_r', 'marmot_paw', (0, 0), 3)],
        'animations': [{'name': 'idle', 'duration': d, 'playTimes': 0, 'bones': [
            {'bone': 'body', 'scale': stretch(wave(d, 0.03, 1, 0.25))},
            {'bone': 'head', 'rotate': wave(d, 6.0), 'translate': lift(wave(d, 0.015, 2))},
            {'bone': 'paw_l', 'translate': lift(wave(d, 0.03, 2))},
            {'bone': 'paw_r', 'translate': lift(wave(d, 0.03, 2, 0.5))}]}]}


def scene_figures():
    files = {}
    for number in list(STUDENTS) + [20, 21, 22, 23, 42]:
        name = 'role_%d' % number
        files['Skelvane/%s.ske.json' % name] = person(name, ROLES[number], [idle(), walk()])
    files['Skelvane/role_41.ske.json'] = marmot()
    return files


def scene_template(path):
    """The scene template of the figure at `path`: a node of the school's layer that draws it."""
    return {'name': path.split('/')[-1], 'layer': 'Scene',
            'components': [{'type': 'SkeletonFigure', 'fields': {'figure': path}}]}


def interface_template(name, size, pivot=(0.5, 0.0)):
    return {'name': name, 'layer': 'UI', 'rect': True,
            'rectTransform': {'anchorMin': [0.5, 0.5], 'anchorMax': [0.5, 0.5], 'pivot': list(pivot),
                              'anchoredPosition': [0, 0], 'sizeDelta': list(size)},
            'components': [{'type': 'UISkeletonFigure', 'fields': {'figure': 'Skelvane(UIX)/' + name}}]}


def interface_figures():
    files = {}
    for number in STUDENTS:
        name = 'role_%d' % number
        files['Skelvane(UIX)/%s.ske.json' % name] = person(name, ROLES[number], [walk(), stop(), idle()])
        files['Skelvane(UIX)/%s.json' % name] = interface_template(name, (0.8, 1.1))
    return files


def scaled(bones, k):
    """The person's bones k times larger (for the big parts, drawn k times finer)."""
    out = []
    for b in bones:
        c = dict(b)
        c['position'] = [r(v * k) for v in b['position']]
        if 'length' in c:
            c['length'] = r(c['length'] * k)
        out.append(c)
    return out


def big_person(role, k=5):
    """A person of the 'big_' pictures: the same parts, k times the pixels."""
    slots = []
    for s in person_slots(role):
        c = dict(s)
        c['sprite'] = sprite('big_' + s['sprite'].split('$')[1])
        c['offset'] = [r(v * k) for v in s['offset']]
        slots.append(c)
    return scaled(PERSON_BONES, k), slots


def keys_scaled(keys, k):
    return [[t, r(x * k), r(y * k)] for t, x, y in keys]


def held(duration, *values):
    """The same key at the start and the end."""
    return [[0, *values], [duration, *values]]


def host_animations():
    """The host: a tiny whole figure on the task button, life size in the dialog."""
    def pose(name, duration, plays, root_scale, moves, k=5):
        bones = [{'bone': 'root', 'scale': held(duration, root_scale, root_scale), 'translate': moves}]
        for b in idle(duration)['bones']:
            c = dict(b)
            if 'translate' in c:
                c['translate'] = keys_scaled(c['translate'], k)
            bones.append(c)
        return {'name': name, 'duration': duration, 'playTimes': plays, 'bones': bones}
    # The big person stands 5.5 units: one on the button (centred on it); 11.5 in the dialog (her pictures
    # nearly 1:1 there), where her head and shoulders rise above the speech box. She comes in from off
    # the screen's left edge.
    button, talk = 0.18, 2.1
    button_at = held(2.0, 0, -0.7)
    hop = [[0, 0, -0.7], [0.25, 0, -0.6], [0.5, 0, -0.7], [0.75, 0, -0.64], [1.0, 0, -0.7]]
    return [pose('renwu_btn', 2.0, 0, button, button_at),
            pose('renwu_btn_ok', 1.0, 0, button, hop),
            pose('chuchang_jingzhi', 1.0, 1, talk, [[0, -7.0, 0], [0.6, 0.2, 0], [1.0, 0, 0]]),
            pose('idle_talk', 2.0, 0, talk, held(2.0, 0, 0)),
            pose('tuichang', 1.0, 1, talk, [[0, 0, 0], [0.3, 0.2, 0], [1.0, -7.0, 0]])]


HOST = dict(skin=0, hair=('hair_long', '#4A2A1A'), torso='dress', shirt='#F2923E', legs='#F6D2B0',
            shoes='#E8453C', sleeves='#F2923E', extras=[('badge', 'badge', 'body', (0.08, 0.26), 3, None)])


def host():
    bones, slots = big_person(HOST)
    return {'name': 'xiaojiejie_op', 'defaultAnimation': 'renwu_btn', 'bones': bones, 'slots': slots,
            'animations': host_animations()}


def flyer(name, role, extra_bones, extra_slots, animation, root_scale, centre):
    """A visitor of the HUD: a person with more pieces, moved as a whole by `animation`'s extra keys."""
    d = animation['duration']
    anim = idle(d)
    anim['name'] = animation['name']
    anim['bones'] = [{'bone': 'root', 'scale': held(d, root_scale, root_scale),
                      'translate': animation.get('root', held(d, 0, centre))}] + anim['bones'] + animation['bones']
    return {'name': name, 'defaultAnimation': animation['name'], 'bones': PERSON_BONES + extra_bones,
            'slots': person_slots(role) + extra_slots, 'animations': [anim]}


def angel():
    d = 1.5
    role = dict(skin=0, hair=('hair_short', '#FFC93C'), torso='dress', shirt='#FFFFFF', legs='#F6D2B0',
                shoes='#FFFFFF', sleeves='#FFFFFF')
    bones = [bone('wing_l', 'body', (-0.1, 0.24)), bone('wing_r', 'body', (0.1, 0.24)), bone('halo', 'neck', (0, 0.46))]
    slots = [slot('wing_l', 'wing_l', 'wing', (-0.17, 0.02), -2, scale=(1, 1)),
             slot('wing_r', 'wing_r', 'wing', (0.17, 0.02), -2, scale=(-1, 1)),
             slot('halo', 'halo', 'halo', (0, 0), 9)]
    float_up = [[r(d * i / 8), 0, r(-0.7 + 0.06 * math.sin(2 * math.pi * i / 8))] for i in range(9)]
    return flyer('angel', role, bones, slots, {'name': 'Loop', 'duration': d, 'root': float_up, 'bones': [
        {'bone': 'wing_l', 'rotate': wave(d, 18.0, 2)}, {'bone': 'wing_r', 'rotate': wave(d, -18.0, 2)},
        {'bone': 'halo', 'translate': lift(wave(d, 0.02, 1, 0.25))}]}, 1.3, -0.7)


def king():
    d = 1.5
    role = dict(skin=1, hair=('hair_short', '#6A6A72'), torso='torso_wide', shirt='#7A4FB5', legs='#4A3B2A',
                shoes='#2A2A2A')
    bones = [bone('crown', 'neck', (0, 0.42)), bone('magnet', 'arm_r', (0, -0.3))]
    slots = [slot('cape', 'body', 'cape', (0, 0.1), -2, '#E8453C'), slot('crown', 'crown', 'crown', (0, 0), 9),
             slot('magnet', 'magnet', 'magnet', (0, -0.08), 7, rotation=180)]
    return flyer('wanciwang', role, bones, slots, {'name': 'play', 'duration': d, 'bones': [
        {'bone': 'arm_r', 'rotate': wave(d, 15.0, 1, 0.0, 150.0)},
        {'bone': 'magnet', 'rotate': wave(d, 10.0, 2)},
        {'bone': 'crown', 'rotate': wave(d, 4.0)}]}, 1.5, 0)


def title_logo():
    """The title's card (StartUp$kaijiye_op, 630 x 350 on the screen at the title's 70 a unit), breathing,
    with sparkles twinkling at its corners."""
    d = 2.0
    card = 100 / 70  # the card's own pixels, 1:1 on the screen
    bones = [bone('root'), bone('card', 'root'), bone('spark_1', 'root', (-3.9, 1.9)),
             bone('spark_2', 'root', (4.0, 1.5)), bone('spark_3', 'root', (3.3, -2.1))]
    slots = [{'name': 'card', 'bone': 'card', 'sprite': 'StartUp$kaijiye_op', 'offset': [0, 0],
              'scale': [r(card), r(card)], 'order': 0}]
    for i in (1, 2, 3):
        slots.append(slot('spark_%d' % i, 'spark_%d' % i, 'sparkle', (0, 0), 1))
    keys = [{'bone': 'card', 'scale': [[t, r(1 + v), r(1 + v)] for t, v in wave(d, 0.02, 1, 0.25)],
             'translate': lift(wave(d, 0.05))}]
    for i in (1, 2, 3):
        twinkle = [[t, r(0.5 + 0.6 * abs(v)), r(0.5 + 0.6 * abs(v))] for t, v in wave(d, 1.0, 1, i / 3.0)]
        keys.append({'bone': 'spark_%d' % i, 'scale': twinkle, 'rotate': [[0, 0], [d, 90]]})
    return {'name': 'kaijiye_op', 'defaultAnimation': 'newAnimation_08_da', 'bones': bones, 'slots': slots,
            'animations': [{'name': 'newAnimation_08_da', 'duration': d, 'playTimes': 0, 'bones': keys}]}


def title_background():
    """The town behind the title (StartUp$kaijiye_op_bz), filling the screen: the title puts the figure's
    origin at the screen's lower-left corner at 60 a unit, so the picture's middle sits at (6.25, 11.12).
    Two clouds drift across its sky."""
    d = 3.0
    town = 100 / 60 * 1.002  # a hair over the screen, so neither edge row shows what is beneath
    bones = [bone('root'), bone('town', 'root', (6.25, 11.12)), bone('cloud_1', 'root', (5.6, 21.0)),
             bone('cloud_2', 'root', (2.4, 15.0))]
    slots = [{'name': 'town', 'bone': 'town', 'sprite': 'StartUp$kaijiye_op_bz', 'offset': [0, 0],
              'scale': [r(town), r(town)], 'order': 0},
             slot('cloud_1', 'cloud_1', 'cloud', (0, 0), 1, scale=(0.9, 0.9)),
             slot('cloud_2', 'cloud_2', 'cloud', (0, 0), 1, scale=(0.7, 0.7))]
    drift = lambda dx: [[0, 0, 0], [d / 2, dx, 0], [d, 0, 0]]
    keys = [{'bone': 'cloud_1', 'translate': drift(0.6)}, {'bone': 'cloud_2', 'translate': drift(-0.5)}]
    return {'name': 'kaijiye_op_bz', 'defaultAnimation': 'newAnimation_08_da', 'bones': bones, 'slots': slots,
            'animations': [{'name': 'newAnimation_08_da', 'duration': d, 'playTimes': 0, 'bones': keys}]}


def special_figures():
    files = {'Skelvane(UIX)/xiaojiejie_op.ske.json': host(), 'Skelvane(UIX)/angel.ske.json': angel(),
             'Skelvane(UIX)/wanciwang.ske.json': king(), 'Skelvane(UIX)/kaijiye_op.ske.json': title_logo(),
             'Skelvane(UIX)/kaijiye_op_bz.ske.json': title_background()}
    for name, size, pivot in (('xiaojiejie_op', (1, 1), (0.5, 0.5)), ('angel', (1, 1), (0.5, 0.5)),
                              ('wanciwang', (1, 1), (0.5, 0.5)), ('kaijiye_op', (9, 5), (0.5, 0.5)),
                              ('kaijiye_op_bz', (25, 44.5), (0.5, 0.5))):
        t = interface_template(name, size, pivot)
        t['components'][0]['fields']['raycastTarget'] = False
        files['Skelvane(UIX)/%s.json' % name] = t
    return files


def compact(value, depth=0):
    """JSON with one key per line and every list of numbers (or of such lists) on one line."""
    pad, inner = ' ' * depth, ' ' * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return '{}'
        items = [inner + json.dumps(k, ensure_ascii=False) + ': ' + compact(v, depth + 1) for k, v in value.items()]
        return '{\n' + ',\n'.join(items) + '\n' + pad + '}'
    if isinstance(value, list):
        if all(isinstance(v, (int, float)) or (isinstance(v, list) and all(isinstance(x, (int, float)) for x in v))
               for v in value):
            return json.dumps(value, separators=(', ', ': '))
        return '[\n' + ',\n'.join(inner + compact(v, depth + 1) for v in value) + '\n' + pad + ']'
    return json.dumps(value, ensure_ascii=False)


def dump(value):
    return (compact(value) + '\n').encode('utf-8')


def outputs(root):
    files = {}
    files.update(scene_figures())
    files.update(interface_figures())
    files.update(special_figures())
    files.update(curtain_figures())
    return {'assets/' + path: dump(value) for path, value in files.items()}


if __name__ == '__main__':
    import os
    import sys
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for path, data in outputs(top).items():
        with open(os.path.join(top, path), 'wb') as f:
            f.write(data)
    sys.exit(0)
