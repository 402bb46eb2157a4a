#!/usr/bin/env python3
"""Writes the race's authored content from the tracks' key lines: the race cameras of every track, the
start directing of every track scene, and the race page and count-down templates. Run by hand after a
change here; the JSON it writes is committed. `--check` says whether the committed files are current."""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v] if n > 0 else [0.0, 0.0, 0.0]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def look(frm, to):
    """The rotation [x, y, z, w] that turns +z from `frm` towards `to`, world up kept up."""
    f = norm([t - s for s, t in zip(frm, to)])
    r = norm(cross([0, 1, 0], f))
    u = cross(f, r)
    m00, m01, m02 = r[0], u[0], f[0]
    m10, m11, m12 = r[1], u[1], f[1]
    m20, m21, m22 = r[2], u[2], f[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = [(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s]
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = [0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s]
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = [(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s]
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = [(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s]
    return [round(c, 5) for c in q]


YAW90 = [0, round(math.sqrt(0.5), 5), 0, round(math.sqrt(0.5), 5)]
IDENTITY = [0, 0, 0, 1]


def rounded(v):
    return [round(c, 3) for c in v]


def camera(kind, trigger, position, rotation=IDENTITY, rank=1, speed=0.0, points=(), trigger_rotation=IDENTITY):
    return {"CamEditorEnum": kind, "CamPosition": rounded(position), "CamRotation": rotation,
            "TriggerPosition": rounded(trigger), "TriggerRotation": trigger_rotation, "Rank": rank,
            "Speed": speed, "CamPointList": list(points)}


def point(kind, position, rotation=IDENTITY):
    return {"PointType": kind, "Position": rounded(position), "Rotation": rotation}


def race_cameras(key):
    """Cameras along an oval whose first straight runs along +x from the origin, the lanes outside the
    key line (-z on the home side, +z beyond the back straight at z = 80). The grandstand stands outside
    the run-in from 39 m out; the infield lies inside the key line. Moving and riding cameras keep close
    to the field so that the horses fill the frame under their markers."""
    p = [pt["Position"] for pt in key]
    a = p[1][0]            # first curve start
    apex = p[2][0]         # first curve's far control
    w = p[5][0]            # second curve start (far end of the back straight)
    goal = p[9][0]         # the finish post
    bz = p[4][2]           # the back straight
    mid = -11.0            # the middle of the field on the home side
    cams = [
        # Out of the gate: riding behind and inside the leader, over the finish post's board where the
        # start lies before the post.
        camera(4, [12, 0, mid], [-10, 5.5, 4], rank=1, speed=30),
        # Along the first straight: tracking from the side at the runners' pace, on the third horse.
        camera(3, [a * 0.45, 0, mid], [a * 0.45 - 4, 3.5, -30], rank=3, speed=16,
               points=[point(0, [a * 0.45 - 4, 3.5, -30]), point(0, [a + 20, 3.5, -30])]),
        # Into the first turn: from outside the turn, following the second horse as it comes and goes.
        camera(1, [a, 0, mid], [a + 30, 12, -40], rank=2),
        # Round the turn: wide over the infield, fixed.
        camera(0, [apex + 12, 0, bz * 0.5], [a + 5, 16, bz * 0.5],
               look([a + 5, 16, bz * 0.5], [apex + 8, 0, bz * 0.5]), trigger_rotation=YAW90),
        # The back straight: flying beside the field from outside the rail at its pace, looking across.
        camera(2, [a - 5, 0, bz + 11], [a - 12, 5, bz + 34], look([a - 12, 5, bz + 34], [a - 8, 1, bz + 8]),
               speed=16.5, points=[point(0, [a - 12, 5, bz + 34], look([a - 12, 5, bz + 34], [a - 8, 1, bz + 8])),
                                   point(0, [w + 20, 5, bz + 34], look([w + 20, 5, bz + 34], [w + 24, 1, bz + 8]))]),
        # Half way down the back: riding beside the leader, side-on and a little ahead.
        camera(4, [(a + w) * 0.5, 0, bz + 11], [-3, 3, 11], rank=1, speed=25),
        # The far turn: wide from the infield, following the leader round.
        camera(1, [w, 0, bz + 11], [w + 10, 10, bz * 0.5], rank=1),
        # The run-in: head on, riding in front of the leader.
        camera(4, [w, 0, mid], [18, 3.5, -1], rank=1, speed=30),
        # Side-on at the post, from the infield with the stand behind: it turns with the second horse,
        # so the post stays in view while the placings are decided and the field pulls up.
        camera(1, [goal - 45, 0, mid], [goal + 4, 6, 30], rank=2),
    ]
    return {"type": "CameraAsset", "fields": {"CameraDataList": cams}}


def start_directing():
    """The fly-in to the gate, in the gate's own space (+z along the track, +x towards the outer lanes):
    from high in front, round the outside, to behind the stalls looking down the course."""
    gate = [0, 1, 0]
    pts = [[-10, 30, 90], [-40, 18, 44], [-70, 12, 4], [-38, 8, -34], [0, 5.5, -22]]
    kinds = [0, 1, 2, 3, 4]
    out = []
    for i, (k, pos) in enumerate(zip(kinds, pts)):
        target = [0, 1.5, 12] if i == len(pts) - 1 else gate
        out.append(point(k, pos, look(pos, target)))
    return {"type": "StartDirectingAsset", "fields": {"CameraPointList": out, "Speed": 32}}


# --- UI ---

PANEL = {"type": "Image", "fields": {"sprite": {"asset": "LookPanel"}, "border": [16, 16, 16, 16], "color": "#1F2B3BDD"}}


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
                                                "anchoredPosition": pos, "sizeDelta": size}}


def text(value, size, align=4, color="#F4F6F8"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def stretched():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def icon(k):
    return {
        "name": f"Icon{k}", "id": f"icon{k}",
        "components": [
            rect([0, 1], [0, 1], [0.5, 0.5], [112 + (k - 1) * 68, -44], [56, 56]),
            {"type": "Image", "id": f"iconBack{k}", "fields": {"sprite": {"asset": "LookRound"},
                                                                "border": [12, 12, 12, 12], "color": "#1F2B3B"}},
            {"type": "Toggle", "fields": {"isOn": False}, "events": {"onValueChanged": [
                {"object": f"icon{k}", "component": "RaceHorseIconSubscriber", "operation": "OnToggle"}]}},
            {"type": "RaceHorseIconSubscriber", "fields": {
                "_bettingLightImage": {"object": f"iconLight{k}"}, "_horseColorImage": {"object": f"iconCloth{k}"},
                "_horseLaneNumberText": {"object": f"iconNumber{k}"}}},
        ],
        "children": [
            {"name": "Cloth", "id": f"iconCloth{k}", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]),
                {"type": "Image", "fields": {"sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14],
                                             "raycastTarget": False}}]},
            {"name": "Number", "id": f"iconNumber{k}", "components": [stretched(), text(str(k), 26)]},
            {"name": "BetLight", "id": f"iconLight{k}", "components": [
                rect([1, 1], [1, 1], [0.5, 0.5], [-6, -6], [20, 20]),
                {"type": "Image", "fields": {"sprite": {"asset": "LookCoin"}, "raycastTarget": False}}]},
        ],
    }


