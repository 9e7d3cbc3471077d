"""The particles of the effect templates: for each effect, the ParticleSystem fields beside its timing
(engine/anim/ParticleSystem.h, ParticleMainModule.h and ParticleModules.h), merged into the template's
"particles" node by the generators that write the effects (tools/gen-school.py, tools/gen-exam.py).
Scene effects are in world units (the school camera shows about 24 units across), interface effects in
design pixels. Every effect has its own seed, so its particles are the same in every run."""


def keys(*pairs):
    return {"keys": [{"time": t, "value": v} for t, v in pairs]}


def fade(*pairs, color="#FFFFFF"):
    """Alpha keys (time, alpha 0..1) over one colour."""
    return {"keys": [{"time": t, "color": "%s%02X" % (color, round(a * 255))} for t, a in pairs]}


def spread(lo, hi):
    return {"min": lo, "max": hi}


PUFF_FADE = fade((0, 0), (0.15, 0.9), (1, 0))

PARTICLES = {
    # smoke puffs from a waiting car's exhaust: rise, grow, fade
    "excSmoke": {"main": {"startSpeed": spread(0.6, 1.2), "startSize": spread(0.6, 1.0), "gravity": -0.4,
                          "startRotation": spread(0, 360), "rotationSpeed": spread(-40, 40), "lifetimeSpread": 0.3,
                          "maxParticles": 24},
                 "emission": {"rateOverTime": 6}, "shape": {"shapeType": "cone", "radius": 0.3, "angle": 20},
                 "sizeOverLifetime": keys((0, 0.6), (1, 1.6)), "colorOverLifetime": PUFF_FADE,
                 "sprite": "Effect$smoke", "randomSeed": 101},
    "excSmoke_blue": {"main": {"startSpeed": spread(0.6, 1.2), "startSize": spread(0.6, 1.0), "gravity": -0.4,
                               "startRotation": spread(0, 360), "rotationSpeed": spread(-40, 40),
                               "lifetimeSpread": 0.3, "maxParticles": 24},
                      "emission": {"rateOverTime": 4, "bursts": [{"time": 0, "count": 6}]},
                      "shape": {"shapeType": "cone", "radius": 0.4, "angle": 25},
                      "sizeOverLifetime": keys((0, 0.6), (1, 1.6)), "colorOverLifetime": PUFF_FADE,
                      "sprite": "Effect$smoke_blue", "randomSeed": 102},
    # dark smoke over a crash, thicker and slower than the exhaust's
    "accident_smoke": {"main": {"startSpeed": spread(0.5, 1.0), "startSize": spread(0.9, 1.4), "gravity": -0.3,
                                "startRotation": spread(0, 360), "rotationSpeed": spread(-30, 30),
                                "lifetimeSpread": 0.25, "startColor": "#9A9A9AFF", "maxParticles": 24},
                       "emission": {"rateOverTime": 5}, "shape": {"shapeType": "cone", "radius": 0.5, "angle": 15},
                       "sizeOverLifetime": keys((0, 0.7), (1, 2.0)), "colorOverLifetime": PUFF_FADE,
                       "sprite": "Effect$smoke", "randomSeed": 103},
    # flames: many short-lived tongues that shoot up, shrink and warm to orange as they go
    "accident_fire": {"main": {"startLifetime": 0.7, "startSpeed": spread(1.0, 1.8), "startSize": spread(0.7, 1.1),
                               "gravity": -0.6, "startRotation": spread(-12, 12), "lifetimeSpread": 0.4,
                               "maxParticles": 24},
                      "emission": {"rateOverTime": 18}, "shape": {"shapeType": "cone", "radius": 0.35, "angle": 10},
                      "sizeOverLifetime": keys((0, 1.0), (1, 0.3)),
                      "colorOverLifetime": {"keys": [{"time": 0, "color": "#FFFFFF00"},
                                                     {"time": 0.1, "color": "#FFFFFFFF"},
                                                     {"time": 1, "color": "#FFB04000"}]},
                      "sprite": "Effect$fire", "randomSeed": 104},
    # dust left behind a car setting out: born where the car was, so it trails
    "carDust": {"main": {"simulationSpace": "world", "startSpeed": spread(0.2, 0.7), "startSize": spread(0.6, 1.0),
                         "gravity": -0.2, "startRotation": spread(0, 360), "rotationSpeed": spread(-60, 60),
                         "lifetimeSpread": 0.4, "maxParticles": 24},
                "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 3}]},
                "shape": {"shapeType": "cone", "radius": 0.5, "angle": 60},
                "sizeOverLifetime": keys((0, 0.6), (1, 1.8)), "colorOverLifetime": fade((0, 0.85), (1, 0)),
                "sprite": "Effect$dust", "randomSeed": 105},
    # a puff ring where a figure appears
    "bornSmoke": {"main": {"startSpeed": spread(1.2, 2.2), "startSize": spread(0.8, 1.2),
                           "startRotation": spread(0, 360), "rotationSpeed": spread(-90, 90), "maxParticles": 16},
                  "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]},
                  "shape": {"shapeType": "circle", "radius": 0.3},
                  "sizeOverLifetime": keys((0, 0.5), (1, 1.4)), "colorOverLifetime": fade((0, 1), (0.5, 0.8), (1, 0)),
                  "sprite": "Effect$born", "randomSeed": 106},
    # the speed signs above a car: float up one after another and fade
    "speedup": {"main": {"startSpeed": spread(1.0, 1.2), "startSize": spread(0.9, 0.9), "maxParticles": 8},
                "emission": {"rateOverTime": 2.5, "bursts": [{"time": 0, "count": 1}]},
                "shape": {"shapeType": "cone", "radius": 0.1, "angle": 0},
                "colorOverLifetime": fade((0, 0), (0.2, 1), (0.7, 1), (1, 0)),
                "sprite": "Effect$speedup", "randomSeed": 107},
    "speeddown": {"main": {"startSpeed": spread(1.0, 1.2), "startSize": spread(0.9, 0.9), "maxParticles": 8},
                  "emission": {"rateOverTime": 2.5, "bursts": [{"time": 0, "count": 1}]},
                  "shape": {"shapeType": "cone", "radius": 0.1, "angle": 0},
                  "colorOverLifetime": fade((0, 0), (0.2, 1), (0.7, 1), (1, 0)),
                  "sprite": "Effect$speeddown", "randomSeed": 108},
    # sparkles bursting out of the victory banner and falling
    "Victory": {"main": {"startSpeed": spread(180, 420), "startSize": spread(28, 56), "gravity": 260,
                         "startRotation": spread(0, 90), "rotationSpeed": spread(-180, 180), "lifetimeSpread": 0.4,
                         "maxParticles": 80},
                "emission": {"rateOverTime": 12, "bursts": [{"time": 0, "count": 36}]},
                "shape": {"shapeType": "circle", "radius": 120},
                "sizeOverLifetime": keys((0, 0.4), (0.2, 1.0), (1, 0.6)),
                "colorOverLifetime": fade((0, 1), (0.7, 1), (1, 0)),
                "sprite": "Effect$sparkle", "randomSeed": 109},
}

# Where a scene effect's particles start, above its object's place.
ORIGIN = {"speedup": (0, 1.0, 0), "speeddown": (0, 1.0, 0), "excSmoke": (0, 0.4, 0), "excSmoke_blue": (0, 0.4, 0)}


def particle_fields(name, timing):
    """The ParticleSystem fields of effect `name`: `timing` (its "main" times) with its particles."""
    extra = PARTICLES.get(name, {})
    fields = dict(extra)
    fields["main"] = dict(timing, **extra.get("main", {}))
    return fields