def marker(k):
    return {
        "name": f"Marker{k}", "id": f"marker{k}",
        "components": [
            rect([0, 0], [0, 0], [0.5, 0], [0, 0], [40, 40]),
            {"type": "RaceHorseMarkerSubscriber", "fields": {
                "_horseColorImage": {"object": f"markerCloth{k}"}, "_horseLaneNumberText": {"object": f"markerNumber{k}"},
                "_buffImage": {"object": f"markerBuff{k}"}, "_buffAnimator": {"component": f"markerPulse{k}"}}},
        ],
        "children": [
            {"name": "Buff", "id": f"markerBuff{k}", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [14, 14]),
                {"type": "Image", "enabled": False, "fields": {"sprite": {"asset": "LookChip"},
                                                               "border": [14, 14, 14, 14], "raycastTarget": False}},
                # Runs only while the buff is shown (the marker enables it with the image).
                {"type": "Animator", "id": f"markerPulse{k}", "enabled": False,
                 "fields": {"controller": {"asset": "MarkerBuffAnimator"}}}]},
            {"name": "Cloth", "id": f"markerCloth{k}", "components": [
                stretched(),
                {"type": "Image", "fields": {"sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14],
                                             "raycastTarget": False}}]},
            {"name": "Number", "id": f"markerNumber{k}", "components": [stretched(), text(str(k), 22)]},
        ],
    }


def buff_animator():
    # The luck halo behind a marker swells and settles every 0.6 s.
    return {"type": "AnimatorController", "fields": {
        "states": [{"name": "Pulse", "clip": "BuffPulse"}],
        "scaleClips": [{"name": "BuffPulse", "duration": 0.6, "times": [0, 0.3], "scales": [1, 1.18]}]}}


def bet_row(i):
    return {
        "name": f"Bet{i}", "id": f"bet{i}",
        "components": [
            rect([0, 1], [1, 1], [0.5, 1], [0, -52 - i * 36], [-24, 32]),
            {"type": "RaceBettingSubscriber", "fields": {
                "_bettingTypeText": {"object": f"betType{i}"}, "_firstNumberObject": {"object": f"betFirst{i}"},
                "_firstNumberText": {"object": f"betFirstText{i}"}, "_secondNumberText": {"object": f"betSecond{i}"},
                "_oddText": {"object": f"betOdd{i}"}, "_totalGoldText": {"object": f"betGold{i}"}}},
        ],
        "children": [
            {"name": "Type", "id": f"betType{i}", "components": [
                rect([0, 0], [0, 1], [0, 0.5], [0, 0], [96, 0]), text("WIN", 18, 3, "#A9B4C2")]},
            {"name": "First", "id": f"betFirst{i}", "components": [
                rect([0, 0.5], [0, 0.5], [0.5, 0.5], [114, 0], [30, 28]),
                {"type": "Image", "fields": {"sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14],
                                             "color": "#4A5568", "raycastTarget": False}}],
             "children": [{"name": "Text", "id": f"betFirstText{i}", "components": [stretched(), text("1", 18)]}]},
            {"name": "Second", "components": [
                rect([0, 0.5], [0, 0.5], [0.5, 0.5], [150, 0], [30, 28]),
                {"type": "Image", "fields": {"sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14],
                                             "color": "#4A5568", "raycastTarget": False}}],
             "children": [{"name": "Text", "id": f"betSecond{i}", "components": [stretched(), text("1", 18)]}]},
            {"name": "Odd", "id": f"betOdd{i}", "components": [
                rect([0, 0], [0, 1], [0, 0.5], [172, 0], [110, 0]), text("1 x 100", 18, 3, "#A9B4C2")]},
            {"name": "Gold", "id": f"betGold{i}", "components": [
                rect([1, 0], [1, 1], [1, 0.5], [-4, 0], [90, 0]), text("0", 20, 5, "#F2C14E")]},
        ],
    }


def brief():
    def stat(name, label, y):
        return [
            {"name": label, "components": [rect([0, 1], [0, 1], [0, 1], [16, y], [70, 26]),
                                           text(label, 18, 3, "#A9B4C2")]},
            {"name": name, "id": name, "components": [rect([0, 1], [0, 1], [0, 1], [86, y], [60, 26]),
                                                      text("0", 18, 5)]},
        ]

    def mark(name, label, x):
        return {"name": label, "components": [rect([0, 0], [0, 0], [0, 0], [x, 12], [52, 26])], "children": [
            {"name": "Mark", "id": name, "components": [stretched(), {"type": "Image", "fields": {
                "sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14], "color": "#2E9150",
                "raycastTarget": False}}]},
            {"name": "Label", "components": [stretched(), text(label, 14)]}]}

    children = [
        {"name": "Grade", "id": "grade", "components": [rect([1, 1], [1, 1], [1, 1], [-12, -12], [40, 40]),
                                                        {"type": "Image", "fields": {"sprite": {"asset": "LookBadge"}}}]},
        {"name": "Name", "id": "briefName", "components": [rect([0, 1], [1, 1], [0, 1], [16, -10], [-70, 32]),
                                                           text("Horse", 22, 3)]},
        {"name": "Style", "id": "briefStyle", "components": [rect([0, 1], [1, 1], [0, 1], [16, -40], [-70, 24]),
                                                             text("", 18, 3, "#A9B4C2")]},
    ]
    for i, (name, label) in enumerate([("briefCon", "CON"), ("briefStr", "STR"), ("briefAgl", "AGL"),
                                        ("briefSta", "STA"), ("briefWeight", "KG")]):
        col, row = i % 2, i // 2
        for part in stat(name, label, -70 - row * 28):
            part["components"][0]["fields"]["anchoredPosition"][0] += col * 150
            children.append(part)
    for j, (name, label) in enumerate([("briefWin", "WIN"), ("briefShow", "SHOW"), ("briefQuin", "QUIN"),
                                        ("briefExact", "EXA")]):
        children.append(mark(name, label, 16 + j * 64))
    return {
        "name": "HorseBrief", "id": "brief",
        "components": [
            rect([0.5, 0], [0.5, 0], [0.5, 1], [0, -36], [300, 210]),
            {"type": "HorseBriefSubscriber", "fields": {
                "_childTrans": {"object": "briefPanel"},
                "_gradeTextures": [{"asset": f"Grade{g}"} for g in "SABCD"],
                "_gradeImage": {"object": "grade"}, "_horseNameText": {"object": "briefName"},
                "_horseStyleText": {"object": "briefStyle"}, "_conText": {"object": "briefCon"},
                "_strText": {"object": "briefStr"}, "_aglText": {"object": "briefAgl"},
                "_staText": {"object": "briefSta"}, "_weightText": {"object": "briefWeight"},
                "_winImage": {"object": "briefWin"}, "_showImage": {"object": "briefShow"},
                "_quinellaImage": {"object": "briefQuin"}, "_exactaImage": {"object": "briefExact"}}},
        ],
        # The brief stands at its icon's centre; the panel hangs below the rank bar so no icon covers it.
        "children": [{"name": "Panel", "id": "briefPanel",
                      "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, -40], [0, 0]), PANEL],
                      "children": children}],
    }


def race_page():
    rank_bar = {"name": "RankBar", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 88])],
                "children": [icon(k) for k in range(1, 13)]}
    clock = {"name": "Clock", "components": [rect([1, 1], [1, 1], [1, 1], [-24, -84], [220, 84]), PANEL],
             "children": [
                 {"name": "Time", "id": "raceTime", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -6], [-24, 40]),
                                                                   text("00:00.000", 30, 5)]},
                 {"name": "Distance", "id": "raceDistance", "components": [
                     rect([0, 0], [1, 0], [0.5, 0], [0, 6], [-24, 30]), text("0m", 20, 5, "#A9B4C2")]}]}
    minimap = {"name": "Minimap", "id": "minimap",
               "components": [rect([1, 0], [1, 0], [1, 0], [-24, 24], [360, 203]),
                              {"type": "Image", "fields": {"sprite": {"asset": "LookPanel"}, "border": [16, 16, 16, 16],
                                                           "color": "#1F2B3BAA", "raycastTarget": False}}],
               "children": [
                   {"name": "Picture", "id": "minimapPicture", "components": [
                       rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8])],
                    "children": [
                        {"name": "Leader", "id": "leader", "components": [
                            rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [18, 18]),
                            {"type": "Image", "fields": {"sprite": {"asset": "LookChip"}, "border": [14, 14, 14, 14],
                                                         "color": "#F2C14E", "raycastTarget": False}},
                            {"type": "MinimapSubscriber", "fields": {"_miniMapRectTrans": {"object": "minimapPicture"},
                                                                     "_miniMapIconRectTrans": {"object": "leader"}}}]}]}]}
    bets = {"name": "Bets", "id": "bets", "components": [rect([0, 0], [0, 0], [0, 0], [24, 24], [420, 276]), PANEL],
            "children": [{"name": "Title", "components": [rect([0, 1], [1, 1], [0.5, 1], [0, -8], [-32, 36]),
                                                          text("Bets placed", 20, 3, "#A9B4C2"),
                                                          {"type": "UITextLocalizationController",
                                                           "fields": {"_localIndex": 52}}]}]
                        + [bet_row(i) for i in range(6)]}
    quit_button = {"name": "Quit", "id": "quit", "components": [
        rect([0, 1], [0, 1], [0.5, 0.5], [48, -44], [56, 56]),
        {"type": "Image", "fields": {"sprite": {"asset": "LookButtonCancel"}, "border": [12, 12, 12, 12]}},
        {"type": "Button", "events": {"onClick": [
            {"object": "page", "component": "RacePageSubscriber", "operation": "OnQuitMessageBox"}]}}],
        "children": [{"name": "Icon", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [36, 36]),
                                                     {"type": "Image", "fields": {"sprite": {"asset": "LookIconClose"},
                                                                                  "raycastTarget": False}}]}]}
    markers = {"name": "Markers", "id": "markers", "components": [stretched()],
               "children": [marker(k) for k in range(1, 13)]}
    page = {
        "name": "RacePage", "id": "page",
        "components": [
            stretched(),
            {"type": "RacePageSubscriber", "fields": {
                "_horseIconSubs": [{"object": f"icon{k}"} for k in range(1, 13)],
                "_horseMarkerSubs": [{"object": f"marker{k}"} for k in range(1, 13)],
                "_raceTimeText": {"object": "raceTime"}, "_raceDistanceText": {"object": "raceDistance"},
                "_briefingLayoutGroup": None, "_minimapTrans": {"object": "minimapPicture"},
                "_markerRoot": {"object": "markers"}, "_horseBriefSub": {"object": "brief"},
                "_raceBettingSubs": [{"object": f"bet{i}"} for i in range(6)],
                "_raceBettingPanel": {"object": "bets"}}},
        ],
        "children": [markers, rank_bar, clock, minimap, bets, quit_button, brief()],
    }
    return page


def count_down():
    return {"name": "CountDown", "components": [
        stretched(), {"type": "CountDownController", "fields": {"_countText": {"object": "count"}}}], "children": [
        {"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 120], [160, 140]), PANEL],
         "children": [{"name": "Text", "id": "count", "components": [stretched(), text("3", 88)]}]}]}


def outputs():
    files = {}
    for n in range(1, 5):
        with open(os.path.join(ROOT, "track", str(n), f"{n}_Track.asset.json")) as f:
            key = json.load(f)["fields"]["TrackPoints"]
        files[os.path.join("track", str(n), f"{n}_RaceCamera.asset.json")] = race_cameras(key)
        files[os.path.join("map", f"track_0{n}", f"Track_0{n}_StartDirecting.asset.json")] = start_directing()
    files[os.path.join("raceui", "RacePage.template.json")] = race_page()
    files[os.path.join("raceui", "CountDown.template.json")] = count_down()
    files[os.path.join("raceui", "MarkerBuffAnimator.asset.json")] = buff_animator()
    return {path: json.dumps(data, indent=1, ensure_ascii=False) + "\n" for path, data in files.items()}


def main():
    check = "--check" in sys.argv
    stale = []
    for path, text_out in outputs().items():
        full = os.path.join(ROOT, path)
        if check:
            if not os.path.exists(full) or open(full).read() != text_out:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text_out)
    if stale:
        print("stale: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
